#pragma once

#include <QString>

namespace k417 {

// One value chosen for the graph, with its display settings.
struct KanWyk {
    qint32 nrkan = 0;  // index in the list of available values
    bool onoff = true;
    QString opis;         // the list item's text
    quint32 kolor = 0;    // Windows RGB value, 0x00BBGGRR
    QString klucz;        // hourly archive: the descriptor's key (totaliser extra or average key)
    QString settingsKey;  // the key of its stored settings
};

// An hourly archive value carries klucz as well; the same record serves.
using KanWykSS = KanWyk;

}  // namespace k417
