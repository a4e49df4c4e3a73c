#pragma once

#include <QByteArray>

#include "selection/SelectionResult.h"

namespace k417 {

struct SelectionSource;
class Progress;

// The records ordered by their keys (the first 17 characters compared as text), in exactly
// the order of inserting each record into a sorted list starting from the previously
// inserted one: a greater key goes before the first key not smaller than it, a smaller key
// after the last key not greater than it, an equal key right after the previous record.
// The order is computed by numbering the runs of equal keys and sorting, O(n log n) for any
// input.
class TimeSort {
  public:
    static QString corruptedMessage() {
        return QStringLiteral("Archive file\ncontains corrupted data records.\n");
    }
    static QString corruptedCaption() { return QStringLiteral("DEMAGED RECORDS!!!"); }

    // newestKey (optional) receives the greatest key.
    static SelectionResult run(
        const SelectionSource& source, const QString& target, Progress& progress,
        QByteArray* newestKey = nullptr,
        const QString& working = QStringLiteral("Sorting archive file. Wait..."),
        const QString& done = QStringLiteral("Sort of archive file is complete."));
};

}  // namespace k417
