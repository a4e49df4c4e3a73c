#pragma once

#include <QList>
#include <QtGlobal>

namespace k417 {

// Colours for values drawn for the first time: dark and saturated enough to read on the
// white chart, each unlike the ones before it, so neighbouring lines are told apart. Colours
// are Windows RGB values (0x00BBGGRR), as they are stored.
class GraphPalette {
  public:
    static int size();
    // The palette's colour at a position, round again past the end.
    static quint32 colour(int position);
    // The first palette colour none of the taken ones is; when all are taken, the one at
    // taken.size() round the palette.
    static quint32 unused(const QList<quint32>& taken);
};

}  // namespace k417
