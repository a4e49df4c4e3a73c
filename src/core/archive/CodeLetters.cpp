/*
 * Keeps the code letters as a setting in the program's configuration file, and learns them from
 * genuine files. learn takes the CRC of the heading's first code word as a base and continues it
 * over each record's bytes up to its code word. It then notes which letter each of the four
 * nibbles was written with. A record that contradicts an earlier one is listed and not counted.
 * load falls back to the program's own letters whenever the stored value is absent or unusable.
 */
#include "archive/CodeLetters.h"

#include <QFile>
#include <QFileInfo>
#include <array>

#include "archive/CrcText.h"
#include "archive/HeadingStart.h"
#include "archive/LineReader.h"
#include "archive/RegularFile.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

namespace k417 {

CodeAlphabet CodeLetters::load(bool* usable) {
    const IniFile cfg(ProgramFolder::configFile());
    const QByteArray stored =
        cfg.readString(QStringLiteral("Program"), settingKey(), QString()).toLatin1();
    const std::optional<CodeAlphabet> letters = CodeAlphabet::from(stored);
    // An absent setting counts as usable; a stored value that is not valid gives false, yet the
    // program's letters are still returned.
    if (usable) {
        *usable = stored.isEmpty() || letters.has_value();
    }
    return letters.value_or(CodeAlphabet());
}

bool CodeLetters::save(const QByteArray& letters, QString* why) {
    // Checked before the configuration file is opened, so invalid letters are never written.
    if (!CodeAlphabet::valid(letters)) {
        if (why) {
            *why = QStringLiteral("The code letters must be sixteen different characters.");
        }
        return false;
    }
    IniFile cfg(ProgramFolder::configFile());
    cfg.writeString(QStringLiteral("Program"), settingKey(), QString::fromLatin1(letters));
    return cfg.save(why);
}

QString CodeLetters::Learned::report() const {
    if (complete()) {
        return QString::fromLatin1(letters);
    }
    QStringList lines;
    if (!missing.isEmpty()) {
        QStringList n;
        for (const int m : missing) {
            // Nibbles are shown as uppercase hex digits, for example 10 as "A".
            n << QString::number(m, 16).toUpper();
        }
        lines << QStringLiteral("Nibbles never seen: ") + n.join(QStringLiteral(", ")) +
                     QStringLiteral(" (letters so far: ") + QString::fromLatin1(letters) +
                     QStringLiteral(")");
    }
    if (!disagreements.isEmpty()) {
        lines << QStringLiteral("Records that disagree with the others:");
        // At most 20 are listed: 25 disagreements show 20 and then "... and 5 more".
        lines += disagreements.mid(0, 20);
        if (disagreements.size() > 20) {
            lines << QStringLiteral("... and %1 more").arg(disagreements.size() - 20);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

CodeLetters::Learned CodeLetters::learn(const QStringList& paths) {
    Learned out;
    // seen[n] is the letter found for nibble n, and 0 means not seen yet.
    std::array<char, 16> seen{};
    // One code word against its CRC: false when it contradicts what was seen before.
    auto sighting = [&seen](std::uint16_t crc, const char* word) {
        const int nibbles[4] = {(crc >> 12) & 0xF, (crc >> 8) & 0xF, (crc >> 4) & 0xF, crc & 0xF};
        // All four nibbles are checked before any is stored, so a contradicting word leaves seen
        // unchanged.
        for (int i = 0; i < 4; ++i) {
            const char have = seen[size_t(nibbles[i])];
            if (have != 0 && have != word[i]) {
                return false;
            }
        }
        for (int i = 0; i < 4; ++i) {
            seen[size_t(nibbles[i])] = word[i];
        }
        return true;
    };
    for (const QString& path : paths) {
        QFile in(path);
        if (!RegularFile::open(in)) {
            out.disagreements << QFileInfo(path).fileName() + QStringLiteral(": cannot be read");
            continue;
        }
        const QString name = QFileInfo(path).fileName();
        LineReader lines(in);
        // Line 1 carries the heading's first code word; the records' code words continue the
        // CRC from it.
        HeadingStart start;
        start.read(lines, '?');
        const QByteArray word1 = start.id.slice(10, 4);
        if (word1.size() != 4) {
            out.disagreements << name + QStringLiteral(": line 1 is no heading");
            continue;
        }
        // The same base that CrcText::recordBase computes from that word.
        const std::uint16_t base = CrcText::crc16(word1);
        QByteArray line;
        qint64 n = 0;
        while (lines.readLine(line)) {
            if (lines.overLong()) {
                continue;  // no record is this long
            }
            // Strips the line end so that the code word is the last four bytes.
            while (line.endsWith('\n') || line.endsWith('\r')) {
                line.chop(1);
            }
            // n counts only lines shaped like records, so "record N" numbers records, not lines of
            // the file.
            if (line.size() < 22 || line[2] != '-' || line[8] != ';') {
                continue;  // no record: a heading line, an empty line
            }
            ++n;
            const std::uint16_t crc =
                CrcText::update(base, line.constData(), static_cast<std::size_t>(line.size() - 4));
            if (sighting(crc, line.constData() + line.size() - 4)) {
                ++out.records;
            } else {
                out.disagreements << name + QStringLiteral(": record ") + QString::number(n);
            }
        }
    }
    // A nibble never seen keeps '?' and is listed in missing.
    out.letters = QByteArray(16, '?');
    for (int i = 0; i < 16; ++i) {
        if (seen[size_t(i)] == 0) {
            out.missing << i;
        } else {
            out.letters[i] = seen[size_t(i)];
        }
    }
    // Two nibbles written with one letter cannot both be right.
    for (int i = 0; i < 16 && out.missing.isEmpty(); ++i) {
        if (out.letters.indexOf(out.letters[i]) != i) {
            out.disagreements << QStringLiteral("letter %1 stands for two nibbles")
                                     .arg(QLatin1Char(out.letters[i]));
        }
    }
    return out;
}

}  // namespace k417
