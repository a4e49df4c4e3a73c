#pragma once

#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace k417 {

// Alt keys for the entries of drop-down menus whose texts carry none: the text stays as it
// reads, one letter of it is underlined. A word's first letter is preferred, each letter once
// per menu; entries that have one keep it.
class Mnemonics {
  public:
    // The texts with an '&' before the chosen letter (texts holding '&' stay as they are).
    static QStringList assign(const QStringList& texts);
    // Gives the menu's entries their keys each time it opens (texts may change meanwhile).
    static void keep(QMenu* menu);
    // keep() for every drop-down menu under a menu bar.
    static void keepAll(QWidget* menuBar);
};

}  // namespace k417
