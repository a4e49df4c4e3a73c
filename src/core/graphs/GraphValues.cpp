#include "graphs/GraphValues.h"

#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"
#include "graphs/ValueSettings.h"
#include "shell/Cp1250.h"

namespace k417 {

namespace {

QString unitPart(const QByteArray& unit) {
    const QByteArray u = unit.trimmed();
    return u.isEmpty() ? QString() : QLatin1Char('[') + Cp1250::decode(u) + QStringLiteral("] ");
}

}  // namespace

QStringList GraphValues::available(const ArchiveFile& file) {
    QStringList out;
    if (const auto* main = dynamic_cast<const CLSplik*>(&file)) {
        for (const auto& c : main->channels) {
            out << Cp1250::decode(c.symbol) + QLatin1Char(' ') + unitPart(c.unit) +
                       Cp1250::decode(c.caption);
        }
    } else if (const auto* hourly = dynamic_cast<const CLSpliksumsred*>(&file)) {
        for (const auto& t : hourly->totalisers) {
            out << Cp1250::decode(t.symbol) + QLatin1Char(' ') + unitPart(t.unit);
        }
        for (const auto& a : hourly->averages) {
            for (const char* word : {"min", "average", "max", "time"}) {
                const bool time = QLatin1String(word) == QLatin1String("time");
                out << Cp1250::decode(a.symbol) + QLatin1Char(' ') + QLatin1String(word) +
                           QLatin1Char(' ') + (time ? QStringLiteral("[s] ") : unitPart(a.unit)) +
                           Cp1250::decode(a.caption);
            }
        }
    }
    return out;
}

KanWyk GraphValues::valueFor(const ArchiveFile& file, int i) {
    KanWyk v;
    v.nrkan = i;
    v.opis = available(file).value(i);
    if (const auto* main = dynamic_cast<const CLSplik*>(&file)) {
        v.settingsKey = Cp1250::decode(main->channels.value(i).key).trimmed();
    } else if (const auto* hourly = dynamic_cast<const CLSpliksumsred*>(&file)) {
        const int t = int(hourly->totalisers.size());
        v.klucz = i < t ? Cp1250::decode(hourly->totalisers[i].extra)
                        : Cp1250::decode(hourly->averages.value((i - t) / 4).key);
        v.settingsKey = ValueSettings::hourlyKey(v.klucz, v.opis);
    }
    return v;
}

}  // namespace k417
