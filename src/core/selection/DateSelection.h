#pragma once

#include "selection/SelectionResult.h"

namespace k417 {

struct SelectionSource;
class Progress;

// The records whose key (the first 17 characters, "yy-mm-dd;hh:nn:ss") lies between two
// keys, both included, compared as text. Every record counts, whatever its status.
class DateSelection {
  public:
    enum class Check { Ok, SameMoment, DateOrder, TimeOrder };

    // The interval errors the panel reports before it runs.
    static Check check(const QByteArray& fromKey, const QByteArray& toKey);
    static QString message(Check check);
    static QString caption(Check check);

    static SelectionResult run(const SelectionSource& source, const QByteArray& fromKey,
                               const QByteArray& toKey, const QString& target, Progress& progress);
};

}  // namespace k417
