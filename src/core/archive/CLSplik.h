#pragma once

#include <QList>

#include "archive/ArchiveFile.h"

namespace k417 {

// An open main archive: its heading and the geometry that reaches record i at
// dataStart + i * recordLength. Records themselves are never held here.
class CLSplik : public ArchiveFile {
  public:
    // One channel line of the heading (also the hourly archive's averaged value descriptor).
    struct OPS_KAN {
        QByteArray symbol;
        QByteArray caption;
        QByteArray unit;
        QByteArray bar0;
        QByteArray bar100;
        QByteArray key;
        static OPS_KAN fromLine(const QByteArray& line);
    };

    explicit CLSplik(const QString& filePath) : ArchiveFile(filePath) {}
    FileKind kind() const override { return FileKind::Main; }

    // Reads and validates the heading: 0 usable, 1..9 the heading fault.
    int ReadHeading();

    qint64 recordLength = 0;
    qint64 recordCount = 0;
    QByteArray channelTable;
    QList<OPS_KAN> channels;
};

}  // namespace k417
