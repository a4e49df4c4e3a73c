// The device's code letters: the setting, and learning them from genuine files.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "archive/ArchiveCheck.h"
#include "archive/CodeLetters.h"
#include "archive/FileKindProbe.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::TestFiles;

namespace {

const QByteArray kDevice = "QWERTYUIOPASDFGH";

// A file written as a device with other letters would write it.
QString deviceFile(const TestFiles& files, const QString& name, FixtureSpec spec) {
    spec.letters = kDevice;
    return files.write(name, spec);
}

}  // namespace

TEST(CodeLetters, LearnedFromRecordsAndEntries) {
    TestFiles files;
    const QString main = deviceFile(files, "m.txt", TestFiles::spec(FileKind::Main, 300));
    const QString events = deviceFile(files, "e.txt", TestFiles::spec(FileKind::Events, 40));
    CodeLetters::Learned learned = CodeLetters::learn({main, events});
    EXPECT_TRUE(learned.complete()) << qPrintable(learned.report());
    EXPECT_EQ(learned.letters, kDevice);
    EXPECT_EQ(learned.records, 340);
    // Two records cannot show every nibble.
    const QString few = deviceFile(files, "few.txt", TestFiles::spec(FileKind::Main, 2));
    learned = CodeLetters::learn({few});
    EXPECT_FALSE(learned.complete());
    EXPECT_FALSE(learned.missing.isEmpty());
    EXPECT_TRUE(learned.report().startsWith("Nibbles never seen: "));
    // A damaged record contradicts the others and is named.
    FixtureSpec damaged = TestFiles::spec(FileKind::Main, 300);
    damaged.badCrc = {150};  // the 151st record
    learned = CodeLetters::learn({deviceFile(files, "d.txt", damaged)});
    ASSERT_FALSE(learned.complete());
    EXPECT_EQ(learned.disagreements, QStringList{"d.txt: record 151"});
    // Files of two devices with different letters disagree.
    const QString ours = files.write("o.txt", TestFiles::spec(FileKind::Main, 300));
    EXPECT_FALSE(CodeLetters::learn({main, ours}).complete());
}

TEST(CodeLetters, TheSetting) {
    TestFiles files;
    ProgramFolder::set(files.path(""));
    const struct {
        QByteArray letters;
        bool valid;
    } cases[] = {{kDevice, true},
                 {"KXBMDRTFHNPLSVWZ", true},
                 {"QWERTYUIOPASDFG", false},
                 {"QWERTYUIOPASDFGQ", false},
                 {"QWERTYUIOPASDF;H", false},
                 {"QWERTYUIOPASDF H", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CodeAlphabet::valid(c.letters), c.valid) << c.letters.constData();
        EXPECT_EQ(CodeAlphabet::from(c.letters).has_value(), c.valid) << c.letters.constData();
    }
    // Nothing stored: the program's own.
    bool usable = false;
    EXPECT_EQ(CodeLetters::load(&usable).letters(), QByteArray(kCodeLetters));
    EXPECT_TRUE(usable);
    QString why;
    ASSERT_TRUE(CodeLetters::save(kDevice, &why)) << qPrintable(why);
    EXPECT_EQ(IniFile(ProgramFolder::configFile()).readString("Program", "CodeLetters", ""),
              QString(kDevice));
    EXPECT_EQ(CodeLetters::load(&usable).letters(), kDevice);
    EXPECT_TRUE(usable);
    // An unusable stored value: the program's own letters, and the caller is told.
    {
        IniFile cfg(ProgramFolder::configFile());
        cfg.writeString("Program", "CodeLetters", "ABC");
        ASSERT_TRUE(cfg.save());
    }
    EXPECT_EQ(CodeLetters::load(&usable).letters(), QByteArray(kCodeLetters));
    EXPECT_FALSE(usable);
    EXPECT_FALSE(CodeLetters::save("ABC", &why));
}

// Files opened with different letters in one run are each checked with their own: a
// device's file with its letters, the program's own file with the program's.
TEST(CodeLetters, EachFileIsCheckedWithTheLettersItWasOpenedWith) {
    TestFiles files;
    const CodeAlphabet device = *CodeAlphabet::from(kDevice);
    const QString theirs = deviceFile(files, "d.txt", TestFiles::spec(FileKind::Main, 50));
    const QString ours = files.write("o.txt", TestFiles::spec(FileKind::Main, 50));
    int code = -1;
    EXPECT_FALSE(FileKindProbe::open(FileKind::Main, theirs, CodeAlphabet(), code));
    EXPECT_EQ(code, 8);
    auto a = FileKindProbe::open(FileKind::Main, theirs, device, code);
    ASSERT_EQ(code, 0);
    auto b = FileKindProbe::open(FileKind::Main, ours, CodeAlphabet(), code);
    ASSERT_EQ(code, 0);
    Progress quiet;
    for (ArchiveFile* f : {a.get(), b.get(), a.get()}) {
        ArchiveCheck check;
        ASSERT_EQ(check.run(*f, quiet), ArchiveCheck::Result::Completed) << qPrintable(f->name);
        EXPECT_EQ(f->correctCount, 50) << qPrintable(f->name);
        EXPECT_EQ(f->invalidCount, 0) << qPrintable(f->name);
    }
}
