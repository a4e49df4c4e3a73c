#include "graphs/GraphValues.h"

#include "archive/ArchiveFile.h"
#include "graphs/ValueSettings.h"

namespace k417 {

QStringList GraphValues::available(const ArchiveFile& file) {
    return file.valueNames();
}

KanWyk GraphValues::valueFor(const ArchiveFile& file, int i) {
    KanWyk v;
    v.nrkan = i;
    v.opis = file.valueNames().value(i);
    const QString key = file.valueKey(i);
    if (file.kind() == FileKind::Hourly) {
        // The four items of an averaged value share its descriptor: the caption's words
        // make their keys differ.
        v.klucz = key;
        v.settingsKey = ValueSettings::hourlyKey(key, v.opis);
    } else {
        v.settingsKey = key;
    }
    return v;
}

}  // namespace k417
