/*
 * Chooses Alt-key letters for menu entries: assign() first collects the letters already claimed by
 * '&' markers, then gives each unmarked entry the first free initial of a word, or failing that
 * its first free letter or digit; keep() reruns this whenever a menu opens.
 */
#include "shell/Mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QSet>

namespace k417 {

QStringList Mnemonics::assign(const QStringList& texts) {
    QSet<QChar> used;
    for (const QString& t : texts) {
        const int at = int(t.indexOf(QLatin1Char('&')));
        // A '&' followed by another '&' is an escaped ampersand, not a key, and a '&' at the end
        // marks nothing.
        if (at >= 0 && at + 1 < t.size() && t[at + 1] != QLatin1Char('&')) {
            used.insert(t[at + 1].toLower());
        }
    }
    QStringList out;
    for (const QString& t : texts) {
        if (t.contains(QLatin1Char('&')) || t.trimmed().isEmpty()) {
            out << t;
            continue;
        }
        int chosen = -1;
        // First the initials of the words, then any letter or digit.
        for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
            for (int i = 0; i < t.size(); ++i) {
                const bool initial = i == 0 || !t[i - 1].isLetterOrNumber();
                if (t[i].isLetterOrNumber() && (pass == 1 || initial) &&
                    !used.contains(t[i].toLower())) {
                    chosen = i;
                    break;
                }
            }
        }
        if (chosen < 0) {
            out << t;
            continue;
        }
        used.insert(t[chosen].toLower());
        out << QString(t).insert(chosen, QLatin1Char('&'));
    }
    return out;
}

void Mnemonics::keep(QMenu* menu) {
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        QList<QAction*> entries;
        QStringList texts;
        for (QAction* a : menu->actions()) {
            if (!a->isSeparator()) {
                entries << a;
                texts << a->text();
            }
        }
        const QStringList keyed = assign(texts);
        for (int i = 0; i < entries.size(); ++i) {
            // keyed has one text per input, in order, so its indexes match entries; only changed
            // texts are set.
            if (keyed[i] != texts[i]) {
                entries[i]->setText(keyed[i]);
            }
        }
    });
}

void Mnemonics::keepAll(QWidget* menuBar) {
    for (QMenu* menu : menuBar->findChildren<QMenu*>()) {
        // The property stops a menu from getting a second connection when keepAll runs again over
        // the same bar.
        if (!menu->property("k417Mnemonics").toBool()) {
            menu->setProperty("k417Mnemonics", true);
            keep(menu);
        }
    }
}

}  // namespace k417
