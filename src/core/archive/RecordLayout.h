#pragma once

#include <QtGlobal>
#include <vector>

#include "archive/FileKind.h"

namespace k417 {

// Where the fields of a main or hourly archive record lie, and what a value field holds.
// Every record starts "yy-mm-dd;hh:nn:ss;S;" (the time, then the status at 20). A main
// record then holds six-character values every seven bytes and ends with its six-digit
// number, code word and line end; an hourly record's fields are separated by ";", value k
// being field k + 4. One object reads one record at a time (begin, then field).
class RecordLayout {
  public:
    static constexpr int kTimeSize = 17;
    static constexpr int kStatus = 20;

    RecordLayout() = default;
    RecordLayout(FileKind kind, qint64 recordLength)
        : separated_(kind == FileKind::Hourly), length_(recordLength) {}

    qint64 length() const { return length_; }
    bool separated() const { return separated_; }

    // Takes the record whose fields field() gives next (an hourly record's separators are
    // found once here).
    void begin(const char* record);
    // Value k's field of the record begun; false when the record holds no such field.
    bool field(int k, const char*& text, int& size) const;
    // The record number (the six digits before the code word and line end of a main
    // record), -1 when the record holds none.
    qint64 number(const char* record) const;
    // The number that follows after: 999999 wraps to 0 or 1; computed records (000000) and
    // records without a number never break the run.
    static bool follows(qint64 before, qint64 number) {
        return number <= 0 || before <= 0 || number == before + 1 ||
               (before == 999999 && number <= 1);
    }

    // "--" or "**" in a field: the value was not measured.
    static bool noValue(const char* text, int size);
    // "83a5": an emergency value (written with "a" for its point).
    static bool emergency(const char* text, int size);
    // The value, held in single precision like the device's; false for no value or a field
    // that is no number.
    static bool value(const char* text, int size, double& out);

  private:
    bool separated_ = false;
    qint64 length_ = 0;
    const char* record_ = nullptr;
    std::vector<int> semis_;
};

}  // namespace k417
