#pragma once

#include <QByteArray>
#include <QString>

namespace k417 {

// A stored password: salted PBKDF2-HMAC-SHA256 of the password and of its case-folded form,
// so "already in use by another user, letter case ignored" can be answered without keeping
// any password readable. Written as "pbkdf2-sha256$ITER$SALT$HASH$FOLDSALT$FOLDHASH" (base64
// parts, never "@", the users file's separator).
class PasswordHash {
  public:
    static constexpr int kIterations = 60000;

    // Hashes made from now on use this count (tests lower it to stay fast).
    static void setIterations(int iterations);
    static QByteArray make(const QString& password);
    // True when the record holds a hash made by make().
    static bool isHash(const QByteArray& record);
    // Exact comparison, letter case significant.
    static bool verify(const QByteArray& record, const QString& password);
    // Letter case ignored.
    static bool verifyIgnoringCase(const QByteArray& record, const QString& password);
};

}  // namespace k417
