/*
 * Gives the two lists as function-local statics, each made on its first call.
 */
#include "graphs/ListaKanWyk.h"

namespace k417 {

ListaKanWyk& ListaKanWyk::main() {
    static ListaKanWyk list;
    return list;
}

ListaKanWyk& ListaKanWyk::hourly() {
    static ListaKanWyk list;
    return list;
}

}  // namespace k417
