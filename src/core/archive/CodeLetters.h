#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "archive/CodeAlphabet.h"

namespace k417 {

// The device's code letters: kept as the setting [Program] CodeLetters of K417-RP.cfg, and
// learned from genuine files by matching each record's CRC-16/MODBUS to the code word
// written beside it.
class CodeLetters {
  public:
    // The letters in use: the stored ones, or the program's own when the setting is absent
    // or unusable (usable false: a stored value that is not sixteen proper letters).
    static CodeAlphabet load(bool* usable = nullptr);
    // Stores letters as the setting; false with why set when they are not proper letters or
    // the file cannot be written.
    static bool save(const QByteArray& letters, QString* why);
    static QString settingKey() { return QStringLiteral("CodeLetters"); }
    // Told when a heading's code words or every record's fail: a genuine device file then
    // most likely uses letters the program has not learned.
    // admin: the user may learn them (the setting is ADMIN's alone); others are sent to ADMIN.
    static QString hint(bool admin = true) {
        if (!admin) {
            return QStringLiteral(
                "The code letters may not be this device's: ask ADMIN to learn them from its "
                "files (\"Program settings...\" > \"Code letters...\").");
        }
        return QStringLiteral(
            "The code letters may not be this device's: learn them from its files in "
            "\"Program settings...\" > \"Code letters...\" (or k417rp-cli learn-letters).");
    }

    struct Learned {
        QByteArray letters;         // '?' for a nibble not seen
        QList<int> missing;         // nibbles never seen
        QStringList disagreements;  // "file: record N" whose code word contradicts another
        qint64 records = 0;
        bool complete() const { return missing.isEmpty() && disagreements.isEmpty(); }
        QString report() const;
    };
    // Every record (or log entry) of the files against the CRC it carries; needs no
    // letters of its own, so it reads files whose code words fail with the program's.
    static Learned learn(const QStringList& paths);
};

}  // namespace k417
