/*
 * Tests the configuration file reader and writer, and the recent-files list kept in it. IniFile
 * matches section and key names without regard to case and returns values exactly as stored. It
 * keeps lines it cannot parse and writes back with CR LF line ends and Windows-1250 text.
 * RecentFiles stores each user's list in K417-RP.cfg in the program folder.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/RecentFiles.h"

#include <QDir>

using namespace k417;
using k417::test::TestFiles;

TEST(IniFile, KeepsValuesRawAndNamesWithoutCase) {
    TestFiles files;
    // Line ends are mixed on purpose: the second section uses bare LF, yet save writes every line
    // with CR LF.
    const QString path = files.write("K417-RP.cfg",
                                     "[ADMIN 03]\r\n"
                                     "TCP/IP_adres=127.0.0.1\r\n"
                                     "Kanal_1=100;1;0,0;100,0\r\n"
                                     "Haslo=@abc\r\n"
                                     "\r\n"
                                     "[Jan 05]\n"
                                     "Port=COM2\n");
    IniFile ini(path);
    // Sections come back in file order with their case as written; the lookups below use other
    // cases.
    EXPECT_EQ(ini.readSections(), (QStringList{"ADMIN 03", "Jan 05"}));
    EXPECT_EQ(ini.readString("admin 03", "tcp/ip_ADRES", ""), "127.0.0.1");
    EXPECT_EQ(ini.readString("ADMIN 03", "Kanal_1", ""), "100;1;0,0;100,0");
    EXPECT_EQ(ini.readString("ADMIN 03", "Haslo", ""), "@abc");
    EXPECT_EQ(ini.readString("JAN 05", "Port", ""), "COM2");
    EXPECT_EQ(ini.readString("JAN 05", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.readSection("ADMIN 03"), (QStringList{"TCP/IP_adres", "Kanal_1", "Haslo"}));

    // Untouched, the file is written back as it was (with CR LF line ends).
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(TestFiles::read(path),
              "[ADMIN 03]\r\nTCP/IP_adres=127.0.0.1\r\nKanal_1=100;1;0,0;100,0\r\nHaslo=@abc\r\n"
              "\r\n[Jan 05]\r\nPort=COM2\r\n");
}

TEST(IniFile, WritesEraseSectionsAndKeepsWhatItDoesNotUnderstand) {
    TestFiles files;
    const QString path = files.write("a.ini",
                                     "; a comment\r\n"
                                     "[A 01]\r\n"
                                     "x=1\r\n"
                                     "garbage line\r\n"
                                     "\r\n"
                                     "[B 02]\r\n"
                                     "y=2\r\n"
                                     "[a 01]\r\n"
                                     "z=3\r\n");
    IniFile ini(path);
    // Writing through other-case names updates the existing x line in the first [A 01] and keeps
    // the key spelled as in the file. The new key w goes after the garbage line but before the
    // blank line that ends the section, and the new section C 03 goes at the end of the file.
    ini.writeString("a 01", "X", "10");
    ini.writeInteger("A 01", "w", 7);
    ini.writeString("C 03", "k", "v;w");
    // Erasing B 02 removes its header and y=2; the second [a 01] section is untouched by the
    // writes above.
    ini.eraseSection("B 02");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(TestFiles::read(path),
              "; a comment\r\n[A 01]\r\nx=10\r\ngarbage line\r\nw=7\r\n\r\n[a 01]\r\nz=3\r\n"
              "[C 03]\r\nk=v;w\r\n");
    IniFile again(path);
    EXPECT_EQ(again.readInteger("A 01", "W", 0), 7);
    again.eraseSection("A 01");  // every section of that name
    EXPECT_EQ(again.readSections(), QStringList{"C 03"});
    EXPECT_TRUE(again.sectionExists("c 03"));
    // Key names are matched without regard to case on delete too.
    again.deleteKey("C 03", "K");
    EXPECT_FALSE(again.valueExists("C 03", "k"));
}

TEST(IniFile, TextsAreWindows1250) {
    TestFiles files;
    const QString path = files.path("u.cfg");
    IniFile ini(path);
    ini.writeString(QString::fromUtf8("Łukasz 03"), "Nazwa", QString::fromUtf8("żółw °C"));
    ASSERT_TRUE(ini.save());
    // The literal is split after the \xB0 escape so that C is not read as one more hex digit of
    // it.
    EXPECT_EQ(TestFiles::read(path),
              "[\xA3ukasz 03]\r\nNazwa=\xBF\xF3\xB3w \xB0"
              "C\r\n");
    // A lower-case section name finds the one written with a capital, so case folding reaches
    // letters outside ASCII.
    EXPECT_EQ(IniFile(path).readString(QString::fromUtf8("łukasz 03"), "nazwa", ""),
              QString::fromUtf8("żółw °C"));
}

TEST(RecentFiles, AnyPathComesBackWholeAndNoSectionIsNamedAfterTheUser) {
    k417::test::TestFiles files;
    const QString kept = k417::ProgramFolder::path();
    // The program folder points at this test's temporary folder and is set back at the end.
    k417::ProgramFolder::set(files.path(""));
    const QString folder = files.path(QString::fromUtf8("Ørsted & Co; data=1 "));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString odd = folder + QString::fromUtf8("/Дані ;=&%.txt");
    k417::RecentFiles recent("AD");
    ASSERT_TRUE(recent.opened(k417::FileKind::Events, odd));
    ASSERT_TRUE(recent.opened(k417::FileKind::Main, files.path("m.txt")));
    const QList<k417::RecentFiles::Entry> list = k417::RecentFiles("AD").entries();
    ASSERT_EQ(list.size(), 2);
    // The file opened last comes first.
    EXPECT_EQ(list[0].path, files.path("m.txt"));
    EXPECT_EQ(list[1].path, odd);
    EXPECT_EQ(list[1].kind, k417::FileKind::Events);
    // folder() gives the folder that held the Events file opened above.
    EXPECT_EQ(k417::RecentFiles("AD").folder(k417::FileKind::Events, "."), folder);
    EXPECT_TRUE(k417::RecentFiles("ADMIN").entries().isEmpty());  // each user their own
    // Nothing that the transmission settings could take for a device section "AD NN".
    const QByteArray cfg = TestFiles::read(files.path("K417-RP.cfg"));
    EXPECT_FALSE(cfg.contains("[AD")) << cfg.constData();
    k417::ProgramFolder::set(kept);
}
