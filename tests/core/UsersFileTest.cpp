/*
 * Tests password hashing and the scrambled users file. Each test holds a FastHashes for its whole
 * scope, so hashing is cheap while it runs. The users file keeps entries as name and hash, each
 * closed by '@'. It is stored scrambled, and UsersFile::unscramble shows the plain form. Reading a
 * file that holds readable passwords hashes them and writes the file back.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "shell/PasswordHash.h"
#include "shell/ProgramFolder.h"
#include "shell/UsersFile.h"

using namespace k417;
using k417::test::TestFiles;

namespace {

// Lowers the hash iterations while the object lives, and the destructor restores kIterations so
// later tests hash at the normal count.
struct FastHashes {
    FastHashes() { PasswordHash::setIterations(1000); }
    ~FastHashes() { PasswordHash::setIterations(PasswordHash::kIterations); }
};

}  // namespace

TEST(PasswordHash, KeepsNoPasswordAndComparesWithAndWithoutCase) {
    FastHashes fast;
    const QByteArray a = PasswordHash::make("Secret1");
    EXPECT_TRUE(PasswordHash::isHash(a));
    EXPECT_FALSE(a.contains("Secret1"));
    EXPECT_FALSE(a.contains('@'));
    EXPECT_NE(a, PasswordHash::make("Secret1"));  // salted
    EXPECT_TRUE(PasswordHash::verify(a, "Secret1"));
    EXPECT_FALSE(PasswordHash::verify(a, "secret1"));
    EXPECT_TRUE(PasswordHash::verifyIgnoringCase(a, "sECRET1"));
    EXPECT_FALSE(PasswordHash::verifyIgnoringCase(a, "Secret2"));
    // A readable string is not a hash, so verify refuses it even when the two are equal.
    EXPECT_FALSE(PasswordHash::verify("plain", "plain"));
}

TEST(UsersFile, CreatesTheAdministratorAndReadsEntriesInOrder) {
    FastHashes fast;
    TestFiles files;
    ProgramFolder::set(files.path(""));
    UsersFile users(files.path("K417-RP.dat"));
    EXPECT_FALSE(users.exists());
    ASSERT_TRUE(users.createDefault());
    QStringList names;
    QList<QByteArray> secrets;
    ASSERT_TRUE(users.read(names, secrets));
    EXPECT_EQ(names, QStringList{"ADMIN"});
    EXPECT_TRUE(PasswordHash::verify(secrets[0], "qwerty"));

    // A name outside ASCII checks that write and read keep UTF-8 names intact.
    names << QString::fromUtf8("Żaneta");
    secrets << PasswordHash::make("x");
    ASSERT_TRUE(users.write(names, secrets));
    const QByteArray stored = TestFiles::read(users.defaultPath());
    EXPECT_FALSE(stored.contains("ADMIN"));  // the stored form is shifted
    EXPECT_TRUE(UsersFile::unscramble(stored).startsWith("ADMIN@pbkdf2-sha256$"));
    EXPECT_TRUE(UsersFile::unscramble(stored).endsWith("@"));
    QStringList again;
    ASSERT_TRUE(users.read(again, secrets));
    EXPECT_EQ(again, names);
}

TEST(UsersFile, ReadablePasswordsAreHashedAndIncompleteEntriesLeftOut) {
    FastHashes fast;
    TestFiles files;
    // EWA's password "x" has no closing '@', so that entry is incomplete and must be dropped.
    const QString path = files.write("u.dat", UsersFile::scramble("ADMIN@abcdef@JAN@Pass@EWA@x"));
    UsersFile users(path);
    QStringList names;
    QList<QByteArray> secrets;
    ASSERT_TRUE(users.read(names, secrets));
    EXPECT_EQ(names, (QStringList{"ADMIN", "JAN"}));
    EXPECT_TRUE(PasswordHash::verify(secrets[1], "Pass"));
    // Reading rewrote the file with hashes: two entries of a name and a hash each, every part
    // closed by '@', four in all.
    const QByteArray plain = UsersFile::unscramble(TestFiles::read(path));
    EXPECT_FALSE(plain.contains("abcdef"));
    EXPECT_FALSE(plain.contains("Pass@"));
    EXPECT_EQ(plain.count('@'), 4);
}
