#pragma once

#include <QString>

#include "archive/FileKind.h"

namespace k417 {

// The check's status texts and messages for each file kind.
struct CheckTexts {
    QString working;
    QString complete;
    QString stopCaption;
    QString refusalCaption;

    static CheckTexts of(FileKind kind);
    // Shown when a record number is not a number and the check stops.
    static QString stopMessage(FileKind kind, const QString& name);
    // Shown when a list would be saved over the file being checked.
    static QString refusalMessage(const QString& name);
};

}  // namespace k417
