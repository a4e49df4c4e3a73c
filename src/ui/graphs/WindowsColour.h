#pragma once

#include <QColor>

namespace k417 {

// Colours are stored as Windows RGB values, 0x00BBGGRR.
class WindowsColour {
  public:
    static QColor toColor(quint32 rgb) {
        return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
    }
    static quint32 fromColor(const QColor& c) {
        return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    }
};

}  // namespace k417
