#pragma once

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
};

}  // namespace k417
