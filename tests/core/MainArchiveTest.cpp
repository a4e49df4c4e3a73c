/*
 * Tests CLSplik::ReadHeading on main archive files. The fixture generator writes a good archive or
 * one with a single planted fault, and each check must report its own code, with 0 meaning
 * accepted. The helpers split a generated archive into lines, change one byte in one line and
 * rejoin them. This shows which characters each of the two check codes, 8 and 9, protects.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "archive/CLSplik.h"
#include "archive/HeadingMessages.h"

using namespace k417;
using k417::test::TestFiles;

namespace {

// Each line keeps its '\n', and a last piece with no newline is kept too, so join() with no
// separator rebuilds the exact bytes.
QList<QByteArray> lines(const QByteArray& bytes) {
    QList<QByteArray> out;
    int from = 0;
    for (int lf; (lf = static_cast<int>(bytes.indexOf('\n', from))) >= 0; from = lf + 1) {
        out.append(bytes.mid(from, lf - from + 1));
    }
    if (from < bytes.size()) {
        out.append(bytes.mid(from));
    }
    return out;
}

// The generated main archive with one character of one line changed.
QByteArray withChange(int lineNo, int column, char c) {
    QList<QByteArray> l = lines(FixtureGenerator(TestFiles::spec(FileKind::Main, 3)).bytes());
    // lineNo counts from 1 and column from 0; withChange(8, 0, 'X') replaces the first character
    // of the first channel line.
    l[lineNo - 1][column] = c;
    return l.join();
}

// Each call builds a new reader for the path and returns its heading code.
int readHeading(const QString& path) {
    CLSplik f(path);
    return f.ReadHeading();
}

}  // namespace

// The prefix XYZ goes before the address in the format code, yet crc1 is still found 11 characters
// from the end. With three channels, the record length is 22 + 3 * 7 + 13 = 56, and the channel
// table has a header plus 3 lines, so 4 newlines.
TEST(MainArchive, ReadsAGoodHeading) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 5);
    spec.channels = 3;
    spec.address = "07";
    spec.serial = "99887";
    spec.formatPrefix = "XYZ";  // positions count from the end of the format code
    const QString path = files.write("a.txt", spec);
    const QByteArray bytes = TestFiles::read(path);

    CLSplik f(path);
    ASSERT_EQ(f.ReadHeading(), 0);
    EXPECT_EQ(f.name, "a.txt");
    EXPECT_EQ(f.fileSize, bytes.size());
    EXPECT_EQ(f.deviceName, "K417 v2.05");
    EXPECT_EQ(f.deviceAddress, "07");
    EXPECT_EQ(f.serialNumber, "99887");
    EXPECT_TRUE(f.formatCode.startsWith("XYZ07"));
    EXPECT_EQ(f.title, "Main archive\r\n");
    EXPECT_EQ(f.crc1, f.formatCode.mid(f.formatCode.size() - 11, 4));
    ASSERT_EQ(f.channels.size(), 3);
    EXPECT_EQ(f.channels[0].symbol, "T1");
    EXPECT_EQ(f.channels[0].caption, "Temperature 1");
    EXPECT_EQ(f.channels[0].unit,
              "\xB0"
              "C");
    EXPECT_EQ(f.channels[2].bar100, "300");
    EXPECT_EQ(f.channels[2].key, "Q1");
    EXPECT_TRUE(f.channelTable.startsWith("Symbol;Caption;Unit;Bar 0%;Bar 100%;Key\r\n"));
    EXPECT_EQ(f.channelTable.count('\n'), 4);
    EXPECT_EQ(f.heading, bytes.left(f.dataStart));
    EXPECT_TRUE(f.heading.endsWith("End of heading;\r\n"));
    EXPECT_EQ(f.recordLength, 22 + 3 * 7 + 13);
    EXPECT_EQ(f.recordCount, 5);
    EXPECT_TRUE(f.identified);
    EXPECT_EQ(f.identification, "K417 v2.05, address: 07, Serial No.: 99887");
    EXPECT_EQ(f.identificationText(), "K417 v2.05, address: 07, Serial No.: 99887");
    // Reading the heading alone leaves the encryption and continuity flags unset.
    EXPECT_FALSE(f.encryptionChecked);
    EXPECT_FALSE(f.continuityChecked);
}

TEST(MainArchive, EveryHeadingFaultHasItsCode) {
    TestFiles files;
    for (int code = 1; code <= 9; ++code) {
        FixtureSpec spec = TestFiles::spec(FileKind::Main, 3);
        spec.headingFault = code;
        EXPECT_EQ(readHeading(files.write("f.txt", spec)), code) << "fault " << code;
        EXPECT_FALSE(HeadingMessages::message(FileKind::Main, code).isEmpty());
    }
}

// Each case breaks one part of the first line, whose last field is the format code. The order of
// the checks decides the code: an empty file and a line with no end both give 1, and a line whose
// two code words are both wrong gives 8, not 9.
TEST(MainArchive, EdgesOfTheFirstLine) {
    TestFiles files;
    struct Case {
        const char* what;
        QByteArray bytes;
        int code;
    } cases[] = {
        {"empty file", "", 1},
        {"no line end at all", "K417;a;03;b;123;07200000AAAA105BBBB", 1},
        {"no semicolon", "K417 archive\r\nline\r\n", 2},
        {"format code too short for the kind digit", "K417;a;03;b;123;15\r\n", 3},
        {"N = 1 before any code word", "K417;a;03;b;123;07200000QQQQ101QQQQ\r\n", 5},
        {"N not a number", "K417;a;03;b;123;07200000QQQQ1x5QQQQ\r\n", 4},
        {"P not a number", "K417;a;03;b;123;x7200000QQQQ105QQQQ\r\n", 6},
        {"L-16 not 2", "K417;a;03;b;123;07300000QQQQ105QQQQ\r\n", 7},
        {"L-13 not 0", "K417;a;03;b;123;07200100QQQQ105QQQQ\r\n", 7},
        {"CRC1 checked before CRC2", "K417;a;03;b;123;07200000QQQQ105QQQQ\r\n", 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readHeading(files.write("f.txt", c.bytes)), c.code) << c.what;
    }
}

// In "T1;Temperature 1;\xB0C;0;100;T1\r\n", column 5 lies in the caption, 18 is the C of the unit
// and 22 is the 1 of 100. The size is 30, so last is 27, the key's final 1.
TEST(MainArchive, CodeWordsProtectWhatTheyShould) {
    TestFiles files;
    // Line 8 is the first channel line "T1;Temperature 1;..;T1".
    EXPECT_EQ(readHeading(files.write("a", withChange(8, 0, 'X'))), 8) << "symbol";
    EXPECT_EQ(readHeading(files.write("b", withChange(8, 5, 'X'))), 8) << "caption";
    EXPECT_EQ(readHeading(files.write("c", withChange(8, 18, 'X'))), 8) << "unit";
    const QByteArray channelLine =
        "T1;Temperature 1;\xB0"
        "C;0;100;T1\r\n";
    ASSERT_EQ(lines(FixtureGenerator(TestFiles::spec(FileKind::Main, 3)).bytes())[7], channelLine);
    const int last = static_cast<int>(channelLine.size()) - 3;
    EXPECT_EQ(readHeading(files.write("d", withChange(8, last, 'X'))), 8) << "key's end";
    EXPECT_EQ(readHeading(files.write("e", withChange(8, 22, '9'))), 9) << "bar 100 only in CRC2";
    EXPECT_EQ(readHeading(files.write("f", withChange(2, 0, 'X'))), 9) << "title";
    EXPECT_EQ(readHeading(files.write("g", withChange(6, 0, 'X'))), 8) << "line 6 through 3rd ;";
    EXPECT_EQ(readHeading(files.write("h", withChange(5, 0, 'X'))), 9) << "line 5 only in CRC2";
    EXPECT_EQ(readHeading(files.write("i", withChange(1, 12, 'X'))), 9) << "line 1 field 2";
}

// With no records, the data starts at the end of the file. Four records plus 20 trailing bytes
// count as 4, and the partial record is ignored but still counted in fileSize.
TEST(MainArchive, CountsWholeRecordsOnly) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 0);
    CLSplik none(files.write("none.txt", spec));
    ASSERT_EQ(none.ReadHeading(), 0);
    EXPECT_EQ(none.recordCount, 0);
    EXPECT_EQ(none.dataStart, none.fileSize);

    spec.records = 4;
    spec.partialBytes = 20;
    CLSplik partial(files.write("partial.txt", spec));
    ASSERT_EQ(partial.ReadHeading(), 0);
    EXPECT_EQ(partial.recordCount, 4);
    EXPECT_EQ(partial.fileSize, partial.dataStart + 4 * partial.recordLength + 20);
}

// Hourly and events files give code 3, and a missing file gives 1, the same code as an empty file.
TEST(MainArchive, OtherKindsAndMissingFilesAreRefused) {
    TestFiles files;
    EXPECT_EQ(readHeading(files.write("h.txt", TestFiles::spec(FileKind::Hourly, 2))), 3);
    EXPECT_EQ(readHeading(files.write("e.txt", TestFiles::spec(FileKind::Events, 2))), 3);
    EXPECT_EQ(readHeading(files.path("missing.txt")), 1);
}
