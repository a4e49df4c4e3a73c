#pragma once

#include <QList>

#include "graphs/KanWyk.h"

namespace k417 {

// The chosen values of the graph in the order of the chosen-values list box: one list for the
// main archive graph and one (ListaKanWykSS) for the hourly archive graph. The graph window,
// the data table and the graph print walk them in this order.
class ListaKanWyk {
  public:
    static ListaKanWyk& main();
    static ListaKanWyk& hourly();

    QList<KanWyk> items;
};

}  // namespace k417
