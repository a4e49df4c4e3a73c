/*
 * Builds a JSON object from an opened archive or log file. The fields every kind has come first,
 * then those of its own kind, reached by casting to CLSplik for Main and CLSpliksumsred for
 * Hourly. Byte texts are decoded from Windows-1250 and bar limits become numbers or null. Record
 * times go through the ISO conversion of CsvExport, so they read as they do in the CSV export.
 * Event and authorization logs add only a count of entries, read from the file at its path.
 */
#include "FileJson.h"

#include <QJsonArray>

#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"
#include "archive/LogEntries.h"
#include "reports/CsvExport.h"
#include "shell/Cp1250.h"

namespace k417 {

namespace {

// Decodes device bytes as Windows-1250 into a JSON string.
QJsonValue text(const QByteArray& bytes) {
    return Cp1250::decode(bytes);
}

// A bar limit as the heading writes it ("0", "12,5") as a JSON number; null when it is none.
QJsonValue number(const QByteArray& bytes) {
    bool ok = false;
    const double v = QString::fromLatin1(bytes.trimmed())
                         .replace(QLatin1Char(','), QLatin1Char('.'))
                         .toDouble(&ok);
    return ok ? QJsonValue(v) : QJsonValue(QJsonValue::Null);
}

}  // namespace

QJsonValue FileJson::isoTime(const QByteArray& text) {
    // "yy-mm-dd hh:nn:ss" as the device writes it, read as every record time is.
    const QByteArray iso = CsvExport::isoTime(text.left(8), text.mid(9));
    return iso.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(QString::fromLatin1(iso));
}

namespace {

// Each descriptor becomes one object, in list order, with its bar limits as numbers or null.
QJsonArray descriptors(const QList<CLSplik::OPS_KAN>& list) {
    QJsonArray out;
    for (const auto& d : list) {
        out.append(QJsonObject{{"symbol", text(d.symbol)},
                               {"caption", text(d.caption)},
                               {"unit", text(d.unit)},
                               {"bar0", number(d.bar0)},
                               {"bar100", number(d.bar100)},
                               {"key", text(d.key)}});
    }
    return out;
}

}  // namespace

QJsonObject FileJson::of(const ArchiveFile& file) {
    QJsonObject o{{"kind", fileKindName(file.kind())},
                  {"name", file.name},
                  {"path", file.path},
                  {"fileSize", file.fileSize},
                  {"deviceName", text(file.deviceName)},
                  {"deviceAddress", text(file.deviceAddress)},
                  {"serialNumber", text(file.serialNumber)},
                  {"formatCode", text(file.formatCode)},
                  {"title", text(file.title)},
                  {"crc1", text(file.crc1)},
                  {"heading", text(file.heading)},
                  {"dataStart", file.dataStart},
                  // Null when the heading gave none.
                  {"identification", file.identified ? QJsonValue(text(file.identification))
                                                     : QJsonValue(QJsonValue::Null)}};
    // The static casts rely on kind() matching the dynamic type of the file object.
    switch (file.kind()) {
        case FileKind::Main: {
            const auto& f = static_cast<const CLSplik&>(file);
            o["recordLength"] = f.recordLength;
            o["recordCount"] = f.recordCount;
            o["trailingBytes"] = f.trailingBytes();  // a last record cut short
            o["channels"] = descriptors(f.channels);
            break;
        }
        case FileKind::Hourly: {
            const auto& f = static_cast<const CLSpliksumsred&>(file);
            o["recordLength"] = f.recordLength;
            o["recordCount"] = f.recordCount;
            QJsonArray sets;
            // segmentOffsets and segmentLines are read at the same index, so the loop expects the
            // two lists to be of equal length.
            for (int i = 0; i < f.segmentOffsets.size(); ++i) {
                sets.append(
                    QJsonObject{{"offset", f.segmentOffsets[i]}, {"line", f.segmentLines[i]}});
            }
            o["sets"] = sets;
            // currentSetIndex counts from zero, and adding one makes the set number one-based.
            o["currentSet"] = f.currentSetIndex() + 1;
            o["trailingBytes"] = f.trailingBytes();
            QJsonArray totalisers;
            for (const auto& t : f.totalisers) {
                totalisers.append(QJsonObject{
                    {"symbol", text(t.symbol)}, {"unit", text(t.unit)}, {"extra", text(t.extra)}});
            }
            o["totalisers"] = totalisers;
            o["averages"] = descriptors(f.averages);
            o["firstTime"] = isoTime(f.firstTime);
            o["lastTime"] = isoTime(f.lastTime);
            break;
        }
        case FileKind::Events:
        case FileKind::Auth:
            // Log kinds count their entries from the file on disk, by its path, and not from the
            // opened object.
            o["recordCount"] = LogEntries::count(file.path);
            break;
    }
    return o;
}

}  // namespace k417
