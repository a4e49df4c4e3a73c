/*
 * Runs the time sort, oldest and newest search, date and value selections, period aggregation and
 * combining over small two-channel main archives. Each archive is built from a generated heading
 * and hand-made records, and the records each run writes after the heading are compared byte for
 * byte. Archive writes the file, reads its heading and fills the SelectionSource that every run is
 * given; records() drops the heading's bytes from an output. cursorSort is the reference order the
 * time sort must match. Damaged dates or values, empty results and the input given as output are
 * checked to write no output and to leave the input unchanged.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <list>
#include <random>

#include "TestFiles.h"
#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"
#include "selection/CLSplik_dolacz.h"
#include "selection/Combiner.h"
#include "selection/DateSelection.h"
#include "selection/OldestNewest.h"
#include "selection/PeriodAggregation.h"
#include "selection/SelectionSource.h"
#include "selection/TimeSort.h"
#include "selection/ValueSelection.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::TestFiles;

namespace {

using Status = SelectionResult::Status;

// One main archive record with two process values: "key;0;S; v1; v2;NNNNNN;CODE".
QByteArray rec(const char* key, const char* v1 = " 10,00", const char* v2 = " 20,00",
               char status = 'H', int seq = 1) {
    // With six-character values a record is 49 bytes plus the closing NUL; snprintf cuts anything
    // past 79.
    char buf[80];
    std::snprintf(buf, sizeof buf, "%s;0;%c;%s;%s;%06d;ABCD\r\n", key, status, v1, v2, seq);
    return buf;
}

// A main archive of two channels: the generated heading and the given records.
struct Archive {
    TestFiles files;
    QByteArray heading;
    QString path;
    std::unique_ptr<CLSplik> file;
    SelectionSource source;

    explicit Archive(const QList<QByteArray>& records, const QString& name = "a.txt") {
        // A spec of 0 records gives the heading alone, and the records are joined after it.
        FixtureSpec spec = TestFiles::spec(FileKind::Main, 0);
        spec.channels = 2;
        heading = FixtureGenerator(spec).bytes();
        path = files.write(name, heading + records.join());
        file = std::make_unique<CLSplik>(path);
        EXPECT_EQ(file->ReadHeading(), 0);
        SelectionSource::from(*file, source);
    }
    QString out(const QString& name = "out.txt") const { return files.path(name); }
    // The output's first heading.size() bytes are taken for the heading and dropped.
    QByteArray records(const QString& name = "out.txt") const {
        return TestFiles::read(out(name)).mid(heading.size());
    }
};

// The sort as a doubly linked list with a cursor, the way the order is defined.
QList<QByteArray> cursorSort(const QList<QByteArray>& records) {
    std::list<QByteArray> list;
    // cursor is the last inserted record. Each new record is placed starting from there, so its
    // position depends on the last insertion as well as its key.
    auto cursor = list.end();
    for (const QByteArray& r : records) {
        // The first 17 bytes are the date and time, compared byte by byte, so year 00 sorts before
        // 99.
        const QByteArray key = r.left(17);
        if (cursor == list.end()) {
            cursor = list.insert(list.end(), r);
            continue;
        }
        // Moving forward past strictly smaller keys puts a key equal to the cursor's right after
        // it, before any later equal keys. Moving backward past strictly greater keys leaves an
        // equal key after the equal ones before the cursor.
        if (key >= cursor->left(17)) {
            auto at = cursor;
            while (std::next(at) != list.end() && key > std::next(at)->left(17)) {
                ++at;
            }
            cursor = list.insert(std::next(at), r);
        } else {
            auto at = cursor;
            while (at != list.begin() && key < std::prev(at)->left(17)) {
                --at;
            }
            cursor = list.insert(at, r);
        }
    }
    return QList<QByteArray>(list.begin(), list.end());
}

}  // namespace

TEST(TimeSort, MatchesTheCursorInsertionOrderTiesIncluded) {
    std::mt19937 rng(11);
    const char* keys[] = {"24-01-01;00:00:00", "24-01-01;00:00:01", "24-01-01;00:00:02",
                          "24-01-02;00:00:00", "99-12-31;23:59:59", "00-01-01;00:00:00"};
    for (int round = 0; round < 20; ++round) {
        QList<QByteArray> records;
        for (int i = 0; i < 200; ++i) {
            // 200 records from 6 keys make many ties, and the number i tells which record of a tie
            // came first.
            records << rec(keys[rng() % 6], " 10,00", " 20,00", 'H',
                           i);  // the number tells ties apart
        }
        Archive a(records);
        Progress p;
        const SelectionResult r = TimeSort::run(a.source, a.out(), p);
        ASSERT_EQ(r.status, Status::Written);
        EXPECT_EQ(r.count, 200);
        // Seeded with 11, the same 20 rounds run every time, and the output must equal the
        // reference byte for byte.
        ASSERT_EQ(a.records(), cursorSort(records).join()) << "round " << round;
        EXPECT_TRUE(TestFiles::read(a.out()).startsWith(a.heading));
    }
}

TEST(TimeSort, WrappedArchiveComesOutInOrderAndYear00BeforeYear99) {
    QList<QByteArray> records = {rec("24-01-01;00:03:00"), rec("24-01-01;00:04:00"),
                                 rec("99-12-31;23:00:00"), rec("24-01-01;00:01:00"),
                                 rec("24-01-01;00:02:00"), rec("00-01-01;00:00:00")};
    Archive a(records);
    Progress p;
    ASSERT_EQ(TimeSort::run(a.source, a.out(), p).status, Status::Written);
    // Byte order of the keys: 00-01-01, then the four 24-01-01 times, then 99-12-31.
    EXPECT_EQ(a.records(), (QList<QByteArray>{records[5], records[3], records[4], records[0],
                                              records[1], records[2]})
                               .join());
}

TEST(TimeSort, CorruptedDatesAndTheInputAsOutputWriteNothing) {
    // Month 13 is corrupted, so no output file is written.
    Archive bad({rec("24-01-01;00:00:00"), rec("24-13-01;00:00:00")});
    Progress p;
    EXPECT_EQ(TimeSort::run(bad.source, bad.out(), p).status, Status::Corrupted);
    EXPECT_FALSE(QFile::exists(bad.out()));

    Archive a({rec("24-01-01;00:00:00")});
    const QByteArray before = TestFiles::read(a.path);
    const QString dir = QFileInfo(a.path).absolutePath();
    // dir/./a.txt names the input itself, so the run is refused and the input keeps its bytes.
    EXPECT_EQ(TimeSort::run(a.source, dir + "/./a.txt", p).status, Status::Refused);
    EXPECT_EQ(TestFiles::read(a.path), before);
}

TEST(OldestNewest, FindsTheExtremesTheLastOfEqualKeysAndTheWrap) {
    Archive a({rec("24-01-01;00:05:00"), rec("24-01-01;00:01:00", "  1,00"),
               rec("24-01-01;00:01:00", "  2,00"), rec("24-01-01;00:03:00"),
               rec("24-01-01;00:05:00", "  3,00")});
    Progress p;
    const OldestNewest::Result r = OldestNewest::run(a.source, p);
    ASSERT_EQ(r.status, OldestNewest::Status::Found);
    const qint64 headingLines = a.heading.count("\r\n");
    // Indices count records from 1. The oldest time, 00:01:00, is at 2 and 3, and the last of
    // these is 3; the newest, 00:05:00, is at 1 and 5, which gives 5.
    EXPECT_EQ(r.oldestIndex, 3);
    EXPECT_EQ(r.newestIndex, 5);
    EXPECT_EQ(r.oldestLine(), headingLines + 3);
    // Here the oldest comes before the newest. In the next archive the newest, 00:05:00, comes
    // first and the oldest second, which counts as wrapped.
    EXPECT_FALSE(r.wrapped());
    OldestNewest::store(r, *a.file);
    // store writes the year with four digits.
    EXPECT_EQ(a.file->oldestDate, "2024-01-01");
    EXPECT_EQ(a.file->oldestTime, "00:01:00");
    EXPECT_EQ(a.file->newestTime, "00:05:00");

    Archive wrapped({rec("24-01-01;00:05:00"), rec("24-01-01;00:01:00")});
    EXPECT_TRUE(OldestNewest::run(wrapped.source, p).wrapped());

    // Day 32 makes the archive corrupted.
    Archive bad({rec("24-01-01;00:05:00"), rec("24-01-32;00:01:00")});
    EXPECT_EQ(OldestNewest::run(bad.source, p).status, OldestNewest::Status::Corrupted);

    // Hourly: line numbers count from the start of the file.
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Hourly, 3);
    spec.sets = 2;
    CLSpliksumsred hourly(files.write("h.txt", spec));
    ASSERT_EQ(hourly.ReadLastSet(), 0);
    SelectionSource source;
    SelectionSource::from(hourly, source);
    const OldestNewest::Result h = OldestNewest::run(source, p);
    EXPECT_EQ(h.oldestLine(), hourly.segmentLines[1] - 1 + hourly.heading.count("\r\n") + 1);
}

TEST(DateSelection, IntervalChecksAndInclusiveEnds) {
    using C = DateSelection::Check;
    EXPECT_EQ(DateSelection::check("24-01-01;10:00:00", "24-01-01;10:00:00"), C::SameMoment);
    EXPECT_EQ(DateSelection::check("24-01-01;10:00:01", "24-01-01;10:00:00"), C::TimeOrder);
    // 99-12-31 before 00-01-01 is a date order error, so no wrap is assumed here.
    EXPECT_EQ(DateSelection::check("99-12-31;00:00:00", "00-01-01;00:00:00"), C::DateOrder);
    EXPECT_EQ(DateSelection::check("24-01-01;10:00:00", "24-01-02;09:00:00"), C::Ok);
    EXPECT_EQ(DateSelection::caption(C::SameMoment), "TIME INTERVAL ERROR !!!");

    // Both ends are kept, 09:59:59 and 12:00:01 fall out, and the record with status C is kept.
    Archive a({rec("24-01-01;09:59:59"), rec("24-01-01;10:00:00"),
               rec("24-01-01;11:00:00", "  1,00", "  2,00", 'C'), rec("24-01-01;12:00:00"),
               rec("24-01-01;12:00:01")});
    Progress p;
    const SelectionResult r =
        DateSelection::run(a.source, "24-01-01;10:00:00", "24-01-01;12:00:00", a.out(), p);
    ASSERT_EQ(r.status, Status::Written);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(a.records(), rec("24-01-01;10:00:00") +
                               rec("24-01-01;11:00:00", "  1,00", "  2,00", 'C') +
                               rec("24-01-01;12:00:00"));
    // No record lies in 2025, so the result is NothingFound and no file is written.
    EXPECT_EQ(
        DateSelection::run(a.source, "25-01-01;00:00:00", "25-01-02;00:00:00", a.out("none.txt"), p)
            .status,
        Status::NothingFound);
    EXPECT_FALSE(QFile::exists(a.out("none.txt")));
}

TEST(ValueSelection, ModesBordersAndFieldForms) {
    Archive a({rec("24-01-01;00:00:00", " 10,00", "------"),       // 0
               rec("24-01-01;00:01:00", "  5a50", " 20,00"),       // 1: 5,5 as an emergency value
               rec("24-01-01;00:02:00", " 12,00", " **,**"),       // 2
               rec("24-01-01;00:03:00", "  1,00", " 30,00", 'E'),  // 3: no data
               rec("24-01-01;00:04:00", " 15,00", " 40,00")});     // 4
    using M = ValueSelection::Mode;
    // A choice is the value index, then the lower and upper bound. Min keeps values strictly below
    // the lower bound, Max keeps those above the upper, MinMax keeps those within both bounds
    // inclusive, and OutsideMinMax keeps those outside them. Record 3, with status E, is left out
    // though its 1,00 is below 10, and fields of dashes or stars have no value. With two choices,
    // a record meeting either is written once, in file order: 12 and 15 above 11, and 20 and 40
    // above 10, give 1, 2 and 4.
    struct Case {
        const char* what;
        M mode;
        QList<ValueSelection::Choice> choices;
        QList<int> expected;
    } cases[] = {
        {"less than", M::Min, {{0, 10, 0}}, {1}},
        {"range", M::MinMax, {{0, 10, 12}}, {0, 2}},
        {"equal borders", M::MinMax, {{0, 12, 12}}, {2}},
        {"outside", M::OutsideMinMax, {{0, 6, 12}}, {1, 4}},
        {"greater, second value", M::Max, {{1, 0, 25}}, {4}},
        {"two choices, each record once", M::Max, {{0, 0, 11}, {1, 0, 10}}, {1, 2, 4}},
    };
    QList<QByteArray> all;
    // The file's records are split on LF with the LF put back, so each keeps its CR LF.
    for (const QByteArray& r :
         QByteArray(TestFiles::read(a.path).mid(a.heading.size())).split('\n')) {
        if (!r.isEmpty()) {
            all << r + "\n";
        }
    }
    for (const Case& c : cases) {
        Progress p;
        const SelectionResult r = ValueSelection::run(a.source, c.mode, c.choices, a.out(), p);
        QByteArray expected;
        for (int i : c.expected) {
            expected += all[i];
        }
        ASSERT_EQ(r.status, Status::Written) << c.what;
        EXPECT_EQ(r.count, c.expected.size()) << c.what;
        EXPECT_EQ(a.records(), expected) << c.what;
    }
    // A letter where a digit should be makes the record corrupted, and no file is written.
    Archive bad({rec("24-01-01;00:00:00", " 1x,00")});
    Progress p;
    EXPECT_EQ(ValueSelection::run(bad.source, M::Min, {{0, 100, 0}}, bad.out(), p).status,
              Status::Corrupted);
    EXPECT_FALSE(QFile::exists(bad.out()));
}

TEST(ValueSelection, HourlyChoicesAreTotalisersThenFourPerAverage) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Hourly, 10);
    spec.totalisers = 1;
    spec.channels = 1;
    CLSpliksumsred f(files.write("h.txt", spec));
    ASSERT_EQ(f.ReadLastSet(), 0);
    SelectionSource source;
    SelectionSource::from(f, source);
    Progress p;
    // Totaliser 1 grows by 2,5 an hour from 1000: above 1010 from the fifth record on.
    const SelectionResult totals = ValueSelection::run(source, ValueSelection::Mode::Max,
                                                       {{0, 0, 1010.0}}, files.path("t.txt"), p);
    EXPECT_EQ(totals.count, 5);
    // The time of the extreme (choice 4) is a number of seconds.
    const SelectionResult times = ValueSelection::run(source, ValueSelection::Mode::MinMax,
                                                      {{4, 0, 3600}}, files.path("s.txt"), p);
    // Bounds of 0 and 3600 seconds take in every record's time.
    EXPECT_EQ(times.count, 10);
}

TEST(PeriodAggregation, HourlyMinimaOfThreeRecordsGiveTwo) {
    Archive a({rec("24-01-01;10:05:00", " 10,00", " 20,00", 'H', 7),
               rec("24-01-01;10:20:00", "  5a50", "------", 'H', 8),
               rec("24-01-01;11:00:00", " 12,00", " **,**", 'H', 9)});
    Progress p;
    using F = PeriodAggregation::Function;
    using P = PeriodAggregation::Period;
    // The records at 10:05 and 10:20 share hour 10, giving minima 5,50 (its letter dropped) and
    // 20,00 (the dashes have no value). Hour 11 has 12,00 and no second value, which is written as
    // dashes. Keys fall to the period's start, and each row gets number 000000 and code ----.
    ASSERT_EQ(PeriodAggregation::run(a.source, F::Minimum, P::Hour, a.out(), p).count, 2);
    EXPECT_EQ(a.records(), QByteArray("24-01-01;10:00:00;0;H;  5,50; 20,00;000000;----\r\n"
                                      "24-01-01;11:00:00;0;H; 12,00;------;000000;----\r\n"));
    // One month gives maxima 12,00 and 20,00.
    ASSERT_EQ(PeriodAggregation::run(a.source, F::Maximum, P::Month, a.out(), p).count, 1);
    EXPECT_EQ(a.records(), QByteArray("24-01-01;00:00:00;0;H; 12,00; 20,00;000000;----\r\n"));
    // Per minute each record stands alone, and the averages are written as six-character texts.
    ASSERT_EQ(PeriodAggregation::run(a.source, F::Average, P::Minute, a.out(), p).count, 3);
    EXPECT_EQ(a.records(), QByteArray("24-01-01;10:05:00;0;H;10,000;20,000;000000;----\r\n"
                                      "24-01-01;10:20:00;0;H;05,500;------;000000;----\r\n"
                                      "24-01-01;11:00:00;0;H;12,000;------;000000;----\r\n"));
}

TEST(PeriodAggregation, PeriodsRecordsWithoutDataAndEqualExtremes) {
    Archive a(
        {rec("24-01-15;10:05:07", " 10,00", " -3,00"), rec("24-01-20;11:05:00", "  9,00", " -4,00"),
         rec("24-02-01;00:00:00", "  9,00", " -1,00"), rec("24-02-03;00:00:00", "  9,00", " -1,00"),
         rec("24-02-09;00:00:00", "  1,00", "  1,00", 'C')});
    Progress p;
    using F = PeriodAggregation::Function;
    using P = PeriodAggregation::Period;
    // The January minima are 9,00 and -4,00. February's C record, whose 1,00 would be the least,
    // is left out.
    ASSERT_EQ(PeriodAggregation::run(a.source, F::Minimum, P::Month, a.out(), p).count, 2);
    EXPECT_EQ(a.records(), QByteArray("24-01-01;00:00:00;0;H;  9,00; -4,00;000000;----\r\n"
                                      "24-02-01;00:00:00;0;H;  9,00; -1,00;000000;----\r\n"));
    // Four days hold data: 15 and 20 January, and 1 and 3 February.
    ASSERT_EQ(PeriodAggregation::run(a.source, F::Average, P::Day, a.out(), p).count, 4);
    EXPECT_TRUE(a.records().startsWith("24-01-15;00:00:00;0;H;10,000;-3,000;000000;----\r\n"));
    Archive bad({rec("24-01-15;10:05:07", " 1b,00")});
    EXPECT_EQ(PeriodAggregation::run(bad.source, F::Maximum, P::Day, bad.out(), p).status,
              Status::Corrupted);
    // With only a record of status E there is nothing to aggregate, and no file is written.
    Archive none({rec("24-01-15;10:05:07", "  1,00", "  2,00", 'E')});
    EXPECT_EQ(PeriodAggregation::run(none.source, F::Average, P::Day, none.out(), p).status,
              Status::NothingFound);
    EXPECT_FALSE(QFile::exists(none.out()));
}

TEST(PeriodAggregation, AverageTextIsCutToSixCharacters) {
    const struct {
        float v;
        const char* text;
    } cases[] = {{123.4567f, "123,45"}, {-1.5f, "-1,500"},    {5.5f, "05,500"},   {0.0f, "00,000"},
                 {-12.3456f, "-12,34"}, {99999.0f, "99999,"}, {0.0625f, "00,063"}};
    // Six characters: 123.4567 is cut to 123,45, 5.5 is padded to 05,500, and 99999 leaves room
    // only for the comma.
    for (const auto& c : cases) {
        EXPECT_EQ(PeriodAggregation::averageText(c.v), QByteArray(c.text)) << c.v;
    }
    PeriodAggregation::Function f;
    PeriodAggregation::Period p;
    // The item name maps to Average over a Month, and an unknown name is refused.
    ASSERT_TRUE(PeriodAggregation::fromItem("SRD_mies", f, p));
    EXPECT_EQ(f, PeriodAggregation::Function::Average);
    EXPECT_EQ(p, PeriodAggregation::Period::Month);
    EXPECT_FALSE(PeriodAggregation::fromItem("SRD_week", f, p));
}

TEST(Combiner, NewerOnlyAllAndNothingToAdd) {
    Archive basic({rec("24-01-01;00:02:00"), rec("24-01-01;00:01:00")}, "basic.txt");
    const QByteArray attachedBytes = basic.heading + rec("24-01-01;00:00:30") +
                                     rec("24-01-01;00:02:00") + rec("24-01-01;00:03:00");
    const QString attachedPath = basic.files.write("attach.txt", attachedBytes);
    CLSplik_dolacz attached(attachedPath);
    ASSERT_EQ(attached.ReadHeading(), 0);
    // The heading is the same, so the attached records start where basic's heading ends.
    EXPECT_EQ(attached.recordCount, 3);
    EXPECT_EQ(attached.dataStart, basic.heading.size());
    const QString work = basic.files.path("");
    Progress p;
    {
        Combiner newer(basic.source, attached, false, work);
        EXPECT_TRUE(newer.compatible());
        ASSERT_EQ(newer.prepare(p), Combiner::Step::Done);
        // In newer-only mode, of the attached records only 00:03:00 is after basic's newest,
        // 00:02:00, and the result comes out in time order.
        EXPECT_EQ(newer.appended(), 1);
        ASSERT_TRUE(newer.save(basic.out(), p));
        EXPECT_EQ(basic.records(),
                  rec("24-01-01;00:01:00") + rec("24-01-01;00:02:00") + rec("24-01-01;00:03:00"));
        // Both work files are removed after saving.
        EXPECT_FALSE(QFile::exists(newer.workFile(0)));
        EXPECT_FALSE(QFile::exists(newer.workFile(1)));
    }
    {
        Combiner all(basic.source, attached, true, work);
        ASSERT_EQ(all.prepare(p), Combiner::Step::Done);
        // All three are added, and the 00:02:00 found in both files is kept twice.
        EXPECT_EQ(all.appended(), 3);
        ASSERT_TRUE(all.save(basic.out(), p));
        EXPECT_EQ(basic.records(), rec("24-01-01;00:00:30") + rec("24-01-01;00:01:00") +
                                       rec("24-01-01;00:02:00") + rec("24-01-01;00:02:00") +
                                       rec("24-01-01;00:03:00"));
    }
    {
        CLSplik_dolacz itself(basic.path);
        ASSERT_EQ(itself.ReadHeading(), 0);
        Combiner none(basic.source, itself, false, work);
        // The file attached to itself adds nothing newer, so the result is NothingToAdd and no
        // work file is made.
        EXPECT_EQ(none.prepare(p), Combiner::Step::NothingToAdd);
        EXPECT_FALSE(QFile::exists(none.workFile(0)));
    }
}

TEST(Combiner, RefusesOtherLengthsAndStopsOnCorruptedRecords) {
    Archive basic({rec("24-01-01;00:02:00")}, "basic.txt");
    const QString work = basic.files.path("");
    Progress p;
    const QString longer = basic.files.write(
        "long.txt", basic.heading + rec("24-01-01;00:03:00", "100,000", " 20,00"));
    CLSplik_dolacz other(longer);
    ASSERT_EQ(other.ReadHeading(), 0);
    // A seven-character value makes the other file's record one byte longer.
    EXPECT_FALSE(Combiner(basic.source, other, true, work).sameLength());

    const QString corrupt = basic.files.write(
        "bad.txt", basic.heading + rec("24-01-01;00:03:00") + rec("24-00-01;00:03:00"));
    CLSplik_dolacz bad(corrupt);
    ASSERT_EQ(bad.ReadHeading(), 0);
    Combiner c(basic.source, bad, true, work);
    // Month 00 in the attached file stops the combine, and no work file is left.
    EXPECT_EQ(c.prepare(p), Combiner::Step::AttachedCorrupted);
    EXPECT_FALSE(QFile::exists(c.workFile(0)));

    FixtureSpec spec = TestFiles::spec(FileKind::Main, 1);
    spec.formatPrefix = "X";
    CLSplik_dolacz foreign(basic.files.write("x.txt", spec));
    ASSERT_EQ(foreign.ReadHeading(), 0);
    // A different format prefix makes the files incompatible.
    EXPECT_FALSE(Combiner(basic.source, foreign, true, work).compatible());
    FixtureSpec broken = TestFiles::spec(FileKind::Main, 1);
    broken.headingFault = 5;
    CLSplik_dolacz open(basic.files.write("y.txt", broken));
    // A heading fault of 5 comes back as ReadHeading's code.
    EXPECT_EQ(open.ReadHeading(), 5);
}
