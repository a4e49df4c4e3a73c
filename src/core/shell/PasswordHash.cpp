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
    QByteArray foldHash;
};

bool split(const QByteArray& record, Parts& p) {
    const QList<QByteArray> f = record.split('$');
    if (f.size() != 5 || f[0] != kScheme) {
        return false;
    }
    bool ok = false;
    p.iterations = f[1].toInt(&ok);
    p.salt = QByteArray::fromBase64(f[2]);
    p.hash = QByteArray::fromBase64(f[3]);
    p.foldHash = QByteArray::fromBase64(f[4]);
    return ok && p.iterations > 0 && p.salt.size() == kSaltBytes && p.hash.size() == kHashBytes &&
           p.foldHash.size() == kHashBytes;
}

int& currentIterations() {
    static int iterations = PasswordHash::kIterations;
    return iterations;
}

}  // namespace

void PasswordHash::setIterations(int iterations) {
    currentIterations() = iterations > 0 ? iterations : kIterations;
}

QByteArray PasswordHash::make(const QString& password) {
    const int iterations = currentIterations();
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return QByteArray(kScheme) + "$" + QByteArray::number(iterations) + "$" + salt.toBase64() +
           "$" + derive(password, salt, iterations).toBase64() + "$" +
           derive(password.toCaseFolded(), salt, iterations).toBase64();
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
           sameDigest(derive(password.toCaseFolded(), p.salt, p.iterations), p.foldHash);
}

}  // namespace k417
