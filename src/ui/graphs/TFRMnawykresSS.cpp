#include "graphs/TFRMnawykresSS.h"

#include "archive/CLSpliksumsred.h"
#include "graphs/ListaKanWyk.h"
#include "graphs/ValueSettings.h"
#include "shell/Cp1250.h"

namespace k417 {

namespace {

ValueChoiceFrame::Texts texts() {
    return {
        QStringLiteral("FRMnawykresSS"),
        QStringLiteral("Archived totalisers, min, averages, max, time values selection to graph"),
        QStringLiteral("Archived values in open file:"),
        QStringLiteral("(value symbol + caption from file)"),
        QStringLiteral("Totalisers and other values downloaded on graph:"),
        QStringLiteral("Press button GRAPH to go to graph with data from hourly archive file."),
        QStringLiteral("Add to graph"),
        QStringLiteral("GRAPH ..."),
        QStringLiteral("MMwykresSS")};
}

QString unitPart(const QByteArray& unit) {
    const QByteArray u = unit.trimmed();
    return u.isEmpty() ? QString() : QLatin1Char('[') + Cp1250::decode(u) + QStringLiteral("] ");
}

}  // namespace

QStringList TFRMnawykresSS::availableValues(const CLSpliksumsred& file) {
    QStringList out;
    for (const auto& t : file.totalisers) {
        out << Cp1250::decode(t.symbol) + QLatin1Char(' ') + unitPart(t.unit);
    }
    for (const auto& a : file.averages) {
        for (const char* word : {"min", "average", "max", "time"}) {
            const bool time = QLatin1String(word) == QLatin1String("time");
            out << Cp1250::decode(a.symbol) + QLatin1Char(' ') + QLatin1String(word) +
                       QLatin1Char(' ') + (time ? QStringLiteral("[s] ") : unitPart(a.unit)) +
                       Cp1250::decode(a.caption);
        }
    }
    return out;
}

TFRMnawykresSS::TFRMnawykresSS(OpenFileHost& host, const CLSpliksumsred& file, QWidget* parent)
    : ValueChoiceFrame(host, ListaKanWyk::hourly(), texts(), availableValues(file),
                       Cp1250::decode(file.deviceAddress), parent),
      file_(file) {}

KanWyk TFRMnawykresSS::valueFor(const CLSpliksumsred& file, int i) {
    KanWyk v;
    v.nrkan = i;
    v.opis = availableValues(file).value(i);
    const int t = int(file.totalisers.size());
    v.klucz = i < t ? Cp1250::decode(file.totalisers[i].extra)
                    : Cp1250::decode(file.averages.value((i - t) / 4).key);
    v.settingsKey = ValueSettings::hourlyKey(v.klucz, v.opis);
    return v;
}

KanWyk TFRMnawykresSS::makeValue(int i, const QString&) const {
    return valueFor(file_, i);
}

}  // namespace k417
