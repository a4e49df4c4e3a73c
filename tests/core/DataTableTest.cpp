// The data table behind a graph, the REPORT from...to... totals of an hourly archive, and
// the CSV export.
#include <gtest/gtest.h>

#include <QFile>

#include "TestFiles.h"
#include "WriteLimit.h"
#include "archive/FileKindProbe.h"
#include "graphs/GraphValues.h"
#include "reports/CsvExport.h"
#include "reports/DataTable.h"
#include "reports/TotalsTable.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::TestFiles;

namespace {

constexpr double kJan1 = 1704067200.0;  // 24-01-01 00:00:00 as the graphs count it

// Opens the fixture through the kind probe with a default CodeAlphabet. A non-zero result code
// fails the calling test, but the returned pointer is still handed back, and callers dereference
// it as given.
std::unique_ptr<ArchiveFile> open(FileKind kind, const QString& path) {
    int code = 0;
    auto file = FileKindProbe::open(kind, path, CodeAlphabet(), code);
    EXPECT_EQ(code, 0);
    return file;
}

// Builds the KanWyk list that tables and exports take. It holds one entry per index, in the order
// given, with settings from GraphValues::valueFor. An index also listed in hidden stays in the
// list but has onoff cleared.
QList<KanWyk> values(const ArchiveFile& file, const QList<int>& indices,
                     const QList<int>& hidden = {}) {
    QList<KanWyk> out;
    for (const int i : indices) {
        KanWyk v = GraphValues::valueFor(file, i);
        v.onoff = !hidden.contains(i);
        out << v;
    }
    return out;
}

}  // namespace

TEST(DataTable, TheRecordsOfTheRangeAsStored) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 200);
    // Records 5 and 6 get the statuses C and E, which the table leaves out. Record 7 loses its
    // value 1 measurement, and record 8's value 0 becomes an emergency reading.
    spec.status = {{5, 'C'}, {6, 'E'}};
    spec.noValue = {{7, 1}};
    spec.emergency = {{8, 0}};
    const auto file = open(FileKind::Main, files.write("m.txt", spec));
    // Records 3 to 12 (a minute apart), a hidden value, two records without data.
    DataTable table(*file, values(*file, {0, 1, 2}, {2}), kJan1 + 3 * 60, kJan1 + 12 * 60);
    Progress silent;
    ASSERT_TRUE(table.fill(silent));
    // Value 2 is hidden, so the four columns are date, status and values 0 and 1.
    EXPECT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.header(0), "Date time");
    EXPECT_EQ(table.header(1), "Status");
    EXPECT_EQ(table.header(2), file->valueNames()[0]);
    // Worked count: minutes 3 to 12 inclusive are 10 records. Leaving out records 5 and 6 gives 8,
    // and the leading empty row makes rowCount 9.
    EXPECT_EQ(table.records(), 8);  // 10 minus the C and E records
    EXPECT_EQ(table.rowCount(), 9);
    for (int c = 0; c < 4; ++c) {
        EXPECT_TRUE(table.cell(0, c).isEmpty());  // the empty row under the header
    }
    EXPECT_EQ(table.cell(1, 0), "24-01-01 00:03:00");
    EXPECT_EQ(table.cell(1, 1), "H");
    // Row 3 is record 7, not 5, because the two skipped records close up the rows. Its value 1 has
    // no measurement, so column 3 shows six dashes.
    EXPECT_EQ(table.cell(3, 0), "24-01-01 00:07:00");
    EXPECT_EQ(table.cell(3, 3), "------");
    // Row 4 is record 8, whose value 0 carries the emergency mark. The 'a' sits inside a field
    // that is still six characters wide.
    EXPECT_TRUE(table.cell(4, 2).contains('a')) << qPrintable(table.cell(4, 2));
    EXPECT_EQ(table.cell(4, 2).size(), 6);
    EXPECT_EQ(table.cell(8, 0), "24-01-01 00:12:00");
    // Asking for one row past the last gives an empty cell rather than failing.
    EXPECT_TRUE(table.cell(9, 0).isEmpty());
    EXPECT_EQ(table.rangeText(), "Data value from 24-01-01 00:03:00 to 24-01-01 00:12:00");
    // All values hidden: the date and the status alone.
    DataTable bare(*file, values(*file, {0}, {0}), kJan1, kJan1 + 86400);
    bare.fill(silent);
    EXPECT_EQ(bare.columnCount(), 2);
    // At midnight the test expects the date alone, with no time part.
    EXPECT_EQ(DataTable::timeText(kJan1), "24-01-01");
}

TEST(TotalsTable, FirstLastAndSubtraction) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Hourly, 48);
    const auto file = open(FileKind::Hourly, files.write("h.txt", spec));
    // Both totalisers and one averaged value.
    DataTable table(*file, values(*file, {0, 1, 2}), kJan1, kJan1 + 2 * 86400);
    Progress silent;
    table.fill(silent);
    // The first hourly record's first totaliser reads 1000.00, padded to its field width, hence
    // the trim.
    EXPECT_EQ(table.cell(1, 2).trimmed(), "1000.00");
    // For an hourly archive the range text names dates only, and two days from kJan1 end at
    // 24-01-03.
    EXPECT_EQ(table.rangeText(), "Hourly archive data value from 24-01-01 to 24-01-03");
    TotalsTable totals;
    // The rows come from the first record at or after the beginning and the last at or before the
    // end. No hourly record falls at 05:30, so the last row is 05:00. The averaged value's column
    // is left out of columns.
    ASSERT_TRUE(totals.build(table, "24-01-01 02:00:00", "24-01-01 05:30:00"));
    EXPECT_EQ(totals.columns, (QList<int>{0, 1, 2, 3}));
    ASSERT_EQ(totals.rows.size(), 5);
    EXPECT_EQ(totals.rows[1][0], "24-01-01 02:00:00");
    EXPECT_EQ(totals.rows[2][0], "24-01-01 05:00:00");
    EXPECT_EQ(totals.rows[4][0], "SUBTRACTION");
    // From 02:00 to 05:00 is three hours of 2.5 on the first totaliser, which gives 7.5. It is
    // written with a comma and four decimals.
    EXPECT_EQ(totals.rows[4][2], "7,5000");
    // A single record in the interval: first and last are one, the difference nothing.
    ASSERT_TRUE(totals.build(table, "24-01-01 03:00:00", "24-01-01 03:00:30"));
    EXPECT_EQ(totals.rows[1], totals.rows[2]);
    EXPECT_EQ(totals.rows[4][2], "0,0000");
    EXPECT_EQ(totals.rows[4][3], "0,0000");
    // No record in the interval: the header and the empty row alone.
    ASSERT_TRUE(totals.build(table, "25-01-01 00:00:00", "25-01-02 00:00:00"));
    EXPECT_EQ(totals.rows.size(), 1);
    // Without totaliser columns nothing can be calculated.
    DataTable averages(*file, values(*file, {2, 3}), kJan1, kJan1 + 86400);
    averages.fill(silent);
    EXPECT_FALSE(totals.build(averages, "24-01-01 00:00:00", "24-01-01 05:00:00"));
    // A reading that is no number gives an empty difference rather than zero.
    EXPECT_EQ(TotalsTable::difference("  1000.00", "abc"), "");
}

TEST(TotalsTable, EmergencyValuesCountAsTheirEquivalentAndMarkTheResult) {
    const struct {
        const char *first, *last, *expected;
    } cases[] = {
        {"  1000.00", "  1007.50", "7,5000"},
        {"  1000.00", "  1007a50", "7a5000"},  // the last reading rests on an emergency value
        {"   76243a3", "   76253.3", "10a0000"},
        {"  1000a00", "  1000a00", "0a0000"},
        {"------", "  1007.50", ""},  // no number: nothing to subtract
        {"  10a0a0", "  12.00", ""},  // two markers are no emergency value
        {"  a100", "  12.00", ""},
    };
    // The marker 'a' takes the place of the decimal separator in the result when either reading
    // rests on an emergency value. A field with no usable number on either side gives an empty
    // result.
    for (const auto& c : cases) {
        EXPECT_EQ(TotalsTable::difference(c.first, c.last), QString(c.expected)) << c.first;
    }
    EXPECT_TRUE(TotalsTable::emergency(" 83a5"));
    EXPECT_FALSE(TotalsTable::emergency("83.5"));
    // A dashed field holding an A does not count as an emergency reading.
    EXPECT_FALSE(TotalsTable::emergency("---A--"));
}

TEST(TotalsTable, TheIntervalComesFromTheFileWhateverTheTableShows) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Hourly, 48);
    spec.emergency = {{29, 0}};  // 24-01-02 05:00, the first totaliser
    const auto file = open(FileKind::Hourly, files.write("h.txt", spec));
    // The table shows the first day only; the interval runs into the second.
    DataTable firstDay(*file, values(*file, {0, 1}), kJan1, kJan1 + 86400 - 1);
    Progress silent;
    firstDay.fill(silent);
    TotalsTable fromTable;
    ASSERT_TRUE(fromTable.build(firstDay, "24-01-01 02:00:00", "24-01-02 06:00:00"));
    EXPECT_EQ(fromTable.rows[2][0], "24-01-01 23:00:00");  // the table's last row only
    TotalsTable totals;
    // Built from the file rather than from a table, the readings come from the archive itself.
    // This lets the interval reach 06:00 on the second day.
    ASSERT_EQ(totals.build(*file, values(*file, {0, 1}), "24-01-01 02:00:00", "24-01-02 06:00:00",
                           silent),
              TotalsTable::Result::Built);
    EXPECT_EQ(totals.begin, "24-01-01 02:00:00");
    EXPECT_EQ(totals.end, "24-01-02 06:00:00");
    ASSERT_EQ(totals.rows.size(), 5);
    EXPECT_EQ(totals.rows[1][0], "24-01-01 02:00:00");
    EXPECT_EQ(totals.rows[2][0], "24-01-02 06:00:00");
    EXPECT_EQ(totals.rows[4][2], "70,0000");  // 28 hours of 2.5
    // An interval that ends on the emergency reading: its equivalent, marked.
    ASSERT_EQ(totals.build(*file, values(*file, {0, 1}), "24-01-01 02:00:00", "24-01-02 05:00:00",
                           silent),
              TotalsTable::Result::Built);
    // Record 29 falls at 05:00 on the second day, and its first totaliser is an emergency reading.
    // So the last row shows the marked field, and 27 hours of 2.5 give 67a5000. The second
    // totaliser stays unmarked.
    EXPECT_TRUE(TotalsTable::emergency(totals.rows[2][2])) << qPrintable(totals.rows[2][2]);
    EXPECT_EQ(totals.rows[4][2], "67a5000");
    EXPECT_EQ(totals.rows[4][3].contains('a'), false);
    // Values 2 and 3 are no totalisers, and the file-based build reports this as its own result.
    EXPECT_EQ(totals.build(*file, values(*file, {2, 3}), "24-01-01 02:00:00", "24-01-02 05:00:00",
                           silent),
              TotalsTable::Result::NoTotalisers);
}

TEST(TotalsTable, IntervalMessages) {
    const struct {
        const char *bd, *bt, *ed, *et, *caption;
    } cases[] = {
        {"24-01-01", "10:00:00", "24-01-01", "10:00:00", "TIME INTERVAL ERROR!!"},
        {"24-01-02", "00:00:00", "24-01-01", "10:00:00", "SETTING DATE ERROR!!!"},
        {"24-01-01", "10:00:00", "24-01-01", "09:00:00", "SETTING TIME ERROR!!!"},
        {"24-01-01", "09:00:00", "24-01-01", "10:00:00", ""},
        {"24-01-01", "23:00:00", "24-01-02", "01:00:00", ""},
    };
    // Each case checks the caption, and that a message is given exactly when a caption is. Equal
    // times, an earlier end date, and an earlier end time on the same date each give their own
    // caption. An end on a later date is accepted even at an earlier clock time.
    for (const auto& c : cases) {
        QString caption;
        const QString message = TotalsTable::intervalError(c.bd, c.bt, c.ed, c.et, &caption);
        EXPECT_EQ(caption, QString(c.caption)) << c.bt;
        EXPECT_EQ(message.isEmpty(), QString(c.caption).isEmpty());
    }
    QString caption;
    // The message breaks its lines with newline characters, including a trailing one.
    EXPECT_EQ(TotalsTable::intervalError("24-01-01", "10:00:00", "24-01-01", "09:00:00", &caption),
              "BEGINNING TIME must be\nearlier than END TIME.\n");
}

TEST(CsvExport, FieldsAndTimes) {
    // A field is quoted only when it holds a comma, a quote or a line break, and quotes inside it
    // are doubled.
    EXPECT_EQ(CsvExport::field("plain"), "plain");
    EXPECT_EQ(CsvExport::field("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvExport::field("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvExport::field("two\r\nlines"), "\"two\r\nlines\"");
    // Two-digit years are read as 20xx and checked as calendar dates. 29 February 2024 passes,
    // while month 13 gives an empty string.
    EXPECT_EQ(CsvExport::isoTime("24-02-29", "23:59:58"), "2024-02-29T23:59:58");
    EXPECT_EQ(CsvExport::isoTime("00-01-01", "00:00:00"), "2000-01-01T00:00:00");
    EXPECT_EQ(CsvExport::isoTime("24-13-01", "00:00:00"), "");
}

TEST(CsvExport, ValidMarksAndLeavesOutWhatFailsItsCodeWord) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 6);
    spec.badCrc = {1};
    spec.status = {{3, 'C'}};
    const auto main = open(FileKind::Main, files.write("m.txt", spec));
    Progress silent;
    QString error;
    ASSERT_EQ(CsvExport::write(*main, {}, files.path("all.csv"), error, silent),
              CsvExport::Result::Written);
    const QList<QByteArray> all = TestFiles::read(files.path("all.csv")).split('\n');
    ASSERT_EQ(all.size(), 8);  // header, 6 records, the piece after the last CR LF
    EXPECT_TRUE(all[0].endsWith(",valid\r"));
    // Record 1 was written with a bad code word, so its valid column is 0. The C status has no
    // bearing on this column.
    const QString expected[] = {"1", "0", "1", "1", "1", "1"};  // the C record's word is right
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(all[i + 1].endsWith("," + expected[i].toLatin1() + "\r")) << i;
    }
    CsvExport::Options valid;
    valid.validOnly = true;
    // With validOnly, the record that fails its code word and the C record are both dropped. Six
    // records minus these two leaves 4.
    ASSERT_EQ(CsvExport::write(*main, valid, files.path("valid.csv"), error, silent),
              CsvExport::Result::Written);
    const QByteArray kept = TestFiles::read(files.path("valid.csv"));
    EXPECT_EQ(kept.count("\r\n"), 5);  // header and 4 records: not the bad word, not the C
    // Numbers start at 1, so record 1 carries 000002, and its absence shows that the bad record
    // was dropped.
    EXPECT_FALSE(kept.contains(",000002,"));
    EXPECT_FALSE(kept.contains(",C,"));
    // A log: the entry whose word fails is marked 0, and left out with --valid-only.
    FixtureSpec logSpec = TestFiles::spec(FileKind::Events, 4);
    logSpec.badCrc = {1};
    const auto events = open(FileKind::Events, files.write("e.txt", logSpec));
    ASSERT_EQ(CsvExport::write(*events, {}, files.path("e.csv"), error, silent),
              CsvExport::Result::Written);
    const QByteArray log = TestFiles::read(files.path("e.csv"));
    EXPECT_EQ(log.count(",1\r\n"), 3);
    EXPECT_EQ(log.count(",0\r\n"), 1);
    ASSERT_EQ(CsvExport::write(*events, valid, files.path("ev.csv"), error, silent),
              CsvExport::Result::Written);
    EXPECT_EQ(TestFiles::read(files.path("ev.csv")).count("\r\n"), 4);  // header and 3
}

TEST(CsvExport, ArchivesAndLogs) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 30);
    spec.emergency = {{4, 0}};
    spec.noValue = {{5, 1}};
    const auto main = open(FileKind::Main, files.write("m.txt", spec));
    Progress silent;
    QString error;
    ASSERT_EQ(CsvExport::write(*main, {}, files.path("m.csv"), error, silent),
              CsvExport::Result::Written);
    const QList<QByteArray> rows = TestFiles::read(files.path("m.csv")).split('\n');
    // The header is compared as UTF-8 bytes, with the degree sign written as C2 B0.
    EXPECT_TRUE(
        rows[0].startsWith("time,status,number,T1 [\xC2\xB0"
                           "C] Temperature 1,"));
    EXPECT_EQ(rows.size(), 32);  // header, 30 records, the empty piece after the last CR LF
    // Each value has a number column followed by a flag column, and the flag is empty for an
    // ordinary reading.
    EXPECT_TRUE(rows[1].startsWith("2024-01-01T00:00:00,H,000001,50.00,,"));
    // Row 5 is record 4, whose value 0 is an emergency reading, so its flag column holds 'a'.
    EXPECT_TRUE(rows[5].contains(",a,")) << rows[5].constData();
    // Row 6 is record 5, whose value 1 has no measurement. Its number column is left empty and its
    // flag holds the dashes.
    EXPECT_TRUE(rows[6].contains(",,------,")) << rows[6].constData();
    EXPECT_TRUE(rows[1].endsWith("\r"));
    // A range and a choice of values.
    CsvExport::Options some;
    some.ranged = true;
    // The range is inclusive at both ends, so minutes 1 to 3 give records 2 to 4. Only value 1 and
    // its flag column are written.
    some.from = kJan1 + 60;
    some.to = kJan1 + 180;
    some.values = {1};
    ASSERT_EQ(CsvExport::write(*main, some, files.path("s.csv"), error, silent),
              CsvExport::Result::Written);
    EXPECT_EQ(TestFiles::read(files.path("s.csv")),
              QByteArray("time,status,number,P1 [kPa] Pressure 1,P1 [kPa] Pressure 1 flag,"
                         "valid\r\n") +
                  "2024-01-01T00:01:00,H,000002,83.87,,1\r\n" +
                  "2024-01-01T00:02:00,H,000003,84.08,,1\r\n" +
                  "2024-01-01T00:03:00,H,000004,84.29,,1\r\n");
    // A range some 400 days on holds no record, so write reports NoRecords and creates no file.
    some.from = some.to = kJan1 + 86400 * 400;
    EXPECT_EQ(CsvExport::write(*main, some, files.path("none.csv"), error, silent),
              CsvExport::Result::NoRecords);
    EXPECT_FALSE(QFile::exists(files.path("none.csv")));
    // A log: its own column names, texts in UTF-8, quoted where they hold a comma.
    const auto events =
        open(FileKind::Events, files.write("e.txt", TestFiles::spec(FileKind::Events, 3)));
    ASSERT_EQ(CsvExport::write(*events, {}, files.path("e.csv"), error, silent),
              CsvExport::Result::Written);
    const QByteArray log = TestFiles::read(files.path("e.csv"));
    EXPECT_TRUE(
        log.startsWith("time,mark,Code,Event,Ref no.,check code,valid\r\n2024-01-01T00:00:00,0,"))
        << log.constData();
    EXPECT_TRUE(log.split('\n')[1].endsWith(",1\r")) << log.constData();
    // A full disk: told, and nothing left behind.
    {
        // The braces scope the limit, so it no longer applies when the test checks for a leftover
        // file.
        k417::test::WriteLimit full(64);
        EXPECT_EQ(CsvExport::write(*main, {}, files.path("full.csv"), error, silent),
                  CsvExport::Result::WriteFailed);
    }
    EXPECT_FALSE(QFile::exists(files.path("full.csv")));
}
