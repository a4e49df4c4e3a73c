/*
 * The main archive's choice of values for the graph. ValueChoiceFrame gets the main list from
 * ListaKanWyk, these texts, the value names GraphValues::available gives for this file, and the
 * decoded device address. makeValue turns a chosen index into a KanWyk.
 */
#include "graphs/TFRMnawykres.h"

#include "archive/CLSplik.h"
#include "graphs/GraphValues.h"
#include "graphs/ListaKanWyk.h"
#include "shell/Cp1250.h"

namespace k417 {

namespace {

// Matched to ValueChoiceFrame::Texts fields by position alone.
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

// file_ is a reference, so the archive must outlive the frame.
TFRMnawykres::TFRMnawykres(OpenFileHost& host, const CLSplik& file, QWidget* parent)
    : ValueChoiceFrame(host, ListaKanWyk::main(), texts(), GraphValues::available(file),
                       Cp1250::decode(file.deviceAddress), parent),
      file_(file) {}

// The text is ignored. i indexes the same list GraphValues::available gave the base.
KanWyk TFRMnawykres::makeValue(int i, const QString&) const {
    return GraphValues::valueFor(file_, i);
}

}  // namespace k417
