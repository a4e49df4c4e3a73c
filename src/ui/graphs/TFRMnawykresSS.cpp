/*
 * The hourly archive's choice of values for the graph. It works like the main archive's frame but
 * uses the hourly list from ListaKanWyk, its own texts, and the values GraphValues offers for this
 * file. makeValue builds the KanWyk of a chosen index.
 */
#include "graphs/TFRMnawykresSS.h"

#include "archive/CLSpliksumsred.h"
#include "graphs/GraphValues.h"
#include "graphs/ListaKanWyk.h"
#include "graphs/ValueSettings.h"
#include "shell/Cp1250.h"

namespace k417 {

namespace {

// Matched to ValueChoiceFrame::Texts fields by position, so the order must follow that struct.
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

}  // namespace

// The file is kept by reference for makeValue and must outlive the frame.
TFRMnawykresSS::TFRMnawykresSS(OpenFileHost& host, const CLSpliksumsred& file, QWidget* parent)
    : ValueChoiceFrame(host, ListaKanWyk::hourly(), texts(), GraphValues::available(file),
                       Cp1250::decode(file.deviceAddress), parent),
      file_(file) {}

// The text is ignored. i indexes the list GraphValues::available gave the base for this file.
KanWyk TFRMnawykresSS::makeValue(int i, const QString&) const {
    return GraphValues::valueFor(file_, i);
}

}  // namespace k417
