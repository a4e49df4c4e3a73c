/*
 * Keeps each user's recent files and last folders as keys of the [Program] section of K417-RP.cfg,
 * every key prefixed by the user's name in hex. Each call opens the file afresh through IniFile,
 * so it reads what the file holds at that moment. opened() and saved() read, change and save the
 * file in one call and return what save() returns.
 */
#include "shell/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

namespace k417 {

namespace {

// Kept in [Program], each key named after its user in hex: a section of the user's name
// would pass for a device section ("user NN") in the transmission settings, and a name or a
// path may hold any character, which the file keeps only percent-encoded.
const char kSection[] = "Program";

QString userKey(const QString& user, const QString& key) {
    // Example: user "ab" with key "Recent1" gives "6162.Recent1"; the hex form leaves no character
    // of the name in the key that could break the file's lines.
    return QString::fromLatin1(user.toUtf8().toHex()) + QLatin1Char('.') + key;
}

QString folderKey(const char* which) {
    return QStringLiteral("Folder_") + QLatin1String(which);
}

QString recentKey(int n) {
    return QStringLiteral("Recent") + QString::number(n);
}

QString encoded(const QString& path) {
    // Only "/" is left as it is, so "/home/a b" is kept as "/home/a%20b"; a ";" in a path is
    // encoded as well and cannot cut the "kind;path" value.
    return QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
}

QString decoded(const QString& text) {
    return QUrl::fromPercentEncoding(text.toLatin1());
}

QString existing(const QString& folder, const QString& fallback) {
    // A remembered folder that no longer exists, or none at all, gives fallback.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

}  // namespace

RecentFiles::RecentFiles(const QString& user) : user_(user) {}

QString RecentFiles::folder(FileKind kind, const QString& fallback) const {
    const IniFile cfg(ProgramFolder::configFile());
    return existing(
        decoded(cfg.readString(QLatin1String(kSection),
                               userKey(user_, folderKey(fileKindName(kind))), QString())),
        fallback);
}

QString RecentFiles::anyFolder(const QString& fallback) const {
    const IniFile cfg(ProgramFolder::configFile());
    return existing(decoded(cfg.readString(QLatin1String(kSection),
                                           userKey(user_, folderKey("any")), QString())),
                    fallback);
}

QList<RecentFiles::Entry> RecentFiles::entries() const {
    const IniFile cfg(ProgramFolder::configFile());
    QList<Entry> out;
    for (int n = 1; n <= kKept; ++n) {
        // "kind;path", the path percent-encoded.
        const QString value =
            cfg.readString(QLatin1String(kSection), userKey(user_, recentKey(n)), QString());
        const int cut = int(value.indexOf(QLatin1Char(';')));
        FileKind kind = FileKind::Main;
        // A value with no kind, an unknown kind or nothing after the ";" is skipped; a slot
        // cleared by opened() holds an empty value and is skipped too, so the list may be shorter
        // than kKept.
        if (cut <= 0 || !fileKindFromName(value.left(cut).toLatin1().constData(), kind) ||
            cut + 1 >= value.size()) {
            continue;
        }
        out.append({kind, decoded(value.mid(cut + 1))});
    }
    return out;
}

bool RecentFiles::opened(FileKind kind, const QString& path, QString* why) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QList<Entry> list = entries();
    // Every entry for the same absolute path is removed, whatever its kind, so the file appears
    // only once, at the head of the list; going backwards keeps removeAt() from skipping an entry.
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        if (list[i].path == absolute) {
            list.removeAt(i);
        }
    }
    list.prepend({kind, absolute});
    IniFile cfg(ProgramFolder::configFile());
    const QString section = QLatin1String(kSection);
    for (int n = 1; n <= kKept; ++n) {
        // Slots past the end of the list are written empty; with kKept at 8, a ninth entry left
        // after prepend() is dropped.
        const QString value = n <= list.size() ? QLatin1String(fileKindName(list[n - 1].kind)) +
                                                     QLatin1Char(';') + encoded(list[n - 1].path)
                                               : QString();
        cfg.writeString(section, userKey(user_, recentKey(n)), value);
    }
    rememberFolder(cfg, kind, absolute);
    return cfg.save(why);
}

bool RecentFiles::saved(FileKind kind, const QString& path, QString* why) {
    IniFile cfg(ProgramFolder::configFile());
    rememberFolder(cfg, kind, QFileInfo(path).absoluteFilePath());
    return cfg.save(why);
}

void RecentFiles::rememberFolder(IniFile& cfg, FileKind kind, const QString& absolute) const {
    const QString section = QLatin1String(kSection);
    const QString folder = encoded(QFileInfo(absolute).absolutePath());
    cfg.writeString(section, userKey(user_, folderKey(fileKindName(kind))), folder);
    cfg.writeString(section, userKey(user_, folderKey("any")), folder);
}

}  // namespace k417
