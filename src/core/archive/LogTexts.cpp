/*
 * Turns a log entry's code field into readable text. textOf() reads the first two characters as a
 * decimal code, looks that code up in the event or action table, and appends the next five
 * characters, or fewer, as the parameter. eventText() and actionText() differ only in the table
 * they pass. An unknown or non-numeric code, or a field shorter than two characters, gives the
 * parameter alone.
 */
#include "archive/LogTexts.h"

namespace k417 {

namespace {

// A two-digit code and its text; the tables are searched in order, and the first entry with a
// matching code wins.
struct Entry {
    int code;
    const char* text;
};

// Trailing blanks are part of the texts: the parameter follows them directly.
constexpr Entry kEvents[] = {
    {0, "Power on"},
    {1, "Power off"},
    {20, "Settings changed or loaded from a file"},
    {22, "The clock adjusted"},
    {40, "All resettable totalisers cleared"},
    {41, "Set the totaliser "},
    {42, "Reset the totaliser "},
    {43, "Reset the totaliser "},
    {44, "Reset the totaliser "},
    {49, "All totalisers 1, 2, H and L reset "},
    {50, "Min, max and avg reset for "},
    {60, "A recovery on the input "},
    {61, "A failure on the input "},
    {62, "Steam superheated in "},
    {63, "Steam saturated in "},
    {71, "The threshold 1 crossed by "},
    {72, "The threshold 1 released by "},
    {73, "The threshold 2 crossed by "},
    {74, "The threshold 2 released by "},
    {75, "The threshold 3 crossed by "},
    {76, "The threshold 3 released by "},
    {77, "The threshold 4 crossed by "},
    {78, "The threshold 4 released by "},
    {80, "Open input "},
    {81, "Close input "},
};

// The codes shared with kEvents (22, 40..44, 49) carry the same text, except 50, which names all
// process values instead of taking a parameter as its target.
constexpr Entry kActions[] = {
    {2, "New software installed"},
    {3, "The authorization log cleared"},
    {10, "A new archive file created with deleting the entire card"},
    {11, "A new archive file created"},
    {12, "Recording started or resumed"},
    {13, "Recording stopped"},
    {15, "Archive-related settings changed"},
    {21, "Main settings changed"},
    {22, "The clock adjusted"},
    {25, "Screen-related settings changed"},
    {31, "The levels or hystereses of thresholds changed"},
    {40, "All resettable totalisers cleared"},
    {41, "Set the totaliser "},
    {42, "Reset the totaliser "},
    {43, "Reset the totaliser "},
    {44, "Reset the totaliser "},
    {49, "All totalisers 1, 2, H and L reset "},
    {50, "Min, max and avg reset for all process values "},
};

template <size_t N>
QByteArray textOf(const Entry (&table)[N], const QByteArray& codeField) {
    // mid(2, 5) is empty for a field of two characters or fewer and at most five bytes otherwise,
    // so anything past the seventh character is dropped.
    const QByteArray parameter = codeField.mid(2, 5);
    if (codeField.size() < 2) {
        return parameter;
    }
    const char hi = codeField[0];
    const char lo = codeField[1];
    if (hi < '0' || hi > '9' || lo < '0' || lo > '9') {
        return parameter;
    }
    // "41A  01" gives code 41, so the result is "Set the totaliser " followed by "A  01".
    const int code = (hi - '0') * 10 + (lo - '0');
    for (const Entry& e : table) {
        if (e.code == code) {
            return QByteArray(e.text) + parameter;
        }
    }
    return parameter;
}

}  // namespace

QByteArray LogTexts::eventText(const QByteArray& codeField) {
    return textOf(kEvents, codeField);
}

QByteArray LogTexts::actionText(const QByteArray& codeField) {
    return textOf(kActions, codeField);
}

}  // namespace k417
