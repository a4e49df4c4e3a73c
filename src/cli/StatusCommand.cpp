#include "StatusCommand.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliProgress.h"
#include "LinkCommands.h"
#include "link/ArchiveStatus.h"

namespace k417 {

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
            o[fields[i].second] = r.values.value(i);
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
