#pragma once

#include <QByteArray>
#include <QString>

#include "archive/FileKind.h"

namespace k417 {

class ArchiveFile;

// What a selection function takes from the open main or hourly archive (the current set).
struct SelectionSource {
    FileKind kind = FileKind::Main;
    QString path;
    QString name;
    QByteArray heading;
    qint64 dataStart = 0;
    qint64 recordLength = 0;
    qint64 recordCount = 0;
    int channels = 0;       // main archive process values
    qint64 lineOffset = 0;  // hourly: the set's first line - 1
    QByteArray formatCode;

    // False for a log or an unread file.
    static bool from(const ArchiveFile& file, SelectionSource& out);
};

}  // namespace k417
