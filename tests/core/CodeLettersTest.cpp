// The device's code letters: the setting, and learning them from genuine files.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "archive/CodeLetters.h"
#include "archive/CrcText.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

using namespace k417;
using k417::test::TestFiles;

namespace {

const QByteArray kDevice = "QWERTYUIOPASDFGH";

// A file written as a device with other letters would write it.
QString deviceFile(const TestFiles& files, const QString& name, const FixtureSpec& spec) {
    CrcText::setAlphabet(kDevice);
    const QString path = files.write(name, spec);
    CrcText::setAlphabet(kCodeLetters);
    return path;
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
        EXPECT_EQ(CrcText::validAlphabet(c.letters), c.valid) << c.letters.constData();
    }
    QString why;
    ASSERT_TRUE(CodeLetters::save(kDevice, &why)) << qPrintable(why);
    EXPECT_EQ(QByteArray(CrcText::alphabet(), 16), kDevice);
    EXPECT_EQ(IniFile(ProgramFolder::configFile()).readString("Program", "CodeLetters", ""),
              QString(kDevice));
    CrcText::setAlphabet(kCodeLetters);
    EXPECT_TRUE(CodeLetters::load());
    EXPECT_EQ(QByteArray(CrcText::alphabet(), 16), kDevice);
    // An unusable stored value: the program's own letters, and the caller is told.
    {
        IniFile cfg(ProgramFolder::configFile());
        cfg.writeString("Program", "CodeLetters", "ABC");
        ASSERT_TRUE(cfg.save());
    }
    EXPECT_FALSE(CodeLetters::load());
    EXPECT_EQ(QByteArray(CrcText::alphabet(), 16), QByteArray(kCodeLetters));
    EXPECT_FALSE(CodeLetters::save("ABC", &why));
}
