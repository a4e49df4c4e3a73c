#include "graphs/GraphPalette.h"

#include <array>

namespace k417 {

namespace {

// RGB as written (0xRRGGBB); stored swapped. Ordered so that each colour differs in hue
// from the one before it, and none is light enough to vanish on white.
constexpr std::array<quint32, 16> kColours{
    0x1F77B4,  // blue
    0xD62728,  // red
    0x2CA02C,  // green
    0xFF7F0E,  // orange
    0x9467BD,  // purple
    0x17BECF,  // cyan
    0x8C564B,  // brown
    0xE377C2,  // pink
    0x000000,  // black
    0xBCBD22,  // olive
    0x843C39,  // dark red
    0x7F7F7F,  // grey
    0x393B79,  // navy
    0x637939,  // dark olive
    0x3182BD,  // steel blue
    0x7B4173,  // plum
};

quint32 windows(quint32 rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

}  // namespace

int GraphPalette::size() {
    return int(kColours.size());
}

quint32 GraphPalette::colour(int position) {
    const int n = size();
    return windows(kColours[size_t(((position % n) + n) % n)]);
}

quint32 GraphPalette::unused(const QList<quint32>& taken) {
    for (int i = 0; i < size(); ++i) {
        if (!taken.contains(colour(i))) {
            return colour(i);
        }
    }
    return colour(int(taken.size()));
}

}  // namespace k417
