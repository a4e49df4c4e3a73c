#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace k417 {

// The device's state and error codes: each entry is the two-digit code, a newline and the
// description.
class ResponseCodes {
  public:
    static const QStringList& table();
    // The entry whose first two characters are code; empty when there is none.
    static QString FindResponseCode(const QString& code);
    // A code as the tables write it: two digits however the device wrote it ("011", " 11",
    // "0"); text that is no number from 0 to 99 is given back trimmed.
    static QString normalized(const QByteArray& code);
    // The code of a response that has a state reply's whole shape ("K417;A;NN;", check byte,
    // CR) with a code of the table; else empty. Data that hold ";A;" are not one.
    static QString stateCodeOf(const QByteArray& response);
};

}  // namespace k417
