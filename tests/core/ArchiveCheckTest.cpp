/*
 * Tests ArchiveCheck, which goes through the records of an opened archive file and sorts them into
 * correct records, invalid records and breaks in numbering. Each test first builds a fixture file
 * through TestFiles and opens it with one of the archive classes. It reads the heading, or the
 * last set, before calling run, because run is only called on a file already read this way. It
 * then checks the counts run leaves on the file, what was reported to the progress object and the
 * record lists the check keeps. Later tests save those lists as new archives and check them again.
 * They also require that a save onto the file being checked is refused, however its path is
 * spelled.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "TestFiles.h"
#include "archive/ArchiveCheck.h"
#include "archive/CLSplik.h"
#include "archive/CLSplikczynn.h"
#include "archive/CLSpliksumsred.h"
#include "archive/CLSplikzdarz.h"
#include "archive/CheckTexts.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::TestFiles;

namespace {

// Remembers the last range, value, status and tone that run reported, and counts pump calls, so
// tests can assert on them after run returns.
class RecordingProgress : public Progress {
  public:
    void setRange(qint64 m) override { maximum = m; }
    void setValue(qint64 v) override { value = v; }
    void setStatus(const QString& t, Tone tone) override {
        status = t;
        this->tone = tone;
    }
    void pump() override { ++pumps; }
    // -1 shows that setRange or setValue was never called.
    qint64 maximum = -1;
    qint64 value = -1;
    QString status;
    Tone tone = Tone::Idle;
    int pumps = 0;
};

// The result of run together with the three tallies read from the ArchiveCheck, so one helper call
// returns everything a table case compares.
struct Checked {
    ArchiveCheck::Result result;
    qint64 correct;
    qint64 invalid;
    qint64 gaps;
};

// Opens a main archive at path and expects its heading to read with code 0, then runs a check.
// Passing keep lets the caller inspect the kept lists afterwards. Otherwise a local check is used
// and dropped when the helper returns.
Checked checkMain(const QString& path, ArchiveCheck* keep = nullptr) {
    CLSplik f(path);
    EXPECT_EQ(f.ReadHeading(), 0);
    ArchiveCheck local;
    ArchiveCheck& check = keep ? *keep : local;
    RecordingProgress progress;
    const auto r = check.run(f, progress);
    return {r, check.correct.count(), check.invalid.count(), check.gapCount};
}

// Takes the six characters that begin twelve bytes before the end of each line longer than 12
// bytes. The tests compare these with record numbers such as "000010". Shorter pieces, including
// the empty one after a final newline, are skipped.
QList<QByteArray> recordNumbers(const QByteArray& list) {
    QList<QByteArray> out;
    for (const QByteArray& r : list.split('\n')) {
        if (r.size() > 12) {
            out.append(r.mid(r.size() - 12, 6));
        }
    }
    return out;
}

}  // namespace

TEST(ArchiveCheck, StoresItsResultsInTheFile) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 10000);  // several read blocks
    // Indices are zero-based: 9999 is the last of 10000 records. These two records get wrong check
    // words, so 9998 records are correct and 2 are invalid.
    spec.badCrc = {3, 9999};
    spec.gapAfter = {5000};
    CLSplik f(files.write("a.txt", spec));
    ASSERT_EQ(f.ReadHeading(), 0);
    ArchiveCheck check;
    RecordingProgress progress;
    ASSERT_EQ(check.run(f, progress), ArchiveCheck::Result::Completed);
    // A completed run stores its results on the file object: both checked flags and the three
    // counts.
    EXPECT_TRUE(f.encryptionChecked);
    EXPECT_TRUE(f.continuityChecked);
    EXPECT_EQ(f.correctCount, 9998);
    EXPECT_EQ(f.invalidCount, 2);
    EXPECT_EQ(f.gapCount, 1);
    // For a main file the progress range and final value count records, here 10000. The events
    // test later expects file bytes instead.
    EXPECT_EQ(progress.maximum, 10000);
    EXPECT_EQ(progress.value, 10000);
    EXPECT_GT(progress.pumps, 0);
    EXPECT_EQ(progress.status, "Check for archive correctness is complete.");
    EXPECT_EQ(progress.tone, Progress::Tone::Done);
}

// firstSequence is the number of the first record, gapAfter lists the indices after which one
// number is skipped, and gaps is the expected number of breaks. Record numbers have six digits, so
// 999998, 999999, 000000, 000001 is one unbroken run.
TEST(ArchiveCheck, ContinuityRules) {
    TestFiles files;
    struct Case {
        const char* what;
        qint64 first;
        qint64 records;
        QList<qint64> gapAfter;
        qint64 gaps;
    } cases[] = {
        {"999998..000001 wraps", 999998, 4, {}, 0},
        {"000010, 000012, 000013", 10, 3, {0}, 1},
        {"two breaks", 1, 10, {2, 6}, 2},
        {"no records", 1, 0, {}, 0},
        {"one record", 1, 1, {}, 0},
    };
    for (const Case& c : cases) {
        FixtureSpec spec = TestFiles::spec(FileKind::Main, c.records);
        spec.firstSequence = c.first;
        spec.gapAfter = c.gapAfter;
        ArchiveCheck check;
        const Checked r = checkMain(files.write("a.txt", spec), &check);
        EXPECT_EQ(r.result, ArchiveCheck::Result::Completed) << c.what;
        EXPECT_EQ(r.gaps, c.gaps) << c.what;
        EXPECT_EQ(r.correct, c.records) << c.what;
        // Each break puts two records in the gaps list, the one before it and the one after it.
        // The 000010/000012 case below shows both.
        EXPECT_EQ(check.gaps.count(), 2 * c.gaps) << c.what;
    }
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 3);
    spec.firstSequence = 10;
    spec.gapAfter = {0};
    ArchiveCheck check;
    checkMain(files.write("b.txt", spec), &check);
    EXPECT_EQ(recordNumbers(check.gaps.bytes()), (QList<QByteArray>{"000010", "000012"}));
}

// A continuously written archive wraps around: records 500..999 come first, then 1..499. The
// single break, 999 followed by 1, must count once, giving 999 correct records and gapCount 1.
TEST(ArchiveCheck, ContinuousModeWrapIsOneBreak) {
    TestFiles files;
    FixtureSpec newer = TestFiles::spec(FileKind::Main, 500);
    newer.firstSequence = 500;
    FixtureSpec older = TestFiles::spec(FileKind::Main, 499);
    older.firstSequence = 1;
    const QByteArray a = FixtureGenerator(newer).bytes();
    const QByteArray b = FixtureGenerator(older).bytes();
    // Reading a's heading gives dataStart, which is then used to cut the heading off b so that
    // only b's records are appended.
    CLSplik head(files.write("h.txt", a));
    ASSERT_EQ(head.ReadHeading(), 0);
    const Checked r = checkMain(files.write("wrap.txt", a + b.mid(head.dataStart)));
    EXPECT_EQ(r.correct, 999);
    EXPECT_EQ(r.gaps, 1);
}

TEST(ArchiveCheck, AnEditedValueMakesOnlyThatRecordInvalid) {
    TestFiles files;
    QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 5)).bytes();
    CLSplik head(files.write("h.txt", bytes));
    ASSERT_EQ(head.ReadHeading(), 0);
    const qint64 at = head.dataStart + 2 * head.recordLength + 24;  // a digit of record 2
    // Swapping '1' and '2' always changes the byte, whatever digit was there, so only that
    // record's check word fails.
    bytes[at] = bytes[at] == '1' ? '2' : '1';
    ArchiveCheck check;
    const Checked r = checkMain(files.write("edited.txt", bytes), &check);
    EXPECT_EQ(r.correct, 4);
    EXPECT_EQ(r.invalid, 1);
    EXPECT_EQ(r.gaps, 0);
    EXPECT_EQ(recordNumbers(check.invalid.bytes()), QList<QByteArray>{"000003"});
}

// badSequenceAt makes record index 4 carry a number run cannot read. run returns Corrupted and
// stores nothing: both flags stay false, correctCount stays 0 and progress value stays 0.
TEST(ArchiveCheck, ANonNumericRecordNumberStopsWithNothingStored) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 6);
    spec.badSequenceAt = 4;
    CLSplik f(files.write("bad.txt", spec));
    ASSERT_EQ(f.ReadHeading(), 0);
    ArchiveCheck check;
    RecordingProgress progress;
    EXPECT_EQ(check.run(f, progress), ArchiveCheck::Result::Corrupted);
    EXPECT_FALSE(f.encryptionChecked);
    EXPECT_FALSE(f.continuityChecked);
    EXPECT_EQ(f.correctCount, 0);
    EXPECT_EQ(progress.value, 0);
    EXPECT_EQ(progress.status, "Check stopped. File contain corrupted records.");
    EXPECT_EQ(progress.tone, Progress::Tone::Failed);
    EXPECT_EQ(CheckTexts::stopMessage(FileKind::Main, f.name),
              "Selected data file:\nbad.txt\ncontains corrupted data records.");
}

TEST(ArchiveCheck, SavedListsAreArchivesWithTheSourceHeading) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 20);
    spec.badCrc = {4, 7};
    spec.gapAfter = {10};
    spec.status = {{2, 'C'}, {3, 'E'}};
    spec.noValue = {{5, 1}};
    const QString source = files.write("src.txt", spec);
    CLSplik f(source);
    ASSERT_EQ(f.ReadHeading(), 0);
    ArchiveCheck check;
    RecordingProgress progress;
    ASSERT_EQ(check.run(f, progress), ArchiveCheck::Result::Completed);

    const QString good = files.path("good.txt");
    ASSERT_EQ(check.correct.save(f.heading, good, f.path), RecordList::SaveResult::Saved);
    const QByteArray saved = TestFiles::read(good);
    EXPECT_EQ(saved.left(f.dataStart), f.heading);
    // 20 records minus the 2 invalid ones leaves 18 records after the copied heading.
    EXPECT_EQ(saved.size(), f.dataStart + 18 * f.recordLength);
    const Checked again = checkMain(good);
    EXPECT_EQ(again.correct, 18);
    EXPECT_EQ(again.invalid, 0);
    EXPECT_EQ(again.gaps, 3);  // the removed records and the original break

    const QString bad = files.path("bad.txt");
    ASSERT_EQ(check.invalid.save(f.heading, bad, f.path), RecordList::SaveResult::Saved);
    EXPECT_EQ(checkMain(bad).invalid, 2);

    const QString gaps = files.path("gaps.txt");
    ASSERT_EQ(check.gaps.save(f.heading, gaps, f.path), RecordList::SaveResult::Saved);
    // The break after index 10 lies between records 000011 and 000013, so those two are the ones
    // saved.
    EXPECT_EQ(recordNumbers(TestFiles::read(gaps).mid(f.dataStart)),
              (QList<QByteArray>{"000011", "000013"}));
}

// Every path that reaches the checked file must be refused: the plain path, "/./", a doubled
// slash, a detour through the parent directory, a symbolic link and a hard link. The source must
// stay byte for byte unchanged. A copy is a separate file and may be written.
TEST(ArchiveCheck, RefusesToSaveOverTheFileBeingChecked) {
    TestFiles files;
    const QString source = files.write("src.txt", TestFiles::spec(FileKind::Main, 3));
    const QByteArray before = TestFiles::read(source);
    CLSplik f(source);
    ASSERT_EQ(f.ReadHeading(), 0);
    ArchiveCheck check;
    RecordingProgress progress;
    ASSERT_EQ(check.run(f, progress), ArchiveCheck::Result::Completed);

    const QString dir = QFileInfo(source).absolutePath();
    ASSERT_TRUE(QFile::link(source, files.path("link.txt")));
    ASSERT_TRUE(QFile::copy(source, files.path("copy.txt")));
    // POSIX link makes a hard link: a second name for the same file, which comparing cleaned-up
    // path text alone cannot detect.
    ASSERT_EQ(::link(QFile::encodeName(source).constData(),
                     QFile::encodeName(files.path("hard.txt")).constData()),
              0);
    const QString spellings[] = {source,
                                 dir + "/./src.txt",
                                 dir + "//src.txt",
                                 dir + "/../" + QDir(dir).dirName() + "/src.txt",
                                 files.path("link.txt"),
                                 files.path("hard.txt")};
    for (const QString& target : spellings) {
        EXPECT_EQ(check.correct.save(f.heading, target, f.path), RecordList::SaveResult::Refused)
            << qPrintable(target);
    }
    EXPECT_EQ(TestFiles::read(source), before);
    EXPECT_EQ(check.correct.save(f.heading, files.path("copy.txt"), f.path),
              RecordList::SaveResult::Saved);
    EXPECT_EQ(CheckTexts::refusalMessage("src.txt"),
              "Data cannot be written to file:\nsrc.txt\nbecause this is file, from which\n"
              "data were downloaded.");
    // A directory that does not exist gives Failed, not Refused.
    EXPECT_EQ(check.correct.save(f.heading, files.path("no/such/dir/x.txt"), f.path),
              RecordList::SaveResult::Failed);
}

TEST(ArchiveCheck, HourlyChecksTheCurrentSetOnly) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Hourly, 4);
    spec.sets = 2;
    spec.badCrc = {1};  // in the first set
    CLSpliksumsred f(files.write("h.txt", spec));
    // ReadLastSet places the file on its last set. run checks only that set, so the bad record in
    // the first set is not counted.
    ASSERT_EQ(f.ReadLastSet(), 0);
    ArchiveCheck check;
    RecordingProgress progress;
    ASSERT_EQ(check.run(f, progress), ArchiveCheck::Result::Completed);
    EXPECT_EQ(f.correctCount, 4);
    EXPECT_EQ(f.invalidCount, 0);
    EXPECT_EQ(progress.status, "Check for data correctness is complete.");

    // ReadHeading at the first set's offset moves to that set. The same check and progress objects
    // are then reused for a second run.
    ASSERT_EQ(f.ReadHeading(f.segmentOffsets[0]), 0);
    ASSERT_EQ(check.run(f, progress), ArchiveCheck::Result::Completed);
    EXPECT_EQ(f.correctCount, 3);
    EXPECT_EQ(f.invalidCount, 1);
    const QString saved = files.path("good.txt");
    ASSERT_EQ(check.correct.save(f.heading, saved, f.path), RecordList::SaveResult::Saved);
    CLSpliksumsred copy(saved);
    ASSERT_EQ(copy.ReadLastSet(), 0);
    EXPECT_EQ(copy.recordCount, 3);
}

TEST(ArchiveCheck, LogsCheckEveryLineFromLineSix) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Events, 8);
    spec.badCrc = {2};
    spec.gapAfter = {5};
    CLSplikzdarz e(files.write("e.txt", spec));
    ASSERT_EQ(e.ReadHeading(), 0);
    ArchiveCheck check;
    RecordingProgress progress;
    ASSERT_EQ(check.run(e, progress), ArchiveCheck::Result::Completed);
    EXPECT_EQ(e.correctCount, 7);
    EXPECT_EQ(e.invalidCount, 1);
    EXPECT_EQ(e.gapCount, 1);
    // For an events file the progress range and value are the file size in bytes, not a record
    // count.
    EXPECT_EQ(progress.maximum, e.fileSize);
    EXPECT_EQ(progress.value, e.fileSize);
    EXPECT_EQ(progress.status, "Check for events correctness is complete.");

    FixtureSpec authSpec = TestFiles::spec(FileKind::Auth, 3);
    authSpec.badSequenceAt = 1;
    CLSplikczynn a(files.write("a.txt", authSpec));
    ASSERT_EQ(a.ReadHeading(), 0);
    EXPECT_EQ(check.run(a, progress), ArchiveCheck::Result::Corrupted);
    EXPECT_FALSE(a.encryptionChecked);

    // An auth file with no records still completes and sets encryptionChecked, with all three
    // counts at zero.
    CLSplikczynn empty(files.write("n.txt", TestFiles::spec(FileKind::Auth, 0)));
    ASSERT_EQ(empty.ReadHeading(), 0);
    ASSERT_EQ(check.run(empty, progress), ArchiveCheck::Result::Completed);
    EXPECT_EQ(empty.correctCount + empty.invalidCount + empty.gapCount, 0);
    EXPECT_TRUE(empty.encryptionChecked);
}
