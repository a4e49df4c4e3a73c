/*
 * Checks how hourly archives are read. Building a CLSpliksumsred scans the file for sets, each
 * beginning with the device word at a line start after CR LF, and records their byte offsets and
 * 1-based line numbers. ReadLastSet or ReadHeading(offset) then parses one set, filling its title,
 * blocks, record count, times and identification, and clearing earlier check results. Fixtures
 * come from TestFiles::spec, whose fields choose the record count, the number of sets, the
 * optional blocks, the empty line between sets and a numbered heading fault.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"

using namespace k417;
using k417::test::TestFiles;

TEST(HourlyArchive, OpensOnTheLastOfSeveralSets) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Hourly, 4);
    spec.sets = 3;
    const QString path = files.write("h.txt", spec);
    const QByteArray bytes = TestFiles::read(path);

    CLSpliksumsred f(path);
    ASSERT_EQ(f.segmentOffsets.size(), 3);
    EXPECT_EQ(f.segmentOffsets[0], 0);
    EXPECT_EQ(f.segmentLines[0], 1);
    for (int i = 1; i < 3; ++i) {
        const qint64 at = f.segmentOffsets[i];
        EXPECT_EQ(bytes.mid(at - 2, 6), "\r\nK417");
        EXPECT_EQ(f.segmentLines[i], bytes.left(at).count('\n') + 1);
    }
    // identified turns true only once a heading has been read.
    EXPECT_FALSE(f.identified);
    ASSERT_EQ(f.ReadLastSet(), 0);
    EXPECT_EQ(f.currentSetIndex(), 2);
    EXPECT_EQ(f.title, "Hourly archive\r\n");
    EXPECT_EQ(f.recordCount, 4);  // stops at the empty line before the next set
    EXPECT_EQ(f.firstTime, "24-01-01 08:00:00");
    EXPECT_EQ(f.lastTime, "24-01-01 11:00:00");
    ASSERT_EQ(f.totalisers.size(), 2);
    EXPECT_EQ(f.totalisers[1].symbol, "E2.Sum");
    EXPECT_EQ(f.totalisers[1].unit, "GJ");
    EXPECT_EQ(f.totalisers[1].extra, "Totaliser 2");
    ASSERT_EQ(f.averages.size(), 4);
    EXPECT_EQ(f.averages[3].symbol, "F1");
    EXPECT_EQ(f.averages[3].key, "AF1");
    // heading holds the raw bytes from the start of the set up to dataStart, where the first
    // record begins.
    EXPECT_EQ(f.heading, bytes.mid(f.currentSegment, f.dataStart - f.currentSegment));
    EXPECT_TRUE(f.identified);
    EXPECT_EQ(f.identification, "K417 v2.05, address: 03, Serial No.: 1234567");

    // Going back to set 0 moves currentSetIndex and the times with it: with four hourly records
    // per set, set 0 starts at 00:00 and set 2 at 08:00.
    ASSERT_EQ(f.ReadHeading(f.segmentOffsets[0]), 0);
    EXPECT_EQ(f.currentSetIndex(), 0);
    EXPECT_EQ(f.firstTime, "24-01-01 00:00:00");
}

TEST(HourlyArchive, BlocksAreOptional) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Hourly, 2);
    spec.totalisers = 0;  // A = 00
    CLSpliksumsred noTotalisers(files.write("a.txt", spec));
    ASSERT_EQ(noTotalisers.ReadLastSet(), 0);
    EXPECT_TRUE(noTotalisers.totalisers.isEmpty());
    EXPECT_TRUE(noTotalisers.totaliserTable.isEmpty());
    EXPECT_EQ(noTotalisers.averages.size(), 4);
    EXPECT_EQ(noTotalisers.recordCount, 2);

    spec.totalisers = 3;
    spec.channels = 0;  // B = 00
    CLSpliksumsred noAverages(files.write("b.txt", spec));
    ASSERT_EQ(noAverages.ReadLastSet(), 0);
    EXPECT_EQ(noAverages.totalisers.size(), 3);
    EXPECT_TRUE(noAverages.averages.isEmpty());
}

TEST(HourlyArchive, RecordsEndAtTheNextSetEvenWithoutAnEmptyLine) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Hourly, 5);
    spec.sets = 2;
    spec.emptyLineBetweenSets = false;
    CLSpliksumsred f(files.write("h.txt", spec));
    ASSERT_EQ(f.segmentOffsets.size(), 2);
    ASSERT_EQ(f.ReadHeading(f.segmentOffsets[0]), 0);
    EXPECT_EQ(f.recordCount, 5);
    // Records have a fixed length that includes the line end, so five of them reach exactly to the
    // next set's device word.
    EXPECT_EQ(f.dataStart + 5 * f.recordLength, f.segmentOffsets[1]);
}

TEST(HourlyArchive, FindsSetsNearTheEndAndAcrossScanBlocks) {
    TestFiles files;
    const QByteArray set = FixtureGenerator(TestFiles::spec(FileKind::Hourly, 1)).bytes();
    const QByteArray filler = "x\r\n";
    // 1048574, 1048576 and 1048577 put the second device word just before, at and just after the 1
    // MiB mark, where a scan in blocks must still find it whole.
    for (const qint64 wordAt : {qint64(1 << 20) - 2, qint64(1 << 20), qint64(1 << 20) + 1}) {
        // One line of filler so long that the second set's device word lands at wordAt.
        QByteArray bytes = set + "\r\n";
        // Minus 2 for the CR LF that ends the filler, so the next set begins exactly at wordAt: if
        // bytes is S long here, the filler is wordAt - S - 2 bytes.
        bytes += QByteArray(wordAt - bytes.size() - 2, 'y') + "\r\n";
        bytes += set;
        CLSpliksumsred f(files.write("h.txt", bytes));
        ASSERT_EQ(f.segmentOffsets.size(), 2) << wordAt;
        EXPECT_EQ(f.segmentOffsets[1], wordAt);
        EXPECT_EQ(f.segmentLines[1], bytes.left(wordAt).count('\n') + 1);
        EXPECT_EQ(f.ReadLastSet(), 0);
    }
    // A set within the last bytes of the file, with no records.
    QByteArray small = set + "\r\n" + set.left(set.indexOf("24-01-01"));
    CLSpliksumsred tail(files.write("t.txt", small));
    ASSERT_EQ(tail.segmentOffsets.size(), 2);
    EXPECT_EQ(tail.segmentOffsets[1], set.size() + 2);
    ASSERT_EQ(tail.ReadLastSet(), 0);
    EXPECT_EQ(tail.recordCount, 0);
    EXPECT_TRUE(tail.firstTime.isEmpty());
    // The device word only counts at a line start after CR LF.
    CLSpliksumsred none(files.write("n.txt", "xK417;a\r\nyK417\nK417;\r\n"));
    EXPECT_TRUE(none.segmentOffsets.isEmpty());
    EXPECT_EQ(none.ReadLastSet(), 1);
}

TEST(HourlyArchive, EveryHeadingFaultHasItsCode) {
    TestFiles files;
    for (int code = 1; code <= 9; ++code) {
        FixtureSpec spec = TestFiles::spec(FileKind::Hourly, 2);
        spec.headingFault = code;
        CLSpliksumsred f(files.write("f.txt", spec));
        // Each injected fault number from 1 to 9 comes back as the same return code, and a failed
        // heading leaves identified false.
        EXPECT_EQ(f.ReadLastSet(), code) << "fault " << code;
        EXPECT_FALSE(f.identified);
    }
    // An hourly archive opened as a main archive.
    CLSplik asMain(files.write("h.txt", TestFiles::spec(FileKind::Hourly, 2)));
    // A main-archive reader given an hourly file fails with code 3.
    EXPECT_EQ(asMain.ReadHeading(), 3);
}

// Fields set by a check are cleared when another set is read, so one set's results never carry
// over to another.
TEST(HourlyArchive, ReadingASetResetsTheCheckResults) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Hourly, 2);
    spec.sets = 2;
    CLSpliksumsred f(files.write("h.txt", spec));
    ASSERT_EQ(f.ReadLastSet(), 0);
    f.encryptionChecked = true;
    f.correctCount = 2;
    f.oldestDate = "2024-01-01";
    ASSERT_EQ(f.ReadHeading(f.segmentOffsets[0]), 0);
    EXPECT_FALSE(f.encryptionChecked);
    EXPECT_EQ(f.correctCount, 0);
    EXPECT_TRUE(f.oldestDate.isEmpty());
}
