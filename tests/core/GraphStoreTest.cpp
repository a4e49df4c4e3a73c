// The graph's file-backed values against every point read from the file: a narrow view gives
// the points themselves with their marks, a wide one each pixel column's lowest and highest
// value, and lookups by time and by point number find the same points.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>

#include "TestFiles.h"
#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"
#include "graphs/GraphData.h"
#include "graphs/GraphStore.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::TestFiles;

namespace {

const double kStart = 1704067200.0;  // 2024-01-01 00:00:00

QList<KanWyk> chosen(std::initializer_list<int> fields) {
    QList<KanWyk> values;
    for (int k : fields) {
        KanWyk v;
        v.nrkan = k;
        values << v;
    }
    return values;
}

// An archive of a minute a record with what a graph must notice: records without data, values
// not measured, emergency values and jumps in the record numbers.
FixtureSpec marked(qint64 records) {
    FixtureSpec spec = TestFiles::spec(FileKind::Main, records);
    for (qint64 i = 100; i < records; i += 997) {
        spec.status[i] = 'C';
        spec.noValue << qMakePair(i + 7, 0) << qMakePair(i + 300, 1);
        spec.emergency << qMakePair(i + 50, 0);
        spec.gapAfter << i + 500;
    }
    // Marks on the last record of a stretch of 128: what follows must still break.
    spec.status[128 * 70 - 1] = 'E';
    spec.noValue << qMakePair(128LL * 90 - 1, 0);
    spec.gapAfter << 128 * 110 - 1;
    return spec;
}

// A main archive of first records a minute apart, then second more whose times start
// secondStart seconds after the first's (numbers running on).
QString joined(const TestFiles& files, const QString& name, qint64 first, qint64 second,
               qint64 secondStart) {
    FixtureSpec after = TestFiles::spec(FileKind::Main, second);
    after.startSeconds += secondStart;
    after.firstSequence = first + 1;
    CLSplik later(files.write("later-" + name, after));
    EXPECT_EQ(later.ReadHeading(), 0);
    QByteArray bytes =
        TestFiles::read(files.write("first-" + name, TestFiles::spec(FileKind::Main, first)));
    bytes += TestFiles::read(later.path).mid(int(later.dataStart));
    return files.write(name, bytes);
}

struct Fixture {
    TestFiles files;
    CLSplik file;
    QList<KanWyk> values = chosen({0, 1, 3});
    GraphStore store;
    QVector<GraphSeries> every;

    explicit Fixture(const FixtureSpec& spec) : file(files.write("m.txt", spec)) {
        EXPECT_EQ(file.ReadHeading(), 0);
        Progress silent;
        EXPECT_TRUE(store.open(file, values, silent));
        EXPECT_TRUE(GraphData::read(file, values, every, silent));
    }
};

}  // namespace

TEST(GraphStore, ANarrowViewGivesEveryPointWithItsMarks) {
    Fixture f(marked(20000));
    ASSERT_FALSE(f.store.outOfOrder());
    for (int j = 0; j < f.values.size(); ++j) {
        EXPECT_EQ(f.store.points(j), f.every[j].x.size());
    }
    struct View {
        double from, to;
    };
    // Minutes from the start: the beginning, across marks far into the file, the end.
    const View views[] = {{0, 300},  {9000, 9600},   {14990, 15400},   {19800, 20100},
                          {-50, 10}, {8959.5, 9200}, {11519.5, 11800}, {14079.5, 14300}};
    for (const View& v : views) {
        const double from = kStart + 60 * v.from;
        const double to = kStart + 60 * v.to;
        QVector<GraphSeries> out;
        ASSERT_TRUE(f.store.view(from, to, 1000, out));
        for (int j = 0; j < f.values.size(); ++j) {
            const GraphSeries& all = f.every[j];
            const GraphSeries& got = out[j];
            ASSERT_TRUE(std::is_sorted(got.x.begin(), got.x.end()));
            // Every point in view is there, with its value and marks; its line runs on to the
            // points just outside.
            int inView = 0;
            for (int k = 0; k < all.x.size(); ++k) {
                if (all.x[k] < from || all.x[k] > to) {
                    continue;
                }
                ++inView;
                const int at =
                    int(std::lower_bound(got.x.begin(), got.x.end(), all.x[k]) - got.x.begin());
                ASSERT_LT(at, got.x.size()) << v.from << " value " << j;
                ASSERT_EQ(got.x[at], all.x[k]);
                EXPECT_EQ(got.y[at], all.y[k]);
                EXPECT_EQ(got.flags[at], all.flags[k]) << "point " << k << " value " << j;
            }
            EXPECT_GT(inView, 0);
            if (all.x.first() < from) {
                EXPECT_LT(got.x.first(), from);
            }
            if (all.x.last() > to) {
                EXPECT_GT(got.x.last(), to);
            }
        }
    }
}

TEST(GraphStore, AWideViewKeepsEachColumnsLowestAndHighest) {
    FixtureSpec spec = marked(200000);
    Fixture f(spec);
    const double from = kStart + 60 * 1000;
    const double to = kStart + 60 * 190000;
    // Two stretches a column (those across an edge read), and sixteen.
    for (const int columns : {800, 90}) {
        const double width = (to - from) / columns;
        QVector<GraphSeries> out;
        ASSERT_TRUE(f.store.view(from, to, columns, out));
        for (int j = 0; j < f.values.size(); ++j) {
            // Far fewer points than records, in time order.
            ASSERT_LT(out[j].x.size(), 6 * columns + 2);
            ASSERT_TRUE(std::is_sorted(out[j].x.begin(), out[j].x.end()));
            auto envelope = [&](const GraphSeries& s, int c, double& lo, double& hi) {
                lo = INFINITY;
                hi = -INFINITY;
                for (int k = 0; k < s.x.size(); ++k) {
                    const int at = int(std::floor((s.x[k] - from) / width));
                    if (at >= c - 1 && at <= c + 1) {
                        lo = std::min(lo, s.y[k]);
                        hi = std::max(hi, s.y[k]);
                    }
                }
            };
            // A stretch of records goes to one column: a column's extremes lie within a
            // column of where every point puts them.
            for (int c = 1; c + 1 < columns; c += 37) {
                double lo = 0, hi = 0, allLo = 0, allHi = 0;
                envelope(out[j], c, lo, hi);
                envelope(f.every[j], c, allLo, allHi);
                EXPECT_EQ(lo, allLo) << "column " << c << " value " << j;
                EXPECT_EQ(hi, allHi) << "column " << c << " value " << j;
            }
            // An emergency value in view keeps a mark.
            EXPECT_TRUE(std::any_of(out[j].flags.begin(), out[j].flags.end(),
                                    [](quint8 fl) { return fl & GraphSeries::Emergency; }) ||
                        j != 0);
        }
    }
}

TEST(GraphStore, TimesAndNearestPointsAreThoseOfTheFile) {
    Fixture f(marked(5000));
    for (int j = 0; j < f.values.size(); ++j) {
        const GraphSeries& all = f.every[j];
        for (qint64 k : {qint64(0), qint64(127), qint64(128), qint64(2999), all.x.size() - 1}) {
            double x = 0;
            ASSERT_TRUE(f.store.pointTime(j, k, x));
            EXPECT_EQ(x, all.x[int(k)]);
        }
        double x = 0;
        EXPECT_FALSE(f.store.pointTime(j, all.x.size(), x));
        // Between two records, on one, before the first and after the last.
        for (double at : {kStart + 60 * 1106.4, kStart + 60 * 1107.0, kStart + 60 * 1107.5,
                          kStart - 999.0, kStart + 60 * 9000.0}) {
            double y = 0;
            ASSERT_TRUE(f.store.nearest(j, at, x, y));
            auto it = std::lower_bound(all.x.begin(), all.x.end(), at);
            if (it == all.x.end() || (it != all.x.begin() && at - *(it - 1) < *it - at)) {
                it = it == all.x.begin() ? it : it - 1;
            }
            EXPECT_EQ(x, *it) << at;
            EXPECT_EQ(y, all.y[int(it - all.x.begin())]);
        }
    }
}

TEST(GraphStore, RecordsOutOfTimeOrderAndFilesCutShort) {
    TestFiles files;
    // The clock set back: minutes 0-19, then 5:30 to 14:30 again.
    CLSplik back(joined(files, "back.txt", 20, 10, 5 * 60 + 30));
    ASSERT_EQ(back.ReadHeading(), 0);
    GraphStore store;
    Progress silent;
    ASSERT_TRUE(store.open(back, chosen({0}), silent));
    EXPECT_TRUE(store.outOfOrder());
    QVector<GraphSeries> out;
    ASSERT_TRUE(store.view(kStart, kStart + 20 * 60, 1000, out));
    EXPECT_EQ(out[0].x.size(), 30);
    EXPECT_TRUE(std::is_sorted(out[0].x.begin(), out[0].x.end()));

    // The last record cut short under the graph: no graph of it.
    CLSplik whole(files.write("cut.txt", TestFiles::spec(FileKind::Main, 300)));
    ASSERT_EQ(whole.ReadHeading(), 0);
    QFile cut(whole.path);
    ASSERT_TRUE(cut.resize(cut.size() - 10));
    EXPECT_FALSE(store.open(whole, chosen({0}), silent));
}

// A main archive of pieces of records a minute apart, each piece's records starting at its
// minute from 2024-01-01 (the numbers run on), with marks in each.
QString pieces(const TestFiles& files, const QString& name,
               std::initializer_list<QPair<qint64, double>> parts) {
    QByteArray bytes;
    qint64 sequence = 1;
    int k = 0;
    for (const auto& [count, minute] : parts) {
        FixtureSpec spec = marked(count);
        spec.startSeconds += qint64(minute * 60);
        spec.firstSequence = sequence;
        sequence += count;
        CLSplik piece(files.write(QStringLiteral("piece%1-").arg(k++) + name, spec));
        EXPECT_EQ(piece.ReadHeading(), 0);
        const QByteArray text = TestFiles::read(piece.path);
        bytes += bytes.isEmpty() ? text : text.mid(int(piece.dataStart));
    }
    return files.write(name, bytes);
}

// A file whose times go back (a clock set back twice) is read as its pieces in time order: it
// gives what every point put in time order gives, in its counts, times, views and lookups,
// read in parts or not; and a file whose times go back too often keeps its points in memory.
TEST(GraphStore, AFileWhoseTimesGoBackIsReadInTimeOrderPieces) {
    TestFiles files;
    CLSplik file(pieces(files, "back.txt", {{5000, 0}, {3000, 2000.5}, {4000, 1000.25}}));
    ASSERT_EQ(file.ReadHeading(), 0);
    QByteArray scrambled = TestFiles::read(file.path);
    for (int r = 0; r < 70; ++r) {  // 70 times going back near the end
        const qint64 at = file.dataStart + (11000 + 10 * r) * file.recordLength;
        scrambled.replace(int(at), 17, QByteArray("24-01-01;00:00:00"));
    }
    CLSplik often(files.write("often.txt", scrambled));
    ASSERT_EQ(often.ReadHeading(), 0);
    // Read in three parts, going back inside the first part and again just where the third
    // begins (record 7936).
    CLSplik seam(pieces(files, "seam.txt", {{1000, 0}, {6936, 500}, {4064, 100}}));
    ASSERT_EQ(seam.ReadHeading(), 0);
    const QList<KanWyk> values = chosen({0, 1, 3});
    Progress silent;
    struct Case {
        const CLSplik& file;
        int parts;
        int ranges;
    };
    for (const Case& c :
         {Case{file, 1, 3}, Case{file, 3, 3}, Case{seam, 3, 3}, Case{often, 0, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1 in %2 parts").arg(c.file.path).arg(c.parts).toStdString());
        QVector<GraphSeries> every;
        ASSERT_TRUE(GraphData::read(c.file, values, every, silent));
        GraphStore store;
        ASSERT_TRUE(store.open(c.file, values, silent, c.parts));
        EXPECT_EQ(store.ranges(), c.ranges);
        EXPECT_TRUE(store.outOfOrder());
        QVector<GraphSeries> all;
        ASSERT_TRUE(store.all(all));
        for (int j = 0; j < values.size(); ++j) {
            const GraphSeries& e = every[j];
            ASSERT_EQ(store.points(j), e.x.size());
            EXPECT_EQ(all[j].x, e.x);
            EXPECT_EQ(all[j].y, e.y);
            EXPECT_EQ(all[j].flags, e.flags);
            double a = 0, b = 0;
            ASSERT_TRUE(store.timeSpan(j, a, b));
            EXPECT_EQ(a, e.x.first());
            EXPECT_EQ(b, e.x.last());
            ASSERT_TRUE(store.valueSpan(j, a, b));
            EXPECT_EQ(a, *std::min_element(e.y.begin(), e.y.end()));
            EXPECT_EQ(b, *std::max_element(e.y.begin(), e.y.end()));
            // Points by number, where the pieces overlap and where they do not.
            for (qint64 k : {qint64(0), qint64(999), qint64(1000), qint64(2500), qint64(4321),
                             qint64(7000), e.x.size() - 1}) {
                double x = 0;
                ASSERT_TRUE(store.pointTime(j, k, x)) << k;
                EXPECT_EQ(x, e.x[int(k)]) << "point " << k << " value " << j;
            }
            for (double minute : {-5.0, 1000.3, 1999.9, 2000.6, 3000.0, 6000.0}) {
                double x = 0, y = 0;
                ASSERT_TRUE(store.nearest(j, kStart + 60 * minute, x, y));
                EXPECT_EQ(
                    std::abs(x - (kStart + 60 * minute)),
                    std::abs(*std::min_element(e.x.begin(), e.x.end(), [&](double p, double q) {
                        return std::abs(p - kStart - 60 * minute) <
                               std::abs(q - kStart - 60 * minute);
                    }) - (kStart + 60 * minute)));
            }
        }
        // A narrow view: every point in view, in time order, with its value; a wide one:
        // each value's lowest and highest.
        for (const int columns : {1000, 40}) {
            const double from = kStart + 60 * 1500;
            const double to = kStart + 60 * (columns == 1000 ? 1700 : 4500);
            QVector<GraphSeries> out;
            ASSERT_TRUE(store.view(from, to, columns, out));
            const std::vector<qint64> counts = store.pointsIn(from, to);
            for (int j = 0; j < values.size(); ++j) {
                const GraphSeries& e = every[j];
                ASSERT_TRUE(std::is_sorted(out[j].x.begin(), out[j].x.end()));
                QVector<double> inView, got;
                for (int k = 0; k < e.x.size(); ++k) {
                    if (e.x[k] >= from && e.x[k] <= to) {
                        inView << e.y[k];
                    }
                }
                for (int k = 0; k < out[j].x.size(); ++k) {
                    if (out[j].x[k] >= from && out[j].x[k] <= to) {
                        got << out[j].y[k];
                    }
                }
                EXPECT_EQ(counts[size_t(j)], inView.size());
                if (columns == 1000) {
                    EXPECT_EQ(got, inView) << "value " << j;
                }
                EXPECT_EQ(*std::min_element(got.begin(), got.end()),
                          *std::min_element(inView.begin(), inView.end()));
                EXPECT_EQ(*std::max_element(got.begin(), got.end()),
                          *std::max_element(inView.begin(), inView.end()));
            }
        }
    }
}

// Thirty pieces of 2000 records whose times overlap, the whole file in 100 columns: each
// piece alone is few enough records to draw every point, all of them are not; the view is
// summed up per column (a few points a column from each piece), with each column's extremes.
TEST(GraphStore, ManyPiecesInViewAreSummedUpAsOne) {
    TestFiles files;
    const qint64 n = 30;
    QByteArray bytes;
    for (qint64 k = 0; k < n; ++k) {
        FixtureSpec spec = TestFiles::spec(FileKind::Main, 2000);
        spec.startSeconds += 6000 * k;  // each piece a hundred minutes after the one before
        spec.firstSequence = 1 + 2000 * k;
        CLSplik piece(files.write(QStringLiteral("p%1.txt").arg(k), spec));
        ASSERT_EQ(piece.ReadHeading(), 0);
        const QByteArray text = TestFiles::read(piece.path);
        bytes += bytes.isEmpty() ? text : text.mid(int(piece.dataStart));
    }
    CLSplik file(files.write("many.txt", bytes));
    ASSERT_EQ(file.ReadHeading(), 0);
    const QList<KanWyk> values = chosen({0});
    Progress silent;
    GraphStore store;
    ASSERT_TRUE(store.open(file, values, silent));
    ASSERT_EQ(store.ranges(), int(n));
    QVector<GraphSeries> every;
    ASSERT_TRUE(GraphData::read(file, values, every, silent));
    double first = 0, last = 0;
    ASSERT_TRUE(store.timeSpan(0, first, last));
    QVector<GraphSeries> out;
    ASSERT_TRUE(store.view(first, last, 100, out));
    // Every point would be 60 000; a piece covers about 41 of the columns.
    EXPECT_LT(out[0].x.size(), 10000);
    EXPECT_EQ(*std::min_element(out[0].y.begin(), out[0].y.end()),
              *std::min_element(every[0].y.begin(), every[0].y.end()));
    EXPECT_EQ(*std::max_element(out[0].y.begin(), out[0].y.end()),
              *std::max_element(every[0].y.begin(), every[0].y.end()));
}

// Read in three parts (as on a machine of several cores), the file gives what one reading
// gives, also where the parts meet on a record without data, a jump in the numbers, or times
// that go back.
TEST(GraphStore, PartsReadOnTheirOwnCoresJoinAsOne) {
    TestFiles files;
    FixtureSpec spec = marked(20000);
    // 157 stretches of 128: the parts meet at stretches 52 and 104.
    spec.status[52 * 128 - 1] = 'C';
    spec.noValue << qMakePair(52LL * 128 - 2, 1);
    spec.gapAfter << 104 * 128 - 1;
    for (qint64 i = 104 * 128; i < 105 * 128; ++i) {
        spec.status[i] = 'E';  // the third part begins with a stretch without data
    }
    CLSplik file(files.write("m.txt", spec));
    ASSERT_EQ(file.ReadHeading(), 0);
    const QList<KanWyk> values = chosen({0, 1, 3});
    Progress silent;
    GraphStore one;
    GraphStore three;
    ASSERT_TRUE(one.open(file, values, silent, 1));
    ASSERT_TRUE(three.open(file, values, silent, 3));
    EXPECT_FALSE(three.outOfOrder());
    for (int j = 0; j < values.size(); ++j) {
        EXPECT_EQ(three.points(j), one.points(j));
        double a = 0, b = 0, c = 0, d = 0;
        ASSERT_TRUE(three.valueSpan(j, a, b));
        ASSERT_TRUE(one.valueSpan(j, c, d));
        EXPECT_EQ(a, c);
        EXPECT_EQ(b, d);
    }
    struct View {
        double from, to;
        int columns;
    };
    const View views[] = {{6650, 6700, 1000},
                          {13300, 13350, 1000},
                          {0, 20000, 150},
                          {6000, 14000, 100},
                          {6655.5, 6800, 1000},
                          {13311.5, 13600, 1000},
                          // Columns of two stretches, the part's first one beginning one.
                          {6656, 6656 + 256 * 50, 50},
                          {13312, 13312 + 256 * 20, 20}};
    for (const View& v : views) {
        QVector<GraphSeries> a;
        QVector<GraphSeries> b;
        ASSERT_TRUE(one.view(kStart + 60 * v.from, kStart + 60 * v.to, v.columns, a));
        ASSERT_TRUE(three.view(kStart + 60 * v.from, kStart + 60 * v.to, v.columns, b));
        for (int j = 0; j < values.size(); ++j) {
            EXPECT_EQ(b[j].x, a[j].x) << v.from;
            EXPECT_EQ(b[j].y, a[j].y) << v.from;
            EXPECT_EQ(b[j].flags, a[j].flags) << v.from << " value " << j;
        }
    }

    // Times going back just where the second part begins.
    QByteArray bytes = TestFiles::read(file.path);
    const qint64 length = file.recordLength;
    const qint64 seam = file.dataStart + 52 * 128 * length;
    bytes.replace(int(seam), 17, QByteArray("24-01-01;00:00:00"));
    CLSplik back(files.write("back.txt", bytes));
    ASSERT_EQ(back.ReadHeading(), 0);
    GraphStore parts;
    ASSERT_TRUE(parts.open(back, values, silent, 3));
    EXPECT_TRUE(parts.outOfOrder());
}

// Fields written otherwise than "-12,34" (read one by one, not as hundredths) among the usual
// ones: each stretch's lowest, highest, first and last value and its emergency mark are those
// of every point, whichever way each was written.
TEST(GraphStore, FieldsWrittenOtherwiseKeepTheirPlaceInTheSummary) {
    TestFiles files;
    CLSplik plain(files.write("plain.txt", TestFiles::spec(FileKind::Main, 20000)));
    ASSERT_EQ(plain.ReadHeading(), 0);
    QByteArray bytes = TestFiles::read(plain.path);
    struct Field {
        qint64 record;
        const char* text;  // value 0's six characters
    };
    const Field fields[] = {{5, "1234,5"},    {6, "-999,9"},  // the file's highest and lowest
                            {130, " -0,00"},  {131, "   -7 "},
                            {260, "  12a5"},                      // an emergency, written otherwise
                            {384, "0,0001"},                      // a stretch's first
                            {9000, "12-3,4"}, {9001, " ?,?? "}};  // no number: no point
    for (const Field& f : fields) {
        bytes.replace(int(plain.dataStart + f.record * plain.recordLength + 22), 6, f.text);
    }
    // Every stretch's last value written otherwise, and the file's last.
    for (qint64 r = 127; r < 20000 + 127; r += 128) {
        const qint64 at = plain.dataStart + std::min<qint64>(r, 19999) * plain.recordLength + 22;
        bytes.replace(int(at), 6, "  7.5 ");
    }
    CLSplik file(files.write("m.txt", bytes));
    ASSERT_EQ(file.ReadHeading(), 0);
    const QList<KanWyk> values = chosen({0, 1});
    Progress silent;
    QVector<GraphSeries> every;
    ASSERT_TRUE(GraphData::read(file, values, every, silent));
    for (const int parts : {1, 3}) {
        GraphStore store;
        ASSERT_TRUE(store.open(file, values, silent, parts));
        for (int j = 0; j < values.size(); ++j) {
            const GraphSeries& all = every[j];
            EXPECT_EQ(store.points(j), all.x.size());
            double lo = 0, hi = 0;
            ASSERT_TRUE(store.valueSpan(j, lo, hi));
            EXPECT_EQ(lo, *std::min_element(all.y.begin(), all.y.end()));
            EXPECT_EQ(hi, *std::max_element(all.y.begin(), all.y.end()));
        }
        // Whole stretches a column: every value drawn is a value of the file, at its place.
        for (const int columns : {10, 150}) {
            QVector<GraphSeries> out;
            ASSERT_TRUE(store.view(kStart, kStart + 60 * 20000, columns, out));
            for (int j = 0; j < values.size(); ++j) {
                const GraphSeries& all = every[j];
                for (int k = 0; k < out[j].x.size(); ++k) {
                    const double y = out[j].y[k];
                    EXPECT_TRUE(std::find(all.y.begin(), all.y.end(), y) != all.y.end())
                        << "value " << j << " drawn " << y << " in " << columns << " columns";
                }
                const double lowest = *std::min_element(out[j].y.begin(), out[j].y.end());
                EXPECT_EQ(lowest, *std::min_element(all.y.begin(), all.y.end()));
            }
            // Sixteen stretches a column: each column is summed up from whole stretches
            // (first, lowest, highest, last at one time) and ends with its last stretch's last
            // value.
            const GraphSeries& v = out[0];
            int summed = 0;
            for (int k = 0; columns == 10 && k + 3 < v.x.size(); ++k) {
                int e = k;
                while (e + 1 < v.x.size() && v.x[e + 1] == v.x[k]) {
                    ++e;
                }
                if (e - k >= 3) {
                    EXPECT_EQ(v.y[e], 7.5) << "column at " << (v.x[k] - kStart) / 60;
                    ++summed;
                }
                k = e;
            }
            EXPECT_TRUE(summed >= 8 || columns != 10);
            // The emergency value written otherwise keeps its mark.
            EXPECT_TRUE(std::any_of(v.flags.begin(), v.flags.end(),
                                    [](quint8 fl) { return fl & GraphSeries::Emergency; }));
        }
        // A stretch read point by point: its first and last are the odd ones, the emergency
        // value has its mark and the negative zero its sign.
        QVector<GraphSeries> near;
        ASSERT_TRUE(store.view(kStart + 60 * 128, kStart + 60 * 511, 1000, near));
        const GraphSeries& v = near[0];
        auto at = [&](qint64 record) {
            return int(std::lower_bound(v.x.begin(), v.x.end(), kStart + 60.0 * record) -
                       v.x.begin());
        };
        EXPECT_TRUE(std::signbit(v.y[at(130)]));
        EXPECT_EQ(v.y[at(131)], -7.0);
        EXPECT_EQ(v.y[at(260)], 12.5);
        EXPECT_TRUE(v.flags[at(260)] & GraphSeries::Emergency);
        EXPECT_EQ(v.y[at(384)], double(0.0001f));
        EXPECT_EQ(v.y[at(511)], 7.5);
    }
    // The fields that are no number gave no point.
    EXPECT_EQ(every[0].x.size(), 20000 - 2);
}

// A pause in recording (the device off for two months) in the middle of a stretch: however
// wide the view, no line is drawn inside the pause but the one joining its two sides. And an
// hourly archive's lines break where its record numbers jump, as a main archive's do.
TEST(GraphStore, PausesAndHourlyNumberGaps) {
    TestFiles files;
    CLSplik paused(joined(files, "paused.txt", 10050, 9950, 10050 * 60 + 60LL * 86400));
    ASSERT_EQ(paused.ReadHeading(), 0);
    GraphStore store;
    Progress silent;
    ASSERT_TRUE(store.open(paused, chosen({0}), silent));
    const double lastBefore = kStart + 60 * 10049;
    const double firstAfter = kStart + 60 * 10050 + 60 * 86400;
    double first = 0, last = 0;
    ASSERT_TRUE(store.timeSpan(0, first, last));
    for (const int columns : {5, 12, 40, 400, 4000}) {
        QVector<GraphSeries> out;
        ASSERT_TRUE(store.view(first, last, columns, out));
        for (const double x : out[0].x) {
            EXPECT_TRUE(x <= lastBefore || x >= firstAfter) << columns << " columns: " << x;
        }
    }

    FixtureSpec hourly = TestFiles::spec(FileKind::Hourly, 12);
    hourly.gapAfter = {5};
    CLSpliksumsred archive(files.write("h.txt", hourly));
    ASSERT_EQ(archive.readSet(1), 0);
    KanWyk value;
    value.nrkan = 0;
    ASSERT_TRUE(store.open(archive, {value}, silent));
    QVector<GraphSeries> out;
    ASSERT_TRUE(store.view(kStart - 3600, kStart + 12 * 3600, 1000, out));
    ASSERT_EQ(out[0].x.size(), 12);
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ((out[0].flags[k] & GraphSeries::BreakBefore) != 0, k == 6) << k;
    }
}
