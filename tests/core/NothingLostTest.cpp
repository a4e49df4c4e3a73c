// What reading and writing files must never do: hold a line or a heading without bound,
// take a short read for the end, write over another run's file, or leave part of a write
// where a whole file was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "TestFiles.h"
#include "WriteLimit.h"
#include "archive/ArchiveCheck.h"
#include "archive/CLSplik.h"
#include "archive/CrcText.h"
#include "archive/FileKindProbe.h"
#include "archive/LineReader.h"
#include "archive/LogEntries.h"
#include "archive/SoundRecords.h"
#include "reports/CsvExport.h"
#include "selection/CLSplik_dolacz.h"
#include "selection/Combiner.h"
#include "selection/DateSelection.h"
#include "selection/OldestNewest.h"
#include "selection/SelectionSource.h"
#include "selection/TimeSort.h"
#include "shell/AsideFile.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::TestFiles;
using k417::test::WriteLimit;

namespace {

// Everything in the folder but the given names: what a run left behind.
QStringList leftovers(const QString& folder, const QStringList& expected) {
    QStringList out;
    // Hidden entries and folders are listed too, so a dot-named work file or a work folder left by
    // a run is caught; only . and .. are left out.
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!expected.contains(name)) {
            out << name;
        }
    }
    return out;
}

// Opens the path as the given kind and marks the test failed, without stopping it, when the
// probe's code is not 0; the file pointer comes back either way.
std::unique_ptr<ArchiveFile> open(FileKind kind, const QString& path) {
    int code = -1;
    auto file = FileKindProbe::open(kind, path, CodeAlphabet(), code);
    EXPECT_EQ(code, 0) << qPrintable(path);
    return file;
}

}  // namespace

TEST(LineReader, AnOverLongLineIsCutAndSkippedNotHeld) {
    TestFiles files;
    // 5 << 20 is 5,242,880 bytes of x, so the middle line is longer than kMaxLine.
    const QByteArray big(5 << 20, 'x');
    QFile f(files.write("l.txt", "first\r\n" + big + "\r\nlast\r\n"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    LineReader in(f);
    QByteArray line;
    // The first line comes back with its CR LF kept.
    ASSERT_TRUE(in.readLine(line));
    EXPECT_EQ(line, "first\r\n");
    ASSERT_TRUE(in.readLine(line));
    // The long line still counts as one read, and overLong tells that it was cut.
    EXPECT_TRUE(in.overLong());
    // Only kMaxLine + 1 bytes of the 5 MB come back, one more than the limit.
    EXPECT_EQ(line.size(), LineReader::kMaxLine + 1);
    // 7 bytes of "first\r\n", 5,242,880 of x and 2 of CR LF make 5,242,889. The rest of the long
    // line was read past and dropped, not returned as further lines.
    EXPECT_EQ(in.pos(), 7 + big.size() + 2);  // past the whole line
    ASSERT_TRUE(in.readLine(line));
    // overLong holds for one line only, and the next short line clears it.
    EXPECT_FALSE(in.overLong());
    EXPECT_EQ(line, "last\r\n");
}

TEST(Headings, EndWhereTheirOwnCountSays) {
    TestFiles files;
    // A valid main archive of 3 records. Reading its heading with a probe gives dataStart, and the
    // bytes before it are the heading.
    const QByteArray valid = FixtureGenerator(TestFiles::spec(FileKind::Main, 3)).bytes();
    CLSplik probe(files.write("probe.txt", valid));
    ASSERT_EQ(probe.ReadHeading(), 0);
    const QByteArray heading = valid.left(int(probe.dataStart));
    // The channel table minus its first line: the channel lines alone, whose first one is copied
    // below.
    const QByteArray channels = probe.channelTable.mid(probe.channelTable.indexOf('\n') + 1);
    // The channel list's closing empty line taken out: records follow the channel lines.
    const int empty = heading.indexOf("\r\n\r\n") + 2;
    // indexOf finds the first CR of the CR LF CR LF pair, so empty is the start of the empty line.
    // left(empty) keeps the last channel line whole, and mid(empty + 2) skips the empty line.
    QByteArray noEmptyLine = heading.left(empty) + heading.mid(empty + 2);
    // 20000 more copies of the first channel line follow, so the channel list runs on far past any
    // heading's length, and the reader has to stop with code 4 rather than gather it all.
    for (int i = 0; i < 20000; ++i) {
        noEmptyLine += channels.left(channels.indexOf('\n') + 1);
    }
    // A heading line longer than any real one, inside the channel list.
    const QByteArray longLine = heading.left(empty) + QByteArray(100000, 'C') + "\r\n" +
                                heading.mid(empty) + valid.mid(int(probe.dataStart));
    // Each case gives the bytes and the code ReadHeading must return: 4 for both damaged headings
    // and 0 for the valid one.
    struct Case {
        const char* what;
        QByteArray bytes;
        int code;
    } cases[] = {
        {"no empty line after the channel list", noEmptyLine, 4},
        {"an over-long channel line", longLine, 4},
        {"the valid file", valid, 0},
    };
    for (const Case& c : cases) {
        // Each case writes over the same m.txt, so the attaching reader below opens the bytes of
        // this case.
        CLSplik f(files.write("m.txt", c.bytes));
        EXPECT_EQ(f.ReadHeading(), c.code) << c.what;
        // Never more than a real heading: 99 lines of the longest line.
        EXPECT_LT(f.heading.size() + f.channelTable.size(), 2 * 99 * 4097) << c.what;
        // The reader of a file to attach must reach the same code on the same bytes.
        CLSplik_dolacz attached(files.path("m.txt"));
        EXPECT_EQ(attached.ReadHeading(), c.code) << c.what;
    }
    // The logs' and the hourly archive's first part ends by line N too.
    for (const FileKind kind : {FileKind::Events, FileKind::Hourly}) {
        const QByteArray log = FixtureGenerator(TestFiles::spec(kind, 3)).bytes();
        // blank is the start of the empty line that ends the first part. 200 heading lines go in
        // before it, so the first part no longer ends where its count of lines says.
        const int blank = log.indexOf("\r\n\r\n") + 2;
        QByteArray endless = log.left(blank);
        for (int i = 0; i < 200; ++i) {
            endless += "a heading line\r\n";
        }
        int code = -1;
        // The returned file is dropped; only the code set through the last argument is checked.
        FileKindProbe::open(kind, files.write("l.txt", endless + log.mid(blank)), CodeAlphabet(),
                            code);
        EXPECT_EQ(code, 4) << int(kind);
    }
}

TEST(LogFiles, AnOverLongEntryIsAnInvalidRecordAndNeverHeldWhole) {
    TestFiles files;
    const QByteArray log = FixtureGenerator(TestFiles::spec(FileKind::Events, 4)).bytes();
    // A 3 MB line between the second and third entries.
    int at = 0;
    // Counting seven LFs from the start puts at just past the seventh line's end, where the long
    // line goes in.
    for (int i = 0; i < 7; ++i) {
        at = log.indexOf('\n', at) + 1;
    }
    const QString path =
        files.write("e.txt", log.left(at) + QByteArray(3 << 20, 'Z') + "\r\n" + log.mid(at));
    const auto file = open(FileKind::Events, path);
    // The list of entries still has 4, so the long line is not taken for an entry.
    EXPECT_EQ(LogEntries::read(path).size(), 4);
    Progress quiet;
    ArchiveCheck check;
    // The check reads past the long line: the 4 entries count as correct and the long line as 1
    // invalid record.
    ASSERT_EQ(check.run(*file, quiet), ArchiveCheck::Result::Completed);
    EXPECT_EQ(file->correctCount, 4);
    EXPECT_EQ(file->invalidCount, 1);
    // What the check keeps of the invalid record is bounded by kMaxLine + 3 bytes, not the 3 MB
    // written.
    EXPECT_LE(check.invalid.bytes().size(), LineReader::kMaxLine + 3);
    QString error;
    // With default options the invalid record gives no row.
    ASSERT_EQ(CsvExport::write(*file, {}, files.path("e.csv"), error, quiet),
              CsvExport::Result::Written);
    EXPECT_EQ(TestFiles::read(files.path("e.csv")).count("\r\n"), 5);  // header and 4 entries
}

TEST(CsvExport, EveryValueFieldThroughTheWriter) {
    TestFiles files;
    // Eight records, whose first value fields are overwritten below with one form each.
    const QString path = files.write("m.txt", TestFiles::spec(FileKind::Main, 8));
    QByteArray bytes = TestFiles::read(path);
    auto main = open(FileKind::Main, path);
    const auto& m = static_cast<const CLSplik&>(*main);
    // Each row holds the 6-byte field text, the number column it must give and the flag column. A
    // letter in place of the comma reads as the decimal point and comes out as the flag. A field
    // of dashes or stars has no number and comes out, whole or trimmed, as the flag.
    const struct {
        QByteArray field, number, flag;
    } values[] = {{" 50,00", "50.00", ""}, {"  83a5", "83.5", "a"},  {"------", "", "------"},
                  {"  **  ", "", "**"},    {"-12,50", "-12.50", ""}, {"---A--", "", "---A--"},
                  {"  -7,0", "-7.0", ""},  {"+1,500", "+1.500", ""}};
    for (int i = 0; i < 8; ++i) {
        // A prefix such as "24-01-01;00:00:00;0;H;" is 22 bytes, so byte 22 of record i is where
        // its first value field starts. Six bytes replace six, so every record keeps its length.
        bytes.replace(int(m.dataStart + i * m.recordLength + 22), 6, values[i].field);
    }
    files.write("m.txt", bytes);
    Progress quiet;
    QString error;
    CsvExport::Options first;
    // Only value 0 is exported.
    first.values = {0};
    ASSERT_EQ(CsvExport::write(*main, first, files.path("m.csv"), error, quiet),
              CsvExport::Result::Written);
    const QList<QByteArray> rows = TestFiles::read(files.path("m.csv")).split('\n');
    // 10 pieces: the header, 8 rows and the empty piece after the last LF.
    ASSERT_EQ(rows.size(), 10);
    for (int i = 0; i < 8; ++i) {
        // chopped(1) drops the CR. A row with one value has six columns, with its number at index
        // 3 and its flag at index 4.
        const QList<QByteArray> f = rows[i + 1].chopped(1).split(',');
        ASSERT_EQ(f.size(), 6) << rows[i + 1].constData();
        EXPECT_EQ(f[3], values[i].number) << values[i].field.constData();
        EXPECT_EQ(f[4], values[i].flag) << values[i].field.constData();
    }
}

TEST(CsvExport, ARowTakesTheRoomItsFieldsNeed) {
    // Thousands of channels whose fields all need quotes: each field takes more than twice
    // its size, so no room set aside from the record's length is enough. With 7000 channels
    // a row runs past such a room at the end of the writer's block (under the sanitizers,
    // whose blocks are small, at once).
    TestFiles files;
    const int channels = 7000;
    // Each record is the 22-byte time and status prefix, 7000 fields of six quote marks, a number
    // and a code word.
    QByteArray record = "24-01-01;00:00:00;0;H;";
    for (int k = 0; k < channels; ++k) {
        record += "\"\"\"\"\"\";";
    }
    record += "000001;ABCD\r\n";
    QByteArray records;
    for (int i = 0; i < 30; ++i) {
        records += record;
    }
    CLSplik file(files.write("m.txt", records));
    for (int k = 0; k < channels; ++k) {
        // Channel lines are built straight into the list with a quote in the name and a comma in
        // the description, so the header's fields need quoting too.
        file.channels.append(
            CLSplik::OPS_KAN::fromLine("S\"" + QByteArray::number(k) + ";a,b;u;0;1;k\r\n"));
    }
    // The layout is set by hand, because the file has records only and no heading to read.
    file.recordLength = record.size();
    file.recordCount = 30;
    Progress quiet;
    QString error;
    ASSERT_EQ(CsvExport::write(file, {}, files.path("m.csv"), error, quiet),
              CsvExport::Result::Written);
    const QList<QByteArray> rows = TestFiles::read(files.path("m.csv")).split('\n');
    // 32: the header, 30 rows and the empty piece after the last LF.
    ASSERT_EQ(rows.size(), 32);
    // Each value: an empty number and the marker quoted as its flag.
    EXPECT_EQ(rows[1].count(",,\"" + QByteArray(12, '"') + "\""), channels);
}

TEST(CsvExport, AValuePastTheRecordsLastFieldIsEmpty) {
    // One channel, a record no longer than its fields, and a value asked for that it lacks.
    TestFiles files;
    // One value field and a number, with no code word, so the record ends with its fields.
    const QByteArray record = "24-01-01;00:00:00;0;H; 50,00;000001\r\n";
    CLSplik file(files.write("m.txt", record));
    file.channels.append(CLSplik::OPS_KAN::fromLine("T1;Temperature;C;0;100;k\r\n"));
    file.recordLength = record.size();
    file.recordCount = 1;
    CsvExport::Options options;
    // Value 2 is asked for, though the record holds value 0 only.
    options.values = {0, 2};
    Progress quiet;
    QString error;
    ASSERT_EQ(CsvExport::write(file, options, files.path("m.csv"), error, quiet),
              CsvExport::Result::Written);
    const QList<QByteArray> rows = TestFiles::read(files.path("m.csv")).split('\n');
    ASSERT_EQ(rows.size(), 3);
    // Value 0 gives 50.00 and an empty flag; value 2 gives an empty number and an empty flag.
    EXPECT_EQ(rows[1], "2024-01-01T00:00:00,H,000001,50.00,,,,0\r");
}

TEST(ShortReads, AreNeverANormalEnd) {
    TestFiles files;
    const QString path = files.write("m.txt", TestFiles::spec(FileKind::Main, 5000));
    auto file = open(FileKind::Main, path);
    SelectionSource source;
    // The source is taken while the file is whole.
    SelectionSource::from(*file, source);
    // The file loses its second half after it was opened.
    ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2));
    Progress quiet;
    ArchiveCheck check;
    // Every reader finds fewer bytes than the opened file led it to expect, and reports that
    // rather than a normal end with fewer records.
    EXPECT_EQ(check.run(*file, quiet), ArchiveCheck::Result::Unreadable);
    const SelectionResult sorted = TimeSort::run(source, files.path("s.txt"), quiet);
    EXPECT_EQ(sorted.status, SelectionResult::Status::Unreadable);
    EXPECT_FALSE(sorted.error.isEmpty());
    EXPECT_EQ(OldestNewest::run(source, quiet).status, OldestNewest::Status::Unreadable);
    const SelectionResult dates = DateSelection::run(
        source, "24-01-01;00:00:00", "25-01-01;00:00:00", files.path("d.txt"), quiet);
    EXPECT_EQ(dates.status, SelectionResult::Status::Unreadable);
    QString error;
    EXPECT_EQ(CsvExport::write(*file, {}, files.path("e.csv"), error, quiet),
              CsvExport::Result::ReadFailed);
    // None of s.txt, d.txt or e.csv remains, nor any work file.
    EXPECT_EQ(leftovers(files.path(""), {"m.txt"}), QStringList());
}

TEST(ShortReads, AFileNotEvenlyLaidOutIsCorrupted) {
    // Two archives of different record lengths one after the other.
    TestFiles files;
    FixtureSpec wide = TestFiles::spec(FileKind::Main, 20);
    // A second archive with 9 channels follows the first.
    wide.channels = 9;
    const QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 20)).bytes() +
                             FixtureGenerator(wide).bytes();
    auto file = open(FileKind::Main, files.write("two.txt", bytes));
    SelectionSource source;
    SelectionSource::from(*file, source);
    Progress quiet;
    const SelectionResult dates = DateSelection::run(
        source, "24-01-01;00:00:00", "25-01-01;00:00:00", files.path("d.txt"), quiet);
    EXPECT_EQ(dates.status, SelectionResult::Status::Corrupted);
    // A corrupted read leaves no output file.
    EXPECT_FALSE(QFile::exists(files.path("d.txt")));
    ArchiveCheck check;
    EXPECT_EQ(check.run(*file, quiet), ArchiveCheck::Result::Corrupted);
}

TEST(AsideFile, EachWriterHasAFileOfItsOwn) {
    TestFiles files;
    const QString target = files.path("out.csv");
    AsideFile a(target);
    AsideFile b(target);
    ASSERT_TRUE(a.open());
    ASSERT_TRUE(b.open());
    EXPECT_NE(a.workPath(), b.workPath());
    ASSERT_TRUE(a.write("aaaa", 4));
    ASSERT_TRUE(b.write("bb", 2));
    // Each commit replaces the target with that writer's whole file, so the later one leaves "bb"
    // and nothing of "aaaa".
    ASSERT_TRUE(a.commit());
    EXPECT_EQ(TestFiles::read(target), "aaaa");
    ASSERT_TRUE(b.commit());
    EXPECT_EQ(TestFiles::read(target), "bb");
    // Both work files are gone after the commits.
    EXPECT_EQ(leftovers(files.path(""), {"out.csv"}), QStringList());
}

TEST(AsideFile, AFailedWriteOrCloseLeavesTheTargetAsItWas) {
    TestFiles files;
    const QString target = files.write("out.csv", "old");
    {
        AsideFile f(target);
        ASSERT_TRUE(f.open());
        // With the limit of 16 in force, writing 64 bytes fails.
        WriteLimit limit(16);
        EXPECT_FALSE(f.write(QByteArray(64, 'x').constData(), 64));
        EXPECT_EQ(f.errorString(), QString("File too large"));
    }
    {
        // A close that fails (the descriptor is gone under it) is no commit.
        AsideFile f(target);
        ASSERT_TRUE(f.open());
        ASSERT_TRUE(f.write("new", 3));
        ::close(f.device().handle());
        // The failing close makes commit fail and leave the target as it was.
        EXPECT_FALSE(f.commit());
        EXPECT_FALSE(f.errorString().isEmpty());
    }
    // Once both writers are gone, the target still holds "old" and no work file stays.
    EXPECT_EQ(TestFiles::read(target), "old");
    EXPECT_EQ(leftovers(files.path(""), {"out.csv"}), QStringList());
}

TEST(AsideFile, NeverReplacesWhatIsNotARegularFile) {
    TestFiles files;
    const QString fifo = files.path("pipe.csv");
    // A FIFO, a folder and a symlink to the FIFO, each with a name a CSV could have.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = files.path("folder.csv");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString link = files.path("link.csv");
    ASSERT_EQ(::symlink(QFile::encodeName(fifo).constData(), QFile::encodeName(link).constData()),
              0);
    // open refuses each of them with the same message.
    for (const QString& target : {fifo, folder, link}) {
        AsideFile f(target);
        EXPECT_FALSE(f.open()) << qPrintable(target);
        EXPECT_EQ(f.errorString(), QString("Not a regular file"));
    }
    struct stat st {};
    // stat follows the link and lstat does not, so these checks show the FIFO is still a FIFO and
    // the link still a link: nothing was put in their place.
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::lstat(QFile::encodeName(link).constData(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(leftovers(files.path(""), {"pipe.csv", "folder.csv", "link.csv"}), QStringList());
}

TEST(Combiner, TheAttachedFileIsNeverTheResult) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 30);
    const QString basicPath = files.write("basic.txt", spec);
    // The attached archive starts 86400 seconds, one day, after the basic one.
    spec.startSeconds += 86400;
    const QString attachedPath = files.write("attached.txt", spec);
    ASSERT_EQ(::symlink(QFile::encodeName(attachedPath).constData(),
                        QFile::encodeName(files.path("alias.txt")).constData()),
              0);
    CLSplik basic(basicPath);
    ASSERT_EQ(basic.ReadHeading(), 0);
    SelectionSource source;
    SelectionSource::from(basic, source);
    CLSplik_dolacz attached(attachedPath);
    ASSERT_EQ(attached.ReadHeading(), 0);
    Combiner combiner(source, attached, false, files.path(""));
    // The attached file is refused as a target whether it is named directly, through the symlink,
    // or with ./ in its path.
    for (const QString& t : {attachedPath, files.path("alias.txt"), files.path("./attached.txt")}) {
        EXPECT_FALSE(combiner.allowsTarget(t)) << qPrintable(t);
    }
    EXPECT_TRUE(combiner.allowsTarget(basicPath));
    const QByteArray before = TestFiles::read(attachedPath);
    Progress quiet;
    ASSERT_EQ(combiner.prepare(quiet), Combiner::Step::Done);
    // Saving onto the attached file fails and leaves its bytes as they were.
    EXPECT_FALSE(combiner.save(attachedPath, quiet));
    EXPECT_EQ(TestFiles::read(attachedPath), before);
    // Two combines in one folder at once: each has work files of its own.
    Combiner other(source, attached, true, files.path(""));
    ASSERT_EQ(other.prepare(quiet), Combiner::Step::Done);
    // Their work files lie in different folders.
    EXPECT_NE(QFileInfo(other.workFile(1)).path(), QFileInfo(combiner.workFile(1)).path());
    ASSERT_TRUE(combiner.save(basicPath, quiet));
    ASSERT_TRUE(other.save(files.path("all.txt"), quiet));
    EXPECT_EQ(leftovers(files.path(""), {"basic.txt", "attached.txt", "alias.txt", "all.txt"}),
              QStringList());
}

TEST(SoundRecords, OnlyRecordsOfTheLengthWithAGoodCodeWordAreKept) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 6);
    // Record 2 gets a bad code word.
    spec.badCrc = {2};
    const QByteArray bytes = FixtureGenerator(spec).bytes();
    CLSplik f(files.write("read.txt", bytes));
    ASSERT_EQ(f.ReadHeading(), 0);
    // One record cut short and one with a byte too many, among the good ones.
    QByteArray damaged = bytes.left(int(f.dataStart));
    for (qint64 i = 0; i < 6; ++i) {
        QByteArray rec = bytes.mid(int(f.dataStart + i * f.recordLength), int(f.recordLength));
        if (i == 3) {
            rec = rec.left(20) + "\r\n";
        } else if (i == 4) {
            rec.insert(25, 'X');
        }
        damaged += rec;
    }
    const QString path = files.write("damaged.txt", damaged);
    QFile out(files.path("kept.txt"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    const SoundRecords::Result r =
        SoundRecords::copy(path, f.dataStart, f.recordLength, f.crc1, f.letters, out);
    out.close();
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    // Records 0, 1 and 5 are kept. Record 2 is refused for its code word, and records 3 and 4 for
    // their lengths.
    EXPECT_EQ(r.kept, 3);
    EXPECT_EQ(r.refused, 3);
    // kept.txt reads as a whole archive whose records all check as correct.
    CLSplik kept(files.path("kept.txt"));
    ASSERT_EQ(kept.ReadHeading(), 0);
    Progress quiet;
    ArchiveCheck check;
    ASSERT_EQ(check.run(kept, quiet), ArchiveCheck::Result::Completed);
    EXPECT_EQ(kept.correctCount, 3);
    EXPECT_EQ(kept.invalidCount, 0);
}
