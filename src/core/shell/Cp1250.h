#pragma once

#include <QByteArray>
#include <QString>

namespace k417 {

// Windows-1250, the device's character set: texts from files and the device are decoded
// with it for display, and user texts are encoded with it for files.
class Cp1250 {
  public:
    static QString decode(const QByteArray& bytes);
    // Characters outside the set become "?".
    static QByteArray encode(const QString& text);
};

}  // namespace k417
