#include "StatusCommand.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliProgress.h"
#include "LinkCommands.h"
#include "archive/RecordTime.h"
#include "link/ArchiveStatus.h"
#include "reports/CsvExport.h"

namespace k417 {

namespace {

// Scripts read fixed names, numbers as numbers and times in ISO 8601; a text that is not
// what its field holds (a device's own words) stays a text, nothing stays null.
const struct {
    const char* field;
    const char* key;
    char type;  // 'n' number, 't' date and time, 's' text
} kJson[] = {
    {"E11", "archiveState", 's'},    {"E12", "availableRecords", 'n'}, {"E13", "savedRecords", 'n'},
    {"E14", "savedSinceReset", 'n'}, {"E15", "lastSavedRecord", 'n'},  {"E21", "recordSize", 'n'},
    {"E22", "resetTime", 't'},       {"E23", "eldestTime", 't'},       {"E24", "youngestTime", 't'},
    {"E31", "fillTime", 't'},        {"E41", "cardState", 's'},        {"E42", "cardName", 's'},
    {"E43", "cardCapacity", 'n'}};

}  // namespace

QString StatusCommand::jsonKey(const QString& field) {
    for (const auto& j : kJson) {
        if (field == QLatin1String(j.field)) {
            return QLatin1String(j.key);
        }
    }
    return field;
}

QJsonValue StatusCommand::jsonValue(const QString& field, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        return QJsonValue::Null;
    }
    char type = 's';
    for (const auto& j : kJson) {
        if (field == QLatin1String(j.field)) {
            type = j.type;
        }
    }
    if (type == 'n') {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        return ok ? QJsonValue(double(n)) : QJsonValue(t);
    }
    if (type == 't') {
        // "yy-mm-dd hh:nn:ss" (or its date alone) as "20yy-mm-ddThh:nn:ss".
        QByteArray stamp = t.toLatin1();
        if (stamp.size() == 8) {
            stamp += " 00:00:00";
        }
        RecordTime time;
        if (stamp.size() == 17 && time.parse(stamp)) {
            return QString::fromLatin1(CsvExport::isoTime(stamp.left(8), stamp.mid(9)));
        }
    }
    return t;
}

int StatusCommand::run(const QStringList& linkOptions, const QStringList& args) {
    CliOptions a;
    if (!a.parse(args, {"--json"}, {}) || !a.positional.isEmpty()) {
        return CliCommands::usage("status [--json]");
    }
    QString problem;
    auto link = LinkCommands::makeLink(linkOptions, problem);
    if (!link) {
        return CliCommands::usage(qPrintable(problem));
    }
    CliProgress progress;
    // An answer of another shape is told and the reading goes on, as "Yes" does.
    const ArchiveStatus::Result r =
        ArchiveStatus::read(*link, progress, [](const ArchiveStatus::Unexpected& u) {
            CliOptions::err(u.stateCode ? u.entry
                                        : QStringLiteral("Received data from device are invalid\n"
                                                         "and they can not be interpreted "
                                                         "correctly."));
            return true;
        });
    const auto& fields = ArchiveStatus::fields();
    if (r.linkFailed) {
        // A script sees nothing on stdout when the device could not be read.
        CliOptions::err(r.failure.box ? r.failure.text : r.failure.status);
        return r.failure.box ? LinkCommands::kLinkFailed : CliCommands::kCorrupted;
    }
    if (a.has("--json")) {
        QJsonObject o;
        for (int i = 0; i < fields.size(); ++i) {
            o[jsonKey(fields[i].first)] = jsonValue(fields[i].first, r.values.value(i));
        }
        CliOptions::out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)));
    } else {
        for (int i = 0; i < fields.size(); ++i) {
            CliOptions::out(fields[i].second + QStringLiteral(": ") + r.values.value(i) +
                            QStringLiteral("\n"));
        }
    }
    for (const auto& u : r.unexpected) {
        if (u.stateCode) {
            return CliCommands::kRefused;
        }
    }
    return r.unexpected.isEmpty() ? 0 : CliCommands::kCorrupted;
}

}  // namespace k417
