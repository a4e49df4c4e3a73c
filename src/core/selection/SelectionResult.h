#pragma once

#include <QString>

namespace k417 {

// How a selection function ended.
struct SelectionResult {
    enum class Status {
        Written,       // the output holds at least one record
        NothingFound,  // no record qualified: no output file
        Corrupted,     // a record could not be converted: no output file
        Refused,       // the output would be the input file
        Unreadable,    // the input could not be read
        WriteFailed,   // the output could not be written
    };
    Status status = Status::NothingFound;
    qint64 count = 0;
    QString error;

    bool written() const { return status == Status::Written; }
};

}  // namespace k417
