#include "graphs/TFRMnawykres.h"

#include "archive/CLSplik.h"
#include "graphs/ListaKanWyk.h"
#include "shell/Cp1250.h"

namespace k417 {

namespace {

ValueChoiceFrame::Texts texts() {
    return {QStringLiteral("FRMnawykres"),
            QStringLiteral("Archived process values selection to graph"),
            QStringLiteral("Archived process values in open file:"),
            QStringLiteral("(value symbol + caption from archive file)"),
            QStringLiteral("Process values downloaded on graph:"),
            QStringLiteral("Press button GRAPH to go to graph with data from archive file."),
            QStringLiteral("Add graph"),
            QStringLiteral("GRAPH..."),
            QStringLiteral("MMwykres")};
}

}  // namespace

QStringList TFRMnawykres::availableValues(const CLSplik& file) {
    QStringList out;
    for (const auto& c : file.channels) {
        const QByteArray unit = c.unit.trimmed();
        out << Cp1250::decode(c.symbol) + QLatin1Char(' ') +
                   (unit.isEmpty()
                        ? QString()
                        : QLatin1Char('[') + Cp1250::decode(unit) + QStringLiteral("] ")) +
                   Cp1250::decode(c.caption);
    }
    return out;
}

TFRMnawykres::TFRMnawykres(OpenFileHost& host, const CLSplik& file, QWidget* parent)
    : ValueChoiceFrame(host, ListaKanWyk::main(), texts(), availableValues(file),
                       Cp1250::decode(file.deviceAddress), parent),
      file_(file) {}

KanWyk TFRMnawykres::valueFor(const CLSplik& file, int i) {
    KanWyk v;
    v.nrkan = i;
    v.opis = availableValues(file).value(i);
    v.settingsKey = Cp1250::decode(file.channels.value(i).key).trimmed();
    return v;
}

KanWyk TFRMnawykres::makeValue(int i, const QString&) const {
    return valueFor(file_, i);
}

}  // namespace k417
