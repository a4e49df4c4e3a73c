#pragma once

#include <QByteArray>

namespace k417 {

// Turns a log entry's seven-character code field (two-digit code, five-character
// parameter) into its text: the table's text for the code followed by the parameter.
class LogTexts {
  public:
    static QByteArray eventText(const QByteArray& codeField);
    static QByteArray actionText(const QByteArray& codeField);
};

}  // namespace k417
