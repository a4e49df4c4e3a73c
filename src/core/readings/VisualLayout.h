#pragma once

#include <QList>
#include <QString>
#include <array>

#include "readings/KN_WZ.h"
#include "shell/IniFile.h"

namespace k417 {

// The layout of one device address in "K417-RP.wz": per group A, B, C, X, Y, Z whether its
// picture is shown and which file it is, and per element whether its value box is shown and
// where it stands.
class VisualLayout {
  public:
    // address: the two-digit device address.
    VisualLayout(const QString& path, const QString& address);

    struct Group {
        bool shown = false;
        QString picture;  // "NULL" for none
    };

    bool exists() const;
    Group group(int g) const;
    void setGroup(int g, const Group& group);
    // The stored elements in group order, then file order; identifiers of three characters
    // moved to the end.
    QList<KN_WZ> elements() const;
    // The stored element of an identifier in group letter's section; false when absent.
    bool element(QChar letter, const QString& identifier, KN_WZ& out) const;
    void setElement(QChar letter, const KN_WZ& element);

    // Writes the file; false with why set (a file that could not be read is never replaced).
    [[nodiscard]] bool save(QString* why);
    IniFile& ini() { return ini_; }

    static QString defaultPath();
    static KN_WZ parseElement(const QString& value);
    static QString elementText(const KN_WZ& element);

  private:
    QString groupsSection() const { return address_ + QStringLiteral("_uklady"); }
    QString elementsSection(QChar letter) const {
        return address_ + QStringLiteral("_uklad_") + letter;
    }

    IniFile ini_;
    QString address_;
};

}  // namespace k417
