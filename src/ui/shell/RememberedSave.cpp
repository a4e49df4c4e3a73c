/*
 * Shows the save dialog with overwrite confirmation and a txt suffix, starting in the user's
 * remembered folder for the kind; a chosen file is recorded for the user, and a failure to record
 * it is reported while the chosen path is still returned.
 */
#include "shell/RememberedSave.h"

#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"
#include "shell/RecentFiles.h"

namespace k417 {

QString RememberedSave::ask(QWidget* parent, const QString& user, FileKind kind,
                            const QString& title, const QString& filter) {
    const QString target = Prompts::instance().saveFileName(
        parent, title,
        user.isEmpty() ? QStringLiteral(".") : RecentFiles(user).folder(kind, QStringLiteral(".")),
        filter, QStringLiteral("txt"), true);
    QString why;
    if (!target.isEmpty() && !user.isEmpty() && !RecentFiles(user).saved(kind, target, &why)) {
        Prompts::instance().writeFailed(parent, ProgramFolder::configFile(), why,
                                        QStringLiteral("FILE ERROR !!!"));
    }
    return target;
}

}  // namespace k417
