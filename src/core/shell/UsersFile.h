#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace k417 {

// The program's users: "K417-RP.dat" in the program folder, entries "name@secret@" one after
// another, each byte stored as its character code plus a fixed constant. The secret is a
// PasswordHash record; no password is kept readable. The first entry is "ADMIN".
class UsersFile {
  public:
    static constexpr unsigned char kShift = 0x5A;
    static constexpr char kAdmin[] = "ADMIN";

    // The users file of the program folder.
    static QString defaultPath();
    // The password the administrator gets when the users file is created: the
    // DefaultAdminPassword key of section [Program] in K417-RP.cfg, else "qwerty".
    static QString defaultAdminPassword();

    explicit UsersFile(const QString& path = defaultPath()) : path_(path) {}

    bool exists() const;
    // Creates the file with the administrator's entry alone.
    bool createDefault();
    // Fills the two parallel lists in file order. An entry that lacks its closing "@" is
    // left out. An entry whose secret is still a readable password (a file from an older
    // version) is hashed and the file rewritten at once.
    bool read(QStringList& names, QList<QByteArray>& secrets) const;
    // Written aside and renamed into place; why gets the reason of a failure.
    [[nodiscard]] bool write(const QStringList& names, const QList<QByteArray>& secrets,
                             QString* why = nullptr) const;
    const QString& path() const { return path_; }

    static QByteArray scramble(const QByteArray& plain);
    static QByteArray unscramble(const QByteArray& stored);

  private:
    QString path_;
};

}  // namespace k417
