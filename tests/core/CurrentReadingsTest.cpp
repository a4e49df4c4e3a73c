// Current readings: the caption lists into tables and elements, the value ticks, the
// exchanges' attempt rules, the exchange files, the period and the stored settings.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "MemoryTransport.h"
#include "TestFiles.h"
#include "WriteLimit.h"
#include "link/Crc7.h"
#include "link/RSN485.h"
#include "readings/CurrentReadings.h"
#include "readings/ExchangeFile.h"
#include "readings/ReadingExchange.h"
#include "readings/ReadingGraphSettings.h"
#include "readings/ReadingTables.h"
#include "readings/ReadingValue.h"
#include "readings/VisualLayout.h"
#include "shell/IniFile.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::MemoryTransport;
using k417::test::TestFiles;
using Piece = MemoryTransport::Piece;

namespace {

// A device frame: the text, one Crc7 byte computed over the text, then a carriage return.
QByteArray reply(const QByteArray& text) {
    return text + char(Crc7::of(text)) + '\r';
}

QByteArray wrongCrc(const QByteArray& text) {
    QByteArray r = reply(text);
    // Flips the low bit of the check byte, the second-last byte, so the text is intact and only
    // the check fails.
    r[r.size() - 2] = char(r[r.size() - 2] ^ 1);
    return r;
}

// A link to a device in memory that answers with the given frames in turn.
struct MemoryLink {
    MemoryTransport* device;
    std::unique_ptr<RSN485> link;
    explicit MemoryLink(const QList<QByteArray>& answers) {
        LinkSettings s;
        s.mode = "TCP/IP";
        auto transport = std::make_unique<MemoryTransport>();
        // The raw pointer is kept before the transport is moved into RSN485, so tests can read
        // what was sent and queue answers after the link owns it.
        device = transport.get();
        for (const QByteArray& a : answers) {
            device->answers << QList<Piece>{Piece{10, a, 0}};
        }
        link = std::make_unique<RSN485>("K417", "ADMIN 03", s, std::move(transport));
        device->open();
    }
    QList<QByteArray> bodies() const {
        QList<QByteArray> out;
        for (const QByteArray& s : device->sent) {
            // Drops the first byte and the last two bytes of each sent frame, leaving bodies such
            // as "03;D_H;00;".
            out << s.mid(1, s.size() - 3);
        }
        return out;
    }
};

// The second caption has spaces around its fields and a seventh field. The fourth starts with a
// letter that has no table, so it becomes an element without a row.
const QList<QByteArray> kValueCaptions{"A1 Flow;01;m3/h;0;QA01;QA01",
                                       "A2 Pressure ; 02 ; bar ;0;PA2;PA2;extra",
                                       "B1 Level;03;%;0;LB01;LB01", "Q9 Other;04;;0;OT01;OT01"};
// "A1Tot1" and "A1TotH" fill row A1's Tot.1 and Tot.H columns. "A1TotQ" is another kind, so it
// renames row A1's unit. "B9Tot1" matches no row, and "B1Tot2" fills row B1's Tot.2 columns.
const QList<QByteArray> kTotaliserCaptions{"A1Tot1: Flow;m3;T01", "A1TotH: Flow;m3;T02",
                                           "A1TotQ: Flow;m3 new;T03", "B9Tot1: None;m3;T04",
                                           "B1Tot2: Level;l;T05"};

ReadingTables tables() {
    ReadingTables t;
    t.addValueCaptions(kValueCaptions);
    t.addTotaliserCaptions(kTotaliserCaptions);
    return t;
}

}  // namespace

TEST(ReadingTables, CaptionsGoIntoTheirTablesAndElements) {
    const ReadingTables t = tables();
    // rows is indexed by table letter: A is 0, B is 1.
    ASSERT_EQ(t.rows[0].size(), 2);  // A
    ASSERT_EQ(t.rows[1].size(), 1);  // B
    EXPECT_EQ(t.rowCount(), 3);      // "Q9 Other" has no table
    EXPECT_EQ(t.rows[0][0].cells[0], "A1 Flow");
    EXPECT_EQ(t.rows[0][1].cells[0], "A2 Pressure");
    EXPECT_EQ(t.rows[0][1].cells[2], "bar");
    // The identifier is cut to the length of field 5.
    EXPECT_EQ(t.elements[1].identifier, "PA2");
    // 9 elements are the 4 value captions plus the 5 totaliser captions, rowless ones included.
    // processCount counts only the 4 value captions.
    EXPECT_EQ(t.elements.size(), 9);
    EXPECT_EQ(t.processCount, 4);
    // Totalisers: kind 1 and H into their columns, another kind renames the row.
    EXPECT_EQ(t.rows[0][0].cells[3], "Tot.1");
    EXPECT_EQ(t.rows[0][0].cells[5], "m3");
    EXPECT_EQ(t.rows[0][0].cells[9], "Tot.H");
    // Row A1 has no kind-2 totaliser, so its Tot.2 column stays empty.
    EXPECT_EQ(t.rows[0][0].cells[6], "");
    EXPECT_EQ(t.rows[0][0].cells[2], "m3 new");
    EXPECT_EQ(t.rows[1][0].cells[6], "Tot.2");
    EXPECT_EQ(t.rows[1][0].cells[8], "l");
    EXPECT_EQ(t.elements[4].caption, "A1Tot1: Flow");
    EXPECT_EQ(t.elements[4].identifier, "T01");
    EXPECT_EQ(t.elements[7].caption, "B9Tot1: None");  // no row, still an element
}

TEST(ReadingTables, ATickFillsEachRowWithItsOwnValues) {
    ReadingTables t = tables();
    // d holds six leading fields, then one value per value caption (10 in all). tot holds the same
    // six fields, then one value per totaliser caption (11 in all).
    const QList<QByteArray> d{"K417 v1.00 03", "0",   "24-05-06", "12:00:05", " ", "F",
                              " 12,5",         "4a2", "**",       "7,0"};
    const QList<QByteArray> tot{"K417 v1.00 03", "0",   "24-05-06", "12:00:05", "W",  "D",
                                "100",           "200", "300",      "400",      "500"};
    ReadingTables::Values v;
    ASSERT_TRUE(t.fill(d, tot, v));
    EXPECT_EQ(v.ep1, "K417 v1.00 03");
    EXPECT_EQ(v.ep3, "24-05-06");
    EXPECT_EQ(v.ep4, "12:00:05");
    EXPECT_EQ(v.ep5, "clock auto adjusted off");
    EXPECT_EQ(v.ep2, "F - FIFO memory data");
    EXPECT_EQ(t.rows[0][0].cells[1], "12,5");
    EXPECT_EQ(t.rows[0][1].cells[1], "4a2");
    EXPECT_EQ(t.rows[1][0].cells[1], "**");
    EXPECT_EQ(t.rows[0][0].cells[4], "100");
    EXPECT_EQ(t.rows[0][0].cells[10], "200");
    // The totaliser without a row does not shift the next one.
    EXPECT_EQ(t.rows[1][0].cells[7], "500");
    // elementValues is indexed by element. Element 3 is "Q9 Other" and gets d[9]. Element 8 is
    // "B1Tot2" and gets tot[10].
    EXPECT_EQ(v.elementValues.value(3), "7,0");
    EXPECT_EQ(v.elementValues.value(8), "500");
    // Fewer values than captions: nothing changes.
    ReadingTables::Values short_;
    // Each list is one value short. fill returns false and the cells keep the values of the
    // previous tick.
    EXPECT_FALSE(t.fill(d.mid(0, 9), tot, short_));
    EXPECT_FALSE(t.fill(d, tot.mid(0, 10), short_));
    EXPECT_EQ(t.rows[0][0].cells[1], "12,5");

    const struct {
        QByteArray field;
        QString clock, status;
    } texts[] = {{"W", "W - winter Time", "NOT."},
                 {"S", "S - summer Time", "NOT."},
                 {"D", "NOT.", "D - current reading"},
                 {"H", "NOT.", "H - history from archive"},
                 {"C", "NOT.", "C - comments"},
                 {"E", "NOT.", "E - event"},
                 {"", "NOT.", "NOT."},
                 {"  ", "NOT.", "NOT."}};
    // clockText knows only W and S, and statusText knows only D, H, C and E. Any other field,
    // empty or blank included, gives "NOT.".
    for (const auto& c : texts) {
        EXPECT_EQ(ReadingTables::clockText(c.field), c.clock) << c.field.constData();
        EXPECT_EQ(ReadingTables::statusText(c.field), c.status) << c.field.constData();
    }
}

TEST(ReadingValue, ShadesAndNumbers) {
    const struct {
        QString text;
        ReadingValue::Shade shade;
        bool plotted;
        double y;
    } cases[] = {
        {"12,5", ReadingValue::Shade::Window, true, 12.5},
        {" 12a5", ReadingValue::Shade::Yellow, true, 12.5},
        {"**", ReadingValue::Shade::Face, false, 0},
        {"--", ReadingValue::Shade::Yellow, false, 0},
        {"**a", ReadingValue::Shade::Yellow, false, 0},  // the later rule wins
        {"-3", ReadingValue::Shade::Window, true, -3},
        {"abc", ReadingValue::Shade::Yellow, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadingValue::shade(c.text), c.shade) << qPrintable(c.text);
        double y = 0;
        EXPECT_EQ(ReadingValue::number(c.text, y), c.plotted) << qPrintable(c.text);
        if (c.plotted) {
            EXPECT_DOUBLE_EQ(y, c.y);
        }
    }
}

// period drops a minus sign and accepts a leading space. Zero is a value error. Anything that is
// not a whole number, such as "1,5", is a format error. Both errors return 0 and set the caption
// and message.
TEST(CurrentReadings, ThePeriod) {
    const struct {
        QString text;
        int seconds;
        QString caption;
    } cases[] = {{"5", 5, ""},
                 {"-7", 7, ""},
                 {" 12", 12, ""},
                 {"0", 0, "TIME VALUE ERROR !!!"},
                 {"-0", 0, "TIME VALUE ERROR !!!"},
                 {"", 0, "TIME FORMAT ERROR !!!"},
                 {"ab", 0, "TIME FORMAT ERROR !!!"},
                 {"1,5", 0, "TIME FORMAT ERROR !!!"}};
    for (const auto& c : cases) {
        QString message;
        QString caption;
        EXPECT_EQ(CurrentReadings::period(c.text, &message, &caption), c.seconds)
            << qPrintable(c.text);
        EXPECT_EQ(caption, c.caption) << qPrintable(c.text);
    }
    QString message;
    QString caption;
    CurrentReadings::period("x", &message, &caption);
    EXPECT_EQ(message, "Invalid definition of period\ntime at current reading .");
    CurrentReadings::period("0", &message, &caption);
    EXPECT_EQ(message, "Invalid value of period\ntime at current reading .");
}

TEST(ReadingExchange, CaptionListings) {
    Progress quiet;
    {
        // Code 24 at once: an empty list.
        MemoryLink m({reply("K417;A;24;")});
        ReadingExchange x(*m.link, quiet);
        QList<QByteArray> items{"old"};
        EXPECT_TRUE(x.listCaptions("D_H", "00", items));
        EXPECT_TRUE(items.isEmpty());
        // The first request carries the start index. Each later request for the next item leaves
        // it out. The answer "K417;A;24;" ends the list.
        EXPECT_EQ(m.bodies(), QList<QByteArray>{"03;D_H;00;"});
    }
    {
        // A failure inside the listing starts it again from the start index.
        MemoryLink m({reply("K417;A1 Flow;01;m3/h;0;QA01;QA01;"), wrongCrc("K417;B;"),
                      reply("K417;A1 Flow;01;m3/h;0;QA01;QA01;"), reply("K417;A;24;")});
        ReadingExchange x(*m.link, quiet);
        QList<QByteArray> items;
        EXPECT_TRUE(x.listCaptions("T_H", "001", items));
        EXPECT_EQ(items, QList<QByteArray>{"A1 Flow;01;m3/h;0;QA01;QA01"});
        // After the wrong check byte, the listing starts again from "001" and the item read before
        // the failure is not added twice.
        EXPECT_EQ(m.bodies(),
                  (QList<QByteArray>{"03;T_H;001;", "03;T_H;", "03;T_H;001;", "03;T_H;"}));
    }
    {
        // Three wrong check bytes: three numbered lines, one box.
        MemoryLink m({wrongCrc("K417;x;"), wrongCrc("K417;x;"), wrongCrc("K417;x;")});
        ReadingExchange x(*m.link, quiet);
        QList<QByteArray> items;
        EXPECT_FALSE(x.listCaptions("D_H", "00", items));
        // Each failed attempt adds one numbered line. After the third the listing returns false.
        EXPECT_EQ(x.errors(),
                  "1. Invalid CRC at received data.\n2. Invalid CRC at received data.\n3. "
                  "Invalid CRC at received data.\n");
    }
    {
        // Another code is an error; a caption holding ";A;" is data.
        MemoryLink m({reply("K417;A;13;"), reply("K417;A1;A;;0;X;X;"), reply("K417;A;24;")});
        ReadingExchange x(*m.link, quiet);
        QList<QByteArray> items;
        EXPECT_TRUE(x.listCaptions("D_H", "00", items));
        EXPECT_EQ(items, QList<QByteArray>{"A1;A;;0;X;X"});
    }
}

TEST(ReadingExchange, BusyAnswersWaitWithoutUsingAttempts) {
    Progress quiet;
    MemoryLink m({reply("K417;A;90;"), reply("K417;A;90;"), reply("K417;A;90;"),
                  reply("K417;A;90;"), reply("K417 v1;0;24-05-06;12:00:00;W;D;1,5;;")});
    ReadingExchange x(*m.link, quiet);
    const qint64 before = m.device->nowMs();
    QList<QByteArray> items;
    ASSERT_TRUE(x.readValues("D", items));
    // Code 90 means busy. Each busy answer waits and asks again without using one of the three
    // attempts. Four busy answers take at least 4000 ms with the default pace.
    EXPECT_GE(m.device->nowMs() - before, 4000);  // a second per busy answer
    EXPECT_TRUE(x.errors().isEmpty());
    EXPECT_EQ(items,
              (QList<QByteArray>{"K417 v1", "0", "24-05-06", "12:00:00", "W", "D", "1,5", ""}));
    // The link's pace sets the wait.
    MemoryLink quick({reply("K417;A;90;"), reply("K417;A;90;"),
                      reply("K417 v1;0;24-05-06;12:00:00;W;D;1,5;;")});
    // With a 50 ms wait, two busy answers take at least 100 ms and stay well under a second.
    quick.link->pace.busyWaitMs = 50;
    ReadingExchange q(*quick.link, quiet);
    const qint64 start = quick.device->nowMs();
    ASSERT_TRUE(q.readValues("D", items));
    EXPECT_GE(quick.device->nowMs() - start, 100);
    EXPECT_LT(quick.device->nowMs() - start, 1000);
    // Any other code uses an attempt.
    MemoryLink codes({reply("K417;A;27;"), reply("K417;A;24;"), reply("K417;A;99;")});
    ReadingExchange y(*codes.link, quiet);
    EXPECT_FALSE(y.readValues("T", items));
    EXPECT_EQ(y.errors(),
              "1. Error code in response.\n2. Error code in response.\n3. Error code in "
              "response.\n");
}

// Stop pressed (or Ctrl-C) once the device has been asked n times.
struct StopAfter : Progress {
    const MemoryTransport* device;
    int n;
    StopAfter(const MemoryTransport* d, int count) : device(d), n(count) {}
    // Reports Stop once the device has received n requests.
    bool stopRequested() const override { return device->sent.size() >= n; }
};

TEST(ReadingExchange, StopActsWithinOneExchangeAndAListingEnds) {
    QList<QByteArray> items;
    // A device busy for ever: the value request stops at the request after Stop, and so
    // does a listing.
    const QList<QByteArray> busy(50, reply("K417;A;90;"));
    for (const bool values : {true, false}) {
        MemoryLink m(busy);
        StopAfter stop(m.device, 2);
        ReadingExchange x(*m.link, stop);
        EXPECT_FALSE(values ? x.readValues("D", items) : x.listCaptions("D_H", "00", items));
        EXPECT_TRUE(x.stopped());
        // With n of 2, both a value request and a listing end after exactly two requests, and
        // stopped() is true.
        EXPECT_EQ(m.device->sent.size(), 2) << values;
    }
    // A listing that never ends with code 24 fails after as many items as codes can number.
    const QList<QByteArray> endless(ReadingExchange::kMaxItems + 5,
                                    reply("K417;A1 Flow;01;m3/h;0;QA01;QA01;"));
    MemoryLink m(endless);
    Progress quiet;
    ReadingExchange x(*m.link, quiet);
    EXPECT_FALSE(x.listCaptions("D_H", "00", items));
    EXPECT_FALSE(x.stopped());
    // A listing that never gets code 24 sends exactly kMaxItems requests. The error text gives
    // that limit as 1000 items.
    EXPECT_EQ(m.device->sent.size(), ReadingExchange::kMaxItems);
    EXPECT_EQ(x.errors(), "1. No end of the caption list after 1000 items.\n");
    // A listing that fails every second answer starts again for ever: bounded too.
    QList<QByteArray> flaky;
    for (int i = 0; i < 2 * ReadingExchange::kMaxItems + 10; ++i) {
        flaky << (i % 2 == 0 ? reply("K417;A1 Flow;01;m3/h;0;QA01;QA01;") : wrongCrc("K417;x;"));
    }
    MemoryLink restarting(flaky);
    ReadingExchange y(*restarting.link, quiet);
    EXPECT_FALSE(y.listCaptions("D_H", "00", items));
    // A good answer followed by a wrong check byte restarts the listing each time. The number of
    // requests stays within twice kMaxItems, and the same limit error ends the list.
    EXPECT_LE(restarting.device->sent.size(), 2 * ReadingExchange::kMaxItems);
    EXPECT_TRUE(y.errors().endsWith("No end of the caption list after 1000 items.\n"));
}

TEST(ExchangeFile, HeaderSnapshotAndStop) {
    TestFiles files;
    ExchangeFile f(files.path("dane.dat"));
    EXPECT_TRUE(f.writeStop());  // no file yet: nothing written
    EXPECT_FALSE(QFile::exists(f.path()));
    ASSERT_TRUE(f.writeHeader({"A1 Flow;01;m3/h", "A2 P;02;bar"}));
    EXPECT_EQ(TestFiles::read(f.path()), "A1 Flow;01;m3/h\r\nA2 P;02;bar\r\n");
    // 30 is the byte count of both header lines with their CR LF: 17 plus 13.
    EXPECT_EQ(f.headerLength(), 30);
    ASSERT_TRUE(f.writeSnapshot({"K417", "0", "123,45"}));
    EXPECT_EQ(TestFiles::read(f.path()),
              "A1 Flow;01;m3/h\r\nA2 P;02;bar\r\nK417\r\n0\r\n123,45\r\n");
    // A shorter snapshot leaves nothing of the longer one behind.
    ASSERT_TRUE(f.writeSnapshot({"K417", "0", "1"}));
    EXPECT_EQ(TestFiles::read(f.path()), "A1 Flow;01;m3/h\r\nA2 P;02;bar\r\nK417\r\n0\r\n1\r\n");
    ASSERT_TRUE(f.writeStop());
    EXPECT_EQ(TestFiles::read(f.path()), "STOP");
    // writeStop replaces the whole content with "STOP", and no file with the ".~tmp" suffix
    // remains beside it.
    EXPECT_FALSE(QFile::exists(f.path() + ".~tmp"));
    // A full disk: the failure is told and the old file stays whole.
    ASSERT_TRUE(f.writeHeader({"A1"}));
    {
        k417::test::WriteLimit full(8);
        // While the limit object lives the snapshot cannot be written in full. writeSnapshot
        // returns false, error() is set and the file still holds only the earlier header.
        EXPECT_FALSE(f.writeSnapshot({"0123456789", "0123456789"}));
    }
    EXPECT_FALSE(f.error().isEmpty());
    EXPECT_EQ(TestFiles::read(f.path()), "A1\r\n");
}

TEST(ReadingGraphSettings, StoredTexts) {
    TestFiles files;
    IniFile ini(files.path("K417-RP.cfg"));
    ReadingGraphSettings d = ReadingGraphSettings::read(ini, "ADMIN 03");
    // With nothing stored, the defaults are written as points;autoY;minY;maxY with decimal commas.
    EXPECT_EQ(d.text(), "100;1;0,0;100,0");
    ini.writeString("ADMIN 03", "BOKwykres", "3;0;Emin;Emax");
    const ReadingGraphSettings s = ReadingGraphSettings::read(ini, "ADMIN 03");
    EXPECT_EQ(s.points, 3);
    EXPECT_FALSE(s.autoY);
    // "Emin" and "Emax" are not numbers, so minY and maxY keep their defaults, while points and
    // autoY come from the stored text.
    EXPECT_EQ(s.minY, "0,0");
    EXPECT_EQ(s.maxY, "100,0");
    ini.writeString("ADMIN 03", "A1 Flow", "0;255");
    const auto row = ReadingGraphSettings::readRow(ini, "ADMIN 03", "A1 Flow");
    EXPECT_FALSE(row.shown);
    EXPECT_EQ(row.colour, 255u);
    // A new row does not take the colour of the rows before it.
    const auto fresh = ReadingGraphSettings::readRow(ini, "ADMIN 03", "A2 Flow", {row.colour});
    EXPECT_TRUE(fresh.shown);
    const auto next =
        ReadingGraphSettings::readRow(ini, "ADMIN 03", "A3 Flow", {row.colour, fresh.colour});
    EXPECT_NE(fresh.colour, 255u);
    EXPECT_NE(next.colour, fresh.colour);
    EXPECT_NE(next.colour, 255u);
}

TEST(VisualLayout, EachAddressHasItsOwnLayout) {
    TestFiles files;
    const QString path = files.path("K417-RP.wz");
    {
        VisualLayout five(path, "05");
        five.setGroup(0, {true, "/pictures/a.png"});
        five.setElement('A', KN_WZ{true, "QA01", "A1 Flow", "m3/h", 10, 20});
        five.setElement('A', KN_WZ{true, "T01", "A1Tot1: Flow", "m3", 30, 40});
        five.setElement('B', KN_WZ{false, "QB01", "B1 Flow", "", 1, 2});
        QString why;
        ASSERT_TRUE(five.save(&why)) << qPrintable(why);
    }
    VisualLayout five(path, "05");
    VisualLayout six(path, "06");
    EXPECT_TRUE(five.exists());
    EXPECT_FALSE(six.exists());
    EXPECT_TRUE(six.elements().isEmpty());
    EXPECT_FALSE(six.group(0).shown);
    // An address with nothing saved has no elements, and group 0 is hidden with the picture
    // "NULL".
    EXPECT_EQ(six.group(0).picture, "NULL");
    EXPECT_EQ(five.group(0).picture, "/pictures/a.png");
    const QList<KN_WZ> e = five.elements();
    ASSERT_EQ(e.size(), 3);
    // Three-character identifiers go to the end.
    EXPECT_EQ(e[0].identifier, "QA01");
    EXPECT_EQ(e[1].identifier, "QB01");
    EXPECT_EQ(e[2].identifier, "T01");
    EXPECT_EQ(e[2].left, 30);
    EXPECT_EQ(e[2].top, 40);
    EXPECT_EQ(VisualLayout::elementText(e[0]), "1;QA01;A1 Flow;m3/h;10;20");
    // Each element is saved in the section "<address>_uklad_<table letter>" under "CBX_" plus its
    // identifier, as shown, identifier, caption, unit, left and top joined by semicolons.
    EXPECT_EQ(IniFile(path).readString("05_uklad_A", "CBX_QA01", ""), "1;QA01;A1 Flow;m3/h;10;20");
}
