/*
 * Makes and checks password records. make() derives two PBKDF2-HMAC-SHA256 digests, of the
 * password and of its case-folded form, each with its own random salt, and joins them with the
 * iteration count into one "$"-separated text. verify() and verifyIgnoringCase() split a record,
 * derive again with its stored salt and count, and compare in constant time. The count for new
 * records is process-wide state set by setIterations(); each record carries its own count, so
 * changing it leaves older records readable.
 */
#include "shell/PasswordHash.h"

#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace k417 {

namespace {

constexpr char kScheme[] = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kHashBytes);
}

// Constant-time comparison of two digests.
bool sameDigest(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

struct Parts {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
    QByteArray foldSalt;
    QByteArray foldHash;
};

bool split(const QByteArray& record, Parts& p) {
    // "$ITER$SALT$HASH$FOLDSALT$FOLDHASH"; records of an earlier version share one salt
    // ("$ITER$SALT$HASH$FOLDHASH") and are still read.
    const QList<QByteArray> f = record.split('$');
    // f[0] is the text before the first "$", so a record must begin with the scheme name; 5 fields
    // is the shared-salt layout and 6 the current one.
    if ((f.size() != 5 && f.size() != 6) || f[0] != kScheme) {
        return false;
    }
    bool ok = false;
    p.iterations = f[1].toInt(&ok);
    p.salt = QByteArray::fromBase64(f[2]);
    p.hash = QByteArray::fromBase64(f[3]);
    // In a 5-field record the fold hash reuses the one salt; f.last() is the fold hash in both
    // layouts.
    p.foldSalt = f.size() == 6 ? QByteArray::fromBase64(f[4]) : p.salt;
    p.foldHash = QByteArray::fromBase64(f.last());
    // A part of the wrong decoded length, or a count that is not a positive integer, rejects the
    // record before derive() is ever called.
    return ok && p.iterations > 0 && p.salt.size() == kSaltBytes &&
           p.foldSalt.size() == kSaltBytes && p.hash.size() == kHashBytes &&
           p.foldHash.size() == kHashBytes;
}

int& currentIterations() {
    static int iterations = PasswordHash::kIterations;
    return iterations;
}

}  // namespace

void PasswordHash::setIterations(int iterations) {
    // A zero or negative count falls back to kIterations.
    currentIterations() = iterations > 0 ? iterations : kIterations;
}

QByteArray PasswordHash::make(const QString& password) {
    const int iterations = currentIterations();
    auto newSalt = [] {
        QByteArray salt(kSaltBytes, '\0');
        // The 16 salt bytes are filled as four 32-bit words from the system generator.
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                              kSaltBytes / 4);
        return salt;
    };
    // Each hash has its own salt: with one salt, a password without capitals would give two
    // equal hashes and tell a reader of the file so.
    const QByteArray salt = newSalt();
    const QByteArray foldSalt = newSalt();
    return QByteArray(kScheme) + "$" + QByteArray::number(iterations) + "$" + salt.toBase64() +
           "$" + derive(password, salt, iterations).toBase64() + "$" + foldSalt.toBase64() + "$" +
           derive(password.toCaseFolded(), foldSalt, iterations).toBase64();
}

bool PasswordHash::isHash(const QByteArray& record) {
    Parts p;
    return split(record, p);
}

bool PasswordHash::verify(const QByteArray& record, const QString& password) {
    Parts p;
    return split(record, p) && sameDigest(derive(password, p.salt, p.iterations), p.hash);
}

bool PasswordHash::verifyIgnoringCase(const QByteArray& record, const QString& password) {
    Parts p;
    return split(record, p) &&
           sameDigest(derive(password.toCaseFolded(), p.foldSalt, p.iterations), p.foldHash);
}

}  // namespace k417
