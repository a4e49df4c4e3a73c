/*
 * Reads and writes one device address's layout in an ini file. A groups section keyed by letter
 * holds "shown;picture", and each group letter has its own section holding elements as six
 * ";"-separated fields under "CBX_" plus the identifier. Changes go to the IniFile held here, and
 * only save writes them to disk.
 */
#include "readings/VisualLayout.h"

#include "readings/ReadingTables.h"
#include "shell/ProgramFolder.h"

namespace k417 {

VisualLayout::VisualLayout(const QString& path, const QString& address)
    : ini_(path), address_(address) {}

QString VisualLayout::defaultPath() {
    return ProgramFolder::file(QStringLiteral("K417-RP.wz"));
}

bool VisualLayout::exists() const {
    return ini_.sectionExists(groupsSection());
}

// g indexes letters(), so it must be 0 to 5. An absent key reads as "0;NULL". Any value not
// starting with '0' counts as shown, and the picture is everything after the first two characters.
VisualLayout::Group VisualLayout::group(int g) const {
    const QString value =
        ini_.readString(groupsSection(), QString(QLatin1Char(ReadingTables::letters()[g])),
                        QStringLiteral("0;NULL"));
    Group out;
    out.shown = !value.startsWith(QLatin1Char('0'));
    out.picture = value.mid(2);
    return out;
}

void VisualLayout::setGroup(int g, const Group& group) {
    ini_.writeString(groupsSection(), QString(QLatin1Char(ReadingTables::letters()[g])),
                     (group.shown ? QStringLiteral("1;") : QStringLiteral("0;")) +
                         (group.picture.isEmpty() ? QStringLiteral("NULL") : group.picture));
}

// Missing fields read as empty, and left/top as 0. Example: "1;P1;Flow;m3;10;20;x" gives top from
// "20;x", which toInt turns into 0.
KN_WZ VisualLayout::parseElement(const QString& value) {
    const QStringList f = value.split(QLatin1Char(';'));
    KN_WZ e;
    e.visible = f.value(0) == QLatin1String("1");
    e.identifier = f.value(1);
    e.caption = f.value(2);
    e.unit = f.value(3);
    e.left = f.value(4).trimmed().toInt();
    // The last field is the rest of the value.
    e.top = f.mid(5).join(QLatin1Char(';')).trimmed().toInt();
    return e;
}

QString VisualLayout::elementText(const KN_WZ& e) {
    return QStringList{e.visible ? QStringLiteral("1") : QStringLiteral("0"),
                       e.identifier,
                       e.caption,
                       e.unit,
                       QString::number(e.left),
                       QString::number(e.top)}
        .join(QLatin1Char(';'));
}

QList<KN_WZ> VisualLayout::elements() const {
    QList<KN_WZ> all;
    QList<KN_WZ> threeLetter;
    for (const char* l = ReadingTables::letters(); *l; ++l) {
        const QString section = elementsSection(QLatin1Char(*l));
        for (const QString& key : ini_.readSection(section)) {
            const KN_WZ e = parseElement(ini_.readString(section, key, QString()));
            (e.identifier.size() == 3 ? threeLetter : all).append(e);
        }
    }
    // Three-character identifiers follow all the others, and each part keeps its group and file
    // order.
    return all + threeLetter;
}

bool VisualLayout::element(QChar letter, const QString& identifier, KN_WZ& out) const {
    const QString value =
        ini_.readString(elementsSection(letter), QStringLiteral("CBX_") + identifier, QString());
    if (value.isEmpty()) {
        return false;
    }
    out = parseElement(value);
    return true;
}

void VisualLayout::setElement(QChar letter, const KN_WZ& element) {
    ini_.writeString(elementsSection(letter), QStringLiteral("CBX_") + element.identifier,
                     elementText(element));
}

bool VisualLayout::save(QString* why) {
    return ini_.save(why);
}

}  // namespace k417
