#pragma once

#include <QList>
#include <QString>

namespace k417 {

class ArchiveCheck;
class ArchiveFile;

// Where a check found its faults: the first invalid records and the records on both sides
// of the first breaks in the numbering, each by its number, its date and time, and what
// failed.
class CheckPlaces {
  public:
    struct Place {
        QString number;
        QString time;
        QString what;
    };
    static constexpr int kShown = 200;  // of each kind

    static QList<Place> list(const ArchiveFile& file, const ArchiveCheck& check,
                             int shown = kShown);
    static QString invalidText() { return QStringLiteral("code word does not match"); }
    static QString gapText() { return QStringLiteral("break in record numbers"); }
};

}  // namespace k417
