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

    // Fields found by their separators whatever the record's kind.
    static RecordLayout bySeparators(qint64 recordLength) {
        return RecordLayout(FileKind::Hourly, recordLength);
    }

    qint64 length() const { return length_; }
    bool separated() const { return separated_; }

    // Takes the record whose fields field() gives next (an hourly record's separators are
    // found once here).
    void begin(const char* record);
    // Value k's field of the record begun; false when the record holds no such field. A
    // separated record's last field ends at the next separator; with toLineEnd (a view that
    // shows the record's text) one after the last separator runs to the line end.
    bool field(int k, const char*& text, int& size, bool toLineEnd = false) const {
        if (separated_ || !record_ || k < 0) {
            return separatedField(k, text, size, toLineEnd);
        }
        const qint64 at = fixedAt(k);
        if (at < 0) {
            return false;
        }
        text = record_ + at;
        size = 6;
        return true;
    }
    // The record number (the six digits before the code word and line end), -1 when the
    // record holds none.
    qint64 number(const char* record) const {
        if (length_ < 13) {
            return -1;
        }
        const char* p = record + length_ - 13;
        qint64 n = 0;
        for (int i = 0; i < 6; ++i) {
            const unsigned d = unsigned(p[i] - '0');
            if (d > 9) {
                return -1;
            }
            n = n * 10 + qint64(d);
        }
        return n;
    }
    // Where value k's field starts in every record, -1 when its fields are found by their
    // separators (or the record is too short for it).
    qint64 fixedAt(int k) const {
        const qint64 at = 22 + 7LL * k;
        return separated_ || k < 0 || at + 6 > length_ ? -1 : at;
    }
    // The number that follows after: 999999 wraps to 0 or 1; computed records (000000) and
    // records without a number never break the run.
    static bool follows(qint64 before, qint64 number) {
        return number <= 0 || before <= 0 || number == before + 1 ||
               (before == 999999 && number <= 1);
    }

    // "--" or "**" in a field: the value was not measured.
    static bool noValue(const char* text, int size);
    // "83a5": an emergency value (written with "a" for its point).
    static bool emergency(const char* text, int size) {
        for (int i = 0; i < size; ++i) {
            if (text[i] == 'a') {
                return true;
            }
        }
        return false;
    }
    // A main archive's field as the device writes it ("-12,34", "  5,60", "83a5" with its
    // emergency mark) as hundredths, at once; false for any other field, and for "-0,00"
    // (whose value is a negative zero). The value is fromHundredths of it.
    Q_ALWAYS_INLINE static bool hundredths(const char* p, int n, int& out) {
        if (n != 6 || !(p[3] == ',' || p[3] == '.' || p[3] == 'a')) {
            return false;
        }
        const unsigned d0 = unsigned(p[0] - '0');
        const unsigned d1 = unsigned(p[1] - '0');
        const unsigned d2 = unsigned(p[2] - '0');
        const unsigned d4 = unsigned(p[4] - '0');
        const unsigned d5 = unsigned(p[5] - '0');
        if (d2 > 9 || d4 > 9 || d5 > 9) {
            return false;
        }
        int whole = -1;
        bool negative = false;
        if (d1 <= 9) {
            if (d0 <= 9) {
                whole = int(d0 * 100 + d1 * 10 + d2);
            } else if (p[0] == ' ' || p[0] == '-' || p[0] == '+') {
                whole = int(d1 * 10 + d2);
                negative = p[0] == '-';
            }
        } else if (p[0] == ' ' && (p[1] == ' ' || p[1] == '-' || p[1] == '+')) {
            whole = int(d2);
            negative = p[1] == '-';
        }
        const int size = whole * 100 + int(d4 * 10 + d5);
        if (whole < 0 || (negative && size == 0)) {
            return false;
        }
        out = negative ? -size : size;
        return true;
    }
    // The float of hundredths is rising with them, so the lowest of a run of fields is the
    // float of their lowest hundredths.
    static float fromHundredths(int h) {
        const float f = float(h < 0 ? -h : h) / 100.0f;
        return h < 0 ? -f : f;
    }
    // The value, held in single precision like the device's; false for no value or a field
    // that is no number.
    Q_ALWAYS_INLINE static bool value(const char* p, int n, double& out) {
        if (n > 64) {
            return slowValue(p, n, out);  // longer than any field: the general reader says no
        }
        int h = 0;
        if (hundredths(p, n, h)) {
            out = double(fromHundredths(h));
            return true;
        }
        // The usual field at once: blanks, a sign, up to seven digits with one separator and
        // up to five after it, blanks. The quotient of two numbers a float holds exactly is
        // the decimal rounded once, as the general reader's double rounded to a float is.
        static constexpr float kTens[] = {1, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f};
        int i = 0;
        while (i < n && p[i] == ' ') {
            ++i;
        }
        bool negative = false;
        if (i < n && (p[i] == '-' || p[i] == '+')) {
            negative = p[i] == '-';
            ++i;
        }
        int mantissa = 0;
        int digits = 0;
        int decimals = -1;
        for (; i < n; ++i) {
            const char c = p[i];
            if (c >= '0' && c <= '9') {
                mantissa = mantissa * 10 + (c - '0');
                ++digits;
                decimals += decimals >= 0 ? 1 : 0;
                if (digits > 7) {
                    return slowValue(p, n, out);
                }
            } else if ((c == ',' || c == '.' || c == 'a') && decimals < 0) {
                decimals = 0;
            } else {
                break;
            }
        }
        while (i < n && p[i] == ' ') {
            ++i;
        }
        if (i != n || digits == 0 || decimals > 5) {
            return slowValue(p, n, out);
        }
        float f = float(mantissa);
        if (decimals > 0) {
            f /= kTens[decimals];
        }
        out = double(negative ? -f : f);
        return true;
    }

  private:
    bool separatedField(int k, const char*& text, int& size, bool toLineEnd) const;
    // Any field the quick reading leaves ("--", "**", tabs, long numbers).
    static bool slowValue(const char* text, int size, double& out);

    bool separated_ = false;
    qint64 length_ = 0;
    const char* record_ = nullptr;
    std::vector<int> semis_;
};

}  // namespace k417
