// Writes that fail are reported, never taken for done, and never destroy what was there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "QtPrinters.h"
#include "SampleSet.h"
#include "TestFiles.h"
#include "WriteLimit.h"
#include "archive/ArchiveCheck.h"
#include "archive/CLSplik.h"
#include "link/DeviceReadFile.h"
#include "link/ReadOutcome.h"
#include "selection/CLSplik_dolacz.h"
#include "selection/Combiner.h"
#include "selection/SelectionSource.h"
#include "shell/IniFile.h"
#include "shell/PasswordHash.h"
#include "shell/Progress.h"
#include "shell/UsersFile.h"

using namespace k417;
using k417::test::TestFiles;
using k417::test::WriteLimit;

TEST(IniFile, AFileThatCannotBeReadIsNeverReplaced) {
    TestFiles files;
    // A configuration that exists but cannot be read (here: a folder in its place).
    ASSERT_TRUE(QDir().mkpath(files.path("K417-RP.cfg")));
    IniFile ini(files.path("K417-RP.cfg"));
    EXPECT_FALSE(ini.loaded());
    ini.writeString("ADMIN 03", "USTodcz", "COM");
    QString why;
    EXPECT_FALSE(ini.save(&why));
    EXPECT_TRUE(why.startsWith("The file could not be read: ")) << qPrintable(why);
    EXPECT_TRUE(QFileInfo(files.path("K417-RP.cfg")).isDir());
}

TEST(IniFile, AFailedSaveSaysWhyAndKeepsTheOldFile) {
    TestFiles files;
    const QByteArray old = QByteArray("[ADMIN 03]\r\nUSTodcz=COM\r\n");
    const QString path = files.write("K417-RP.cfg", old);
    IniFile ini(path);
    for (int i = 0; i < 200; ++i) {
        ini.writeString("ADMIN 03", QString("P%1").arg(i), "1@255@");
    }
    QString why;
    {
        WriteLimit full(64);
        EXPECT_FALSE(ini.save(&why));
    }
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(TestFiles::read(path), old);
}

TEST(IniFile, KeysAndValuesThatWouldBreakTheFileAreRefused) {
    TestFiles files;
    IniFile ini(files.path("K417-RP.cfg"));
    for (const char* key : {"a\r\nb", "x=y", "[ADMIN 05]", " [x", ";note", "", "line\n"}) {
        EXPECT_FALSE(ini.writeString("ADMIN 03", QString::fromLatin1(key), "1@2@")) << key;
    }
    EXPECT_FALSE(ini.writeString("ADMIN 03", "P1", "1\r\n[Program]"));
    EXPECT_FALSE(ini.writeString("ADMIN]\r\n[X", "P1", "1"));
    EXPECT_TRUE(ini.writeString("ADMIN 03", "TCP/IP_adres", "10.0.0.1;x,@"));
    ASSERT_TRUE(ini.save());
    IniFile again(files.path("K417-RP.cfg"));
    EXPECT_EQ(again.readSections(), QStringList{"ADMIN 03"});
    EXPECT_EQ(again.readSection("ADMIN 03"), QStringList{"TCP/IP_adres"});
}

TEST(UsersFile, AFailedWriteIsReported) {
    TestFiles files;
    PasswordHash::setIterations(10);
    const UsersFile users(files.path("K417-RP.dat"));
    ASSERT_TRUE(users.write({"ADMIN"}, {PasswordHash::make("qwerty")}));
    const QByteArray before = TestFiles::read(files.path("K417-RP.dat"));
    QString why;
    {
        WriteLimit full(16);
        EXPECT_FALSE(users.write({"ADMIN", "Jan"},
                                 {PasswordHash::make("qwerty"), PasswordHash::make("jan")}, &why));
    }
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(TestFiles::read(files.path("K417-RP.dat")), before);
    PasswordHash::setIterations(0);
}

TEST(PasswordHash, EachHashHasItsOwnSalt) {
    PasswordHash::setIterations(10);
    const QList<QByteArray> parts = PasswordHash::make("lowercase").split('$');
    ASSERT_EQ(parts.size(), 6);
    EXPECT_NE(parts[2], parts[4]);  // salts
    EXPECT_NE(parts[3], parts[5]);  // a password without capitals: still two different hashes
    const QByteArray record = PasswordHash::make("Secret");
    EXPECT_TRUE(PasswordHash::verify(record, "Secret"));
    EXPECT_FALSE(PasswordHash::verify(record, "secret"));
    EXPECT_TRUE(PasswordHash::verifyIgnoringCase(record, "SECRET"));
    PasswordHash::setIterations(0);
}

TEST(Combiner, AFullDiskEndsTheFunctionWithTheWriteFailure) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 3000);
    const QString basicPath = files.write("basic.txt", spec);
    spec.startSeconds += 30 * 86400;
    const QString attachedPath = files.write("attached.txt", spec);
    CLSplik basic(basicPath);
    ASSERT_EQ(basic.ReadHeading(), 0);
    SelectionSource source;
    SelectionSource::from(basic, source);
    CLSplik_dolacz attached(attachedPath);
    ASSERT_EQ(attached.ReadHeading(), 0);
    const QString work = files.path("work");
    ASSERT_TRUE(QDir().mkpath(work));
    Progress p;
    // Room for the first work file, not for the records appended to it.
    const rlim_t room = rlim_t(QFileInfo(basicPath).size() + 4096);
    for (const bool all : {false, true}) {
        Combiner combiner(source, attached, all, work);
        Combiner::Step step;
        {
            WriteLimit full(room);
            step = combiner.prepare(p);
        }
        EXPECT_EQ(step, Combiner::Step::Failed);
        // The file the user works on and the system's reason, no work file's name.
        EXPECT_EQ(combiner.error(),
                  QString("Data cannot be written to file:\nbasic.txt\nFile too large"))
            << qPrintable(combiner.error());
        EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
    // An attached file that is gone by the time it is read: a read failure, not a write one.
    {
        const QString gone = files.write("gone.txt", TestFiles::read(attachedPath));
        CLSplik_dolacz vanishing(gone);
        ASSERT_EQ(vanishing.ReadHeading(), 0);
        ASSERT_TRUE(QFile::remove(gone));
        Combiner combiner(source, vanishing, true, work);
        EXPECT_EQ(combiner.prepare(p), Combiner::Step::Failed);
        EXPECT_EQ(combiner.error(),
                  "EMPTY or INVALID main archive file.\nChoose correct main "
                  "archive file to open.\ngone.txt");
        EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
    // The same files with room: combined.
    Combiner combiner(source, attached, false, work);
    ASSERT_EQ(combiner.prepare(p), Combiner::Step::Done);
    EXPECT_EQ(combiner.appended(), 3000);
    ASSERT_TRUE(combiner.save(files.path("out.txt"), p));
}

TEST(ArchiveCheck, SavesReadTheCheckedFileAndRefuseAChangedOne) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 50);
    spec.badCrc = {5, 6, 30};
    const QString path = files.write("m.txt", spec);
    CLSplik file(path);
    ASSERT_EQ(file.ReadHeading(), 0);
    ArchiveCheck check;
    Progress p;
    ASSERT_EQ(check.run(file, p), ArchiveCheck::Result::Completed);
    EXPECT_EQ(check.correct.count(), 47);
    EXPECT_EQ(check.invalid.count(), 3);
    // Correct and invalid records together are every record of the file, in file order.
    const QByteArray records = TestFiles::read(path).mid(file.dataStart);
    ASSERT_EQ(check.correct.save(file.heading, files.path("good.txt"), path),
              RecordList::SaveResult::Saved);
    ASSERT_EQ(check.invalid.save(file.heading, files.path("bad.txt"), path),
              RecordList::SaveResult::Saved);
    const QByteArray good = TestFiles::read(files.path("good.txt")).mid(file.heading.size());
    const QByteArray bad = TestFiles::read(files.path("bad.txt")).mid(file.heading.size());
    EXPECT_EQ(good.size() + bad.size(), records.size());
    EXPECT_TRUE(records.contains(bad.left(int(file.recordLength))));
    // The file changes after the check: its records are not what was checked.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(records.left(int(file.recordLength)));
    f.close();
    EXPECT_EQ(check.correct.save(file.heading, files.path("good2.txt"), path),
              RecordList::SaveResult::Changed);
    EXPECT_FALSE(QFile::exists(files.path("good2.txt")));
    // A write that fails leaves no half file and says so.
    CLSplik again(path);
    ASSERT_EQ(again.ReadHeading(), 0);
    ASSERT_EQ(check.run(again, p), ArchiveCheck::Result::Completed);
    QString why;
    {
        WriteLimit full(1024);
        EXPECT_EQ(check.correct.save(again.heading, files.path("good3.txt"), path, &why),
                  RecordList::SaveResult::Failed);
    }
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(QFile::exists(files.path("good3.txt")));
}

// The sample files: a write the disk stops is said with the file and the system's reason,
// leaves nothing half written (the next run writes it whole), and files there stay.
TEST(SampleSet, AStoppedWriteLeavesNoHalfSample) {
    TestFiles files;
    const QString folder = files.path("samples");
    QString error;
    {
        WriteLimit limit(200000);
        EXPECT_FALSE(SampleSet::write(folder, error));
    }
    EXPECT_TRUE(error.startsWith(QDir(folder).filePath(SampleSet::mainArchive()) + ": "))
        << error.toStdString();
    EXPECT_TRUE(error.endsWith("File too large")) << error.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
    ASSERT_TRUE(SampleSet::write(folder, error)) << error.toStdString();
    CLSplik main(QDir(folder).filePath(SampleSet::mainArchive()));
    EXPECT_EQ(main.ReadHeading(), 0);
    EXPECT_EQ(main.recordCount, 20000);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 5);
    // A file already there is kept as it is.
    QFile events(QDir(folder).filePath(SampleSet::eventLog()));
    ASSERT_TRUE(events.open(QIODevice::WriteOnly | QIODevice::Truncate));
    events.write("mine");
    events.close();
    ASSERT_TRUE(SampleSet::write(folder, error));
    EXPECT_EQ(TestFiles::read(events.fileName()), "mine");
}

TEST(DeviceReadFile, AReadThatCannotBePutInPlaceIsAFailedWriteNeverCompleted) {
    // The read ended well, but its file cannot take the target's place (a folder came there
    // meanwhile): the outcome becomes a failed write with the system's reason, for the panel
    // and the command line alike, and no part is left.
    for (const auto status : {ReadOutcome::Status::Completed, ReadOutcome::Status::Incomplete}) {
        TestFiles files;
        const QString target = files.path("read.txt");
        DeviceReadFile out(target);
        ASSERT_TRUE(out.open());
        ASSERT_EQ(out.device().write("heading\r\n"), 9);
        ASSERT_TRUE(QDir().mkdir(target));
        ReadOutcome outcome;
        outcome.status = status;
        out.finish(outcome);
        EXPECT_EQ(outcome.status, ReadOutcome::Status::WriteFailed);
        EXPECT_FALSE(outcome.error.isEmpty());
        EXPECT_TRUE(QFileInfo(target).isDir());
        EXPECT_FALSE(QFile::exists(DeviceReadFile::partPath(target)));
    }
}
