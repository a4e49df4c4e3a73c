/*
 * Reads and writes the users list. On disk it is "name@secret@" entries with every byte shifted by
 * kShift. read() unscrambles the bytes, splits them on pairs of '@', decodes names from Cp1250 and
 * hashes any secret that is still a readable password, then rewrites the file. write() joins the
 * two lists and saves them through SaveFile, so a failed write leaves the previous file untouched.
 * createDefault() writes the administrator alone with the configured default password, hashed.
 */
#include "shell/UsersFile.h"

#include <QFile>
#include "shell/SaveFile.h"

#include "shell/Cp1250.h"
#include "shell/IniFile.h"
#include "shell/PasswordHash.h"
#include "shell/ProgramFolder.h"

namespace k417 {

QString UsersFile::defaultPath() {
    return ProgramFolder::file(QStringLiteral("K417-RP.dat"));
}

QString UsersFile::defaultAdminPassword() {
    const IniFile cfg(ProgramFolder::configFile());
    return cfg.readString(QStringLiteral("Program"), QStringLiteral("DefaultAdminPassword"),
                          QStringLiteral("qwerty"));
}

bool UsersFile::exists() const {
    return QFile::exists(path_);
}

bool UsersFile::createDefault() {
    return write(QStringList{QString::fromLatin1(kAdmin)},
                 QList<QByteArray>{PasswordHash::make(defaultAdminPassword())});
}

QByteArray UsersFile::scramble(const QByteArray& plain) {
    QByteArray out = plain;
    for (char& c : out) {
        // The unsigned arithmetic wraps modulo 256. For example, 0xB0 + 0x5A gives 0x0A, and
        // unscramble() subtracts to get 0xB0 back.
        c = static_cast<char>(static_cast<unsigned char>(c) + kShift);
    }
    return out;
}

QByteArray UsersFile::unscramble(const QByteArray& stored) {
    QByteArray out = stored;
    for (char& c : out) {
        c = static_cast<char>(static_cast<unsigned char>(c) - kShift);
    }
    return out;
}

bool UsersFile::read(QStringList& names, QList<QByteArray>& secrets) const {
    names.clear();
    secrets.clear();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray plain = unscramble(file.readAll());
    bool upgraded = false;
    int from = 0;
    for (;;) {
        // Example: "A@h@B@" gives A/h with from = 4. The next '@' is at 5 and no second one
        // follows, so at2 is -1 and the incomplete "B@" is dropped.
        const int at1 = static_cast<int>(plain.indexOf('@', from));
        const int at2 = at1 < 0 ? -1 : static_cast<int>(plain.indexOf('@', at1 + 1));
        if (at2 < 0) {
            break;  // no more complete entries
        }
        names.append(Cp1250::decode(plain.mid(from, at1 - from)));
        QByteArray secret = plain.mid(at1 + 1, at2 - at1 - 1);
        // Secrets are checked one by one, so a file can mix hashed entries and readable passwords.
        if (!PasswordHash::isHash(secret)) {
            secret = PasswordHash::make(Cp1250::decode(secret));
            upgraded = true;
        }
        secrets.append(secret);
        from = at2 + 1;
    }
    // Readable passwords from an older version are replaced by hashes at once. When that
    // write fails the list read is still right, and the next write of the list hashes them.
    if (upgraded) {
        static_cast<void>(write(names, secrets));
    }
    return true;
}

bool UsersFile::write(const QStringList& names, const QList<QByteArray>& secrets,
                      QString* why) const {
    QByteArray plain;
    // Only the pairs present in both lists are written; extra items in the longer list are
    // dropped.
    for (int i = 0; i < names.size() && i < secrets.size(); ++i) {
        plain += Cp1250::encode(names[i]) + "@" + secrets[i] + "@";
    }
    SaveFile file(path_);
    const QByteArray stored = scramble(plain);
    // Short-circuiting means a short write skips commit(). The SaveFile destructor then removes
    // the work file, because done_ is still false.
    if (file.open() && file.write(stored) == stored.size() && file.commit()) {
        return true;
    }
    if (why) {
        *why = file.errorString();
    }
    return false;
}

}  // namespace k417
