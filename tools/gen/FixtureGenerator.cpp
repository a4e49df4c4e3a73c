#include "FixtureGenerator.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <cmath>
#include <cstdio>

#include "archive/LineText.h"
#include "archive/LogTexts.h"

namespace k417 {

namespace {

const char* const kSymbols[] = {"T", "P", "Q", "F", "L", "D", "H", "V"};
const char* const kCaptions[] = {"Temperature", "Pressure", "Flow",     "Frequency",
                                 "Level",       "Density",  "Enthalpy", "Volume"};
// Units in Windows-1250: 0xB0 is the degree sign.
const char* const kUnits[] = {
    "\xB0"
    "C",
    "kPa",
    "m3/h",
    "Hz",
    "m",
    "kg/m3",
    "kJ/kg",
    "m3"};
const int kEventCodes[] = {0, 1, 20, 22, 41, 61, 60, 71, 72, 5};
const int kActionCodes[] = {12, 13, 21, 22, 41, 11, 15, 60};

QByteArray twoDigits(int v) {
    char buf[8];
    // Only the last two digits are kept: 7 gives "07" and 123 gives "23".
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

// "yy-mm-dd;hh:nn:ss" of a moment counted in seconds from 2000-01-01 00:00:00.
QByteArray timestamp(qint64 seconds) {
    // For example, 90061 seconds gives day 1 plus 3661 seconds, which is "00-01-02;01:01:01".
    const QDate d = QDate(2000, 1, 1).addDays(seconds / 86400);
    const int s = static_cast<int>(seconds % 86400);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%02d;%02d:%02d:%02d", d.year() % 100, d.month(),
                  d.day(), s / 3600, s / 60 % 60, s % 60);
    return buf;
}

}  // namespace

QByteArray FixtureGenerator::spoilt(QByteArray word) const {
    const QByteArray letters = letters_.letters();
    // Replaces the first letter with the alphabet's first letter, or with its second if the word
    // already starts with the first, so the result differs whenever those two letters differ.
    word[0] = word[0] == letters[0] ? letters[1] : letters[0];
    return word;
}

QByteArray FixtureGenerator::finishHeading(const QByteArray& lead, const QByteArray& formatHead,
                                           char kindDigit, const QByteArray& rest,
                                           const QByteArray& crc1Text, int lines,
                                           QByteArray& crc1) const {
    // crc1 is returned unspoilt even under fault 8, so records are still chained to the correct
    // first code word.
    crc1 = letters_.of(crc1Text);
    QByteArray word1 = crc1;
    if (spec_.headingFault == 8) {
        word1 = spoilt(word1);
    }
    QByteArray head = formatHead;
    if (spec_.headingFault == 7) {
        head[head.size() - 3] = '1';  // position L-13
    }
    QByteArray count = twoDigits(lines);
    if (spec_.headingFault == 4) {
        count = "x" + count.right(1);
    } else if (spec_.headingFault == 5) {
        count = "01";
    }
    const char kind = spec_.headingFault == 3 ? '9' : kindDigit;
    const QByteArray beforeCrc2 = lead + head + word1 + kind + count;
    QByteArray word2 = letters_.of(beforeCrc2 + rest);
    if (spec_.headingFault == 9) {
        word2 = spoilt(word2);
    }
    QByteArray line1 = beforeCrc2 + word2 + "\r\n";
    // The separators are swapped after word2 is computed, so the code word still matches the
    // unbroken text.
    if (spec_.headingFault == 2) {
        line1.replace(';', ',');
    }
    if (spec_.headingFault == 1) {
        return line1.left(line1.size() - 2);  // no line end at all
    }
    return line1 + rest;
}

QByteArray FixtureGenerator::mainHeading(QByteArray& crc1) const {
    const int tableLine = 7;
    QList<QByteArray> lines;
    lines << (spec_.title.isEmpty() ? QByteArray("Main archive") : spec_.title) + "\r\n"
          << "Archive period [s]:;" + QByteArray::number(spec_.interval) + ";\r\n"
          << "Archive medium:;MMC/SD card;\r\n"
          << "Process values:;" + QByteArray::number(spec_.channels) + ";\r\n"
          << "Archive;main;card;mode continuous;\r\n"
          << "Symbol;Caption;Unit;Bar 0%;Bar 100%;Key\r\n";
    for (int k = 0; k < spec_.channels; ++k) {
        const QByteArray n = QByteArray::number(k / 8 + 1);
        // Symbols and captions repeat every eight channels with a growing number: channel 0 is T1
        // with "Temperature 1", and channel 8 is T2 with "Temperature 2".
        lines << QByteArray(kSymbols[k % 8]) + n + ";" + kCaptions[k % 8] + " " + n + ";" +
                     kUnits[k % 8] + ";0;" + QByteArray::number(100 * (k + 1)) + ";" +
                     kSymbols[k % 8] + n + "\r\n";
    }
    lines << "\r\n"
          << "Date;Time;;Status;Values;No.;Code\r\n"
          << "End of heading;\r\n";

    // CRC1 covers the serial number, the "0" at L-13, the text through the third ";" of
    // each line from line 6 to the channel list's end, and each channel line's last two.
    QByteArray crc1Text = spec_.serial + "0";
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 2;
        const QByteArray& l = lines[i];
        // Stops at the first empty line after the table header, which is the one following the
        // last channel line.
        if (LineText::isEmptyLine(l) && lineNo > tableLine) {
            break;
        }
        if (lineNo >= 6) {
            const int third = LineText::indexOfNth(l, ';', 3);
            if (third >= 0) {
                crc1Text += l.left(third + 1);
            }
        }
        if (lineNo > tableLine) {
            crc1Text += LineText::body(l).right(2);
        }
    }
    QByteArray format = spec_.formatPrefix + twoDigits(tableLine) + "2" + "00" + "0" + "00";
    if (spec_.headingFault == 6) {
        format[format.size() - 8] = '?';  // position L-18
    }
    const QByteArray lead =
        spec_.deviceName + ";K417 main archive;" + spec_.address + ";S/N;" + spec_.serial + ";";
    return finishHeading(lead, format, '1', lines.join(), crc1Text,
                         static_cast<int>(lines.size()) + 1, crc1);
}

QByteArray FixtureGenerator::hourlyHeading(int set, QByteArray& crc1) const {
    QList<QByteArray> lines;
    lines << (spec_.title.isEmpty() ? QByteArray("Hourly archive") : spec_.title) + "\r\n"
          << "Set:;" + QByteArray::number(set + 1) + ";\r\n"
          << "\r\n";
    QByteArray crc1Text = spec_.serial + "0";
    if (spec_.totalisers > 0) {
        lines << "Totalisers;\r\n"
              << "Symbol;Unit;Name\r\n";
        for (int k = 0; k < spec_.totalisers; ++k) {
            // Symbols as the device names totalisers: "E1.Tot", "E2.Sum".
            const QByteArray l = "E" + QByteArray::number(k + 1) + (k % 2 ? ".Sum;GJ" : ".Tot;m3") +
                                 ";Totaliser " + QByteArray::number(k + 1);
            lines << l + "\r\n";
            // Each totaliser line enters crc1Text whole, without its line end.
            crc1Text += l;
        }
        lines << "\r\n";
    }
    if (spec_.channels > 0) {
        lines << "Averages;\r\n"
              << "Symbol;Caption;Unit;Bar 0%;Bar 100%;Key\r\n";
        for (int k = 0; k < spec_.channels; ++k) {
            const QByteArray n = QByteArray::number(k / 8 + 1);
            const QByteArray sym = QByteArray(kSymbols[k % 8]) + n;
            const QByteArray cap = QByteArray(kCaptions[k % 8]) + " " + n;
            const QByteArray key = "A" + sym;
            lines << sym + ";" + cap + ";" + kUnits[k % 8] + ";0;100;" + key + "\r\n";
            // Only the first two characters of the key count: "AT1" contributes "AT".
            crc1Text += sym + cap + kUnits[k % 8] + key.left(2);
        }
        lines << "\r\n";
    }
    lines << "Records;\r\n"
          << "Date;Time;;Status;Values;No.;Code\r\n";
    // The two two-digit fields mark whether totaliser and average sections are present.
    QByteArray format = spec_.formatPrefix + twoDigits(spec_.totalisers > 0 ? 1 : 0) +
                        twoDigits(spec_.channels > 0 ? 1 : 0) + "0" + "00" + "0" + "00";
    if (spec_.headingFault == 6) {
        format[format.size() - 10] = '?';  // position L-20
    }
    const QByteArray lead =
        spec_.deviceName + ";K417 hourly archive;" + spec_.address + ";S/N;" + spec_.serial + ";";
    return finishHeading(lead, format, '4', lines.join(), crc1Text,
                         static_cast<int>(lines.size()) + 1, crc1);
}

QByteArray FixtureGenerator::logHeading(QByteArray& crc1) const {
    const bool events = spec_.kind == FileKind::Events;
    QList<QByteArray> lines;
    lines << (spec_.title.isEmpty() ? QByteArray(events ? "Event log" : "Authorization log")
                                    : spec_.title) +
                 "\r\n"
          << "Read:;" + timestamp(spec_.startSeconds) + ";\r\n"
          << "\r\n"
          << (events ? QByteArray("Date;Time; ;Code;Event;Ref no.;\r\n")
                     : QByteArray("Date;Time; ;Code;User;Command;Ref no.;\r\n"));
    const QByteArray lead = spec_.deviceName + (events ? ";K417 event log;" : ";K417 auth log;") +
                            spec_.address + ";S/N;" + spec_.serial + ";";
    // A log heading's first code word covers only the serial number and "0". The kind digits are 1
    // main, 2 events, 3 auth and 4 hourly.
    return finishHeading(lead, spec_.formatPrefix + "00" + "0" + "00" + "0" + "00",
                         events ? '2' : '3', lines.join(), spec_.serial + "0",
                         static_cast<int>(lines.size()) + 1, crc1);
}

QByteArray FixtureGenerator::valueField(qint64 index, int field, double value, int width,
                                        char point) const {
    // A missing value is checked first, so it wins over an emergency mark on the same field.
    for (const auto& nv : spec_.noValue) {
        if (nv.first == index && nv.second == field) {
            return QByteArray(width, '-');
        }
    }
    char buf[32];
    // Right-aligned to width with two decimals; a wider number simply runs past width. For
    // example, 50.0 at width 6 gives " 50.00", and the main archive turns it into " 50,00".
    std::snprintf(buf, sizeof buf, "%*.2f", width, value);
    QByteArray text(buf);
    for (const auto& em : spec_.emergency) {
        if (em.first == index && em.second == field) {
            // The 'a' replaces the point before any comma swap, so emergency fields keep it in
            // every archive kind.
            text.replace('.', 'a');
            return text;
        }
    }
    if (point != '.') {
        text.replace('.', point);
    }
    return text;
}

QByteArray FixtureGenerator::mainValues(qint64 index) const {
    QByteArray out;
    for (int k = 0; k < spec_.channels; ++k) {
        const double v = 50.0 + 40.0 * std::sin(0.01 * static_cast<double>(index) + k);
        out += valueField(index, k, v, 6, ',') + ";";
    }
    return out;
}

QByteArray FixtureGenerator::hourlyValues(qint64 index) const {
    QByteArray out;
    int field = 0;
    for (int k = 0; k < spec_.totalisers; ++k) {
        // Field numbers run through the totalisers first. After them, each channel takes four
        // numbers: minimum, average and maximum, then one for the seconds column, which noValue
        // and emergency never touch.
        out += valueField(index, field++, 1000.0 * (k + 1) + 2.5 * static_cast<double>(index), 10,
                          '.') +
               ";";
    }
    for (int k = 0; k < spec_.channels; ++k) {
        const double avg = 50.0 + 20.0 * std::sin(0.1 * static_cast<double>(index) + k);
        out += valueField(index, field++, avg - 5.0, 7, '.') + ";";
        out += valueField(index, field++, avg, 7, '.') + ";";
        out += valueField(index, field++, avg + 5.0, 7, '.') + ";";
        char seconds[16];  // the time of the extreme, in seconds of the hour
        std::snprintf(seconds, sizeof seconds, "%5d",
                      static_cast<int>((index * 37 + k * 7) % 3600));
        out += QByteArray(seconds) + ";";
        ++field;
    }
    return out;
}

QByteArray FixtureGenerator::logFields(qint64 index) const {
    const QByteArray parameter =
        "  " + QByteArray(kSymbols[index % 8]) + QByteArray::number(index % 3 + 1) + " ";
    if (spec_.kind == FileKind::Events) {
        const int code = kEventCodes[index % (sizeof kEventCodes / sizeof kEventCodes[0])];
        const QByteArray field = twoDigits(code) + parameter;
        return field + ";" + LogTexts::eventText(field) + ";";
    }
    const int code = kActionCodes[index % (sizeof kActionCodes / sizeof kActionCodes[0])];
    const QByteArray field = twoDigits(code) + parameter;
    // The user alternates: ADMIN on even indices, SERVICE on odd ones.
    return field + ";" + (index % 2 ? "SERVICE" : "ADMIN") + ";" + LogTexts::actionText(field) +
           ";";
}

QByteArray FixtureGenerator::record(qint64 index, qint64 sequence, const QByteArray& crc1) const {
    const bool log = spec_.kind == FileKind::Events || spec_.kind == FileKind::Auth;
    // index counts over the whole file, so hourly sets continue the timestamps of the set before
    // them.
    QByteArray text = timestamp(spec_.startSeconds + index * spec_.interval) + ";0;";
    QByteArray number;
    if (log) {
        text += logFields(index);
        number = QByteArray::number(sequence);
    } else {
        const char fallback = spec_.kind == FileKind::Hourly ? 'S' : 'H';
        text += QByteArray(1, spec_.status.value(index, fallback)) + ";";
        text += spec_.kind == FileKind::Hourly ? hourlyValues(index) : mainValues(index);
        char buf[16];
        // Archive record numbers have six digits, as the modulus keeps them below one million; log
        // numbers are written as plain numbers.
        std::snprintf(buf, sizeof buf, "%06lld", static_cast<long long>(sequence % 1000000));
        number = buf;
    }
    if (index == spec_.badSequenceAt) {
        // Spoils the second character, or the only one when the number has a single digit.
        number[number.size() > 1 ? 1 : 0] = 'x';
    }
    text += number + ";";
    // Each record's code word is chained to its heading through crc1.
    QByteArray word = letters_.of(crc1 + text);
    if (spec_.badCrc.contains(index)) {
        word = spoilt(word);
    }
    return text + word + "\r\n";
}

bool FixtureGenerator::write(QIODevice& out) const {
    // Only hourly files have several sets, and at least one is always written.
    const int sets = spec_.kind == FileKind::Hourly ? qMax(1, spec_.sets) : 1;
    QByteArray buffer;
    auto flush = [&](bool force) {
        // The buffer goes out only once it passes 1 MiB, or when forced. A short write makes write
        // return false.
        if (force || buffer.size() > (1 << 20)) {
            if (out.write(buffer) != buffer.size()) {
                return false;
            }
            buffer.clear();
        }
        return true;
    };
    qint64 index = 0;
    qint64 sequence = spec_.firstSequence;
    for (int set = 0; set < sets; ++set) {
        QByteArray crc1;
        switch (spec_.kind) {
            case FileKind::Main:
                buffer += mainHeading(crc1);
                break;
            case FileKind::Hourly:
                if (set > 0 && spec_.emptyLineBetweenSets) {
                    buffer += "\r\n";
                }
                buffer += hourlyHeading(set, crc1);
                break;
            case FileKind::Events:
            case FileKind::Auth:
                buffer += logHeading(crc1);
                break;
        }
        if (spec_.headingFault == 1) {
            // Fault 1 writes just the first heading, which has no line end, and no records.
            return flush(true);
        }
        for (qint64 i = 0; i < spec_.records; ++i, ++index) {
            buffer += record(index, sequence, crc1);
            // gapAfter skips one number after the given record. Archive numbers then wrap to 0
            // after 999999, while log numbers keep growing.
            sequence = spec_.gapAfter.contains(index) ? sequence + 2 : sequence + 1;
            if (spec_.kind != FileKind::Events && spec_.kind != FileKind::Auth) {
                sequence %= 1000000;
            }
            if (!flush(false)) {
                return false;
            }
        }
    }
    if (spec_.partialBytes > 0) {
        // The cut-off record is built with an empty crc1 and continues the last index and
        // sequence.
        buffer += record(index, sequence, QByteArray()).left(spec_.partialBytes);
    }
    return flush(true);
}

bool FixtureGenerator::write(const QString& path) const {
    QFile file(path);
    // Returns false if the file cannot be opened; an existing file is truncated first.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && write(file);
}

QByteArray FixtureGenerator::bytes() const {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The result of write is ignored, so the caller gets whatever bytes were produced, even after
    // a fault-1 stop.
    write(buffer);
    return data;
}

}  // namespace k417
