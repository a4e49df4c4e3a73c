// Device reads against a device written here from the protocol alone, for answers the
// simulator never gives: a ring numbered by its places that ends at its size, a clock set
// back at a packet's edge, records of another length than the information tells, a ring that
// never comes round, a search that names the wrong record, and a card file read one answer
// behind.
#include <gtest/gtest.h>

#include <QBuffer>
#include <functional>
#include <memory>

#include "MemoryTransport.h"
#include "link/ArchiveRead.h"
#include "link/CardFileRead.h"
#include "link/Crc7.h"
#include "link/LinkSettings.h"
#include "link/RSN485.h"
#include "link/Transport.h"
#include "shell/Progress.h"

using namespace k417;

namespace {

QByteArray frame(const QByteArray& text) {
    return text + char(Crc7::of(text)) + '\r';
}

// "yy-mm-dd;hh:nn:ss" of minute m after 24-01-01 00:00.
QByteArray stamp(int m) {
    const int day = 1 + m / 1440;
    return QByteArray("24-01-") + QByteArray::number(day).rightJustified(2, '0') + ';' +
           QByteArray::number(m / 60 % 24).rightJustified(2, '0') + ':' +
           QByteArray::number(m % 60).rightJustified(2, '0') + ":00";
}

// A record of 38 characters: time, status, a value, its own number, a code word.
QByteArray record(int minute, qint64 number) {
    return stamp(minute) + ";H;  1,00;" + QByteArray::number(number).rightJustified(6, '0') +
           ";KXBM";
}

// A device in memory that answers each request as it comes, on a clock of its own. Its ring
// is asked for by places (0 .. size-1); the read starts at the eldest's place.
class StandIn : public Transport {
  public:
    QList<QByteArray> ring;  // by place
    int eldest = 0;          // place of the eldest record
    int toldLength = 38;
    int searchOff = 0;  // the search names a record this many places later
    QByteArray youngestTold;
    std::function<QByteArray(int place)> endless;  // records past the ring, for ever
    // The n-th answer (from 1) is lost: nothing comes.
    QList<int> lost;
    QList<QByteArray> requests;
    QList<QByteArray> heading{"line 0", "line 1"};

    bool open() override { return opened_ = true; }
    bool isOpen() const override { return opened_; }
    bool send(const QByteArray& bytes) override {
        const QByteArray body = bytes.mid(1, bytes.size() - 3);
        requests << body;
        const QByteArray answer = reply(body.split(';'));
        if (!lost.contains(int(requests.size()))) {
            pending_ = frame(answer);
        }
        return true;
    }
    QByteArray receive(int waitMs) override {
        if (pending_.isEmpty()) {
            now_ += qMax(waitMs, 0);
            return {};
        }
        return std::exchange(pending_, QByteArray());
    }
    void close() override { opened_ = false; }
    qint64 nowMs() const override { return now_; }
    void pause(int ms) override { now_ += ms; }

  private:
    QByteArray at(qint64 place) const {
        if (endless) {
            return endless(int(place));
        }
        return place >= 0 && place < ring.size() ? ring[int(place)] : QByteArray();
    }
    QByteArray packet(int count) {
        QByteArray records;
        for (int k = 0; k < count; ++k) {
            const QByteArray r = at(cursor_);
            if (r.isEmpty()) {
                break;
            }
            records += r + '\\';
            cursor_ = endless ? cursor_ + 1 : (cursor_ + 1) % ring.size();
            if (!endless && cursor_ == eldest) {
                break;  // the youngest has gone
            }
        }
        if (records.isEmpty()) {
            return "K417;A;25;";
        }
        const int n = packetNumber_;
        packetNumber_ = (packetNumber_ + 1) % 10;
        return "K417;" + QByteArray::number(n) + ';' + records;
    }
    QByteArray reply(const QList<QByteArray>& p) {
        const QByteArray word = p.value(1);
        if (word == "H_INFO") {
            return "K417;" + QByteArray::number(toldLength) + ";24-01-01;00:00:00;" +
                   at(eldest).left(17) + ';' + youngestTold + ';';
        }
        if (word == "H_S") {
            const QByteArray key = p.value(2) + ';' + p.value(3);
            for (int k = 0; k < (endless ? 1 : ring.size()); ++k) {
                const int place = endless ? 0 : (eldest + k) % ring.size();
                if (at(place).left(17) >= key) {
                    return "K417;" + QByteArray::number(place + searchOff) + ';';
                }
            }
            return "K417;" + QByteArray::number(ring.size()) + ';';
        }
        if (word == "H_H") {
            line_ = p.size() == 4 ? p.value(2).toInt() : line_;
            if (line_ >= heading.size()) {
                return "K417;A;24;";
            }
            const int n = line_++;
            return "K417;" + QByteArray::number(n).rightJustified(2, '0') + ';' + heading[n] +
                   "\\;";
        }
        if (word == "H" && p.size() == 5) {
            cursor_ = p.value(2).toLongLong();
            packetNumber_ = 0;
            if (at(cursor_).isEmpty()) {
                return "K417;A;25;";
            }
            perPacket_ = p.value(3).toInt();
            return packet(perPacket_);
        }
        if (word == "H") {
            return packet(perPacket_);
        }
        return "K417;A;99;";
    }

    bool opened_ = false;
    qint64 now_ = 0;
    QByteArray pending_;
    qint64 cursor_ = 0;
    int perPacket_ = 1;
    int packetNumber_ = 0;
    int line_ = 0;
};

struct Outcome {
    ArchiveRead::Result result;
    QList<QByteArray> records;
    QList<QByteArray> requests;
};

// What the gauge was told: each range, and the values in order.
struct Gauge : Progress {
    QList<qint64> ranges;
    QList<qint64> values;
    void setRange(qint64 maximum) override { ranges << maximum; }
    void setValue(qint64 value) override { values << value; }
};

Outcome readFrom(std::unique_ptr<StandIn> device, const QByteArray& begin, const QByteArray& end,
                 qint64 maxRecords = ArchiveRead::kMaxRecords, Progress* gauge = nullptr) {
    StandIn& d = *device;
    LinkSettings s;
    s.mode = "TCP/IP";
    s.ipPort = "1";
    RSN485 link("K417", "ADMIN 03", s, std::move(device));
    Progress plain;
    Progress& quiet = gauge ? *gauge : plain;
    const ArchiveRead::Info info = ArchiveRead::info(link, quiet);
    EXPECT_EQ(info.status, ArchiveRead::InfoStatus::Read);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    Outcome o;
    o.result = ArchiveRead::read(link, begin, end, info.recordLength, out, quiet, {},
                                 info.youngestDate + ';' + info.youngestTime, maxRecords);
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.size() == 39) {
            o.records << line.left(38);
        }
    }
    o.requests = d.requests;
    return o;
}

}  // namespace

TEST(StandInDevice, ReadsEndWholeOrSayWhatTheyLack) {
    struct Row {
        const char* name;
        std::function<void(StandIn&)> make;
        QByteArray end;
        ArchiveRead::Status status;
        int records;  // written, in number order
        const char* logHas;
        QByteArray begin = "24-01-01;00:00:00";
    };
    const QList<Row> rows{
        // 50 places, the eldest at 40: after a lost answer near the ring's end, places
        // counted on from the search pass it (54 of 50); the device itself is asked where
        // the last record received lies.
        {"ring of places, a lost answer at its end",
         [](StandIn& d) {
             for (int i = 0; i < 50; ++i) {
                 const int age = (i - 40 + 50) % 50;
                 d.ring << record(age, 100 + age);
             }
             d.eldest = 40;
             d.youngestTold = stamp(49);
             // Information, two searches, two heading lines and their end: the third packet
             // of five (places 0 to 4) is lost.
             d.lost = {1 + 2 + 3 + 3};
         },
         "24-01-02;00:00:00", ArchiveRead::Status::Completed, 50, ""},
        // The clock set back at a packet's edge (records 6 on are timed from 00:00 again, the
        // numbers go on) and that packet's answer lost: the answer asked again goes back in
        // time and is still the right one.
        {"clock set back at a packet's edge, its answer lost",
         [](StandIn& d) {
             for (int i = 0; i < 20; ++i) {
                 d.ring << record(i < 5 ? 100 + i : i - 5, 1 + i);
             }
             d.youngestTold = stamp(104);
             d.lost = {1 + 2 + 3 + 2};  // the second packet, the first after the edge
         },
         "24-01-02;00:00:00", ArchiveRead::Status::Completed, 20, ""},
        // The search names the third record of the interval: the two before it are found by
        // asking back record by record, and written first.
        {"a search that names a later record",
         [](StandIn& d) {
             for (int i = 0; i < 20; ++i) {
                 d.ring << record(i, 1 + i);
             }
             d.youngestTold = stamp(19);
             d.searchOff = 2;
         },
         "24-01-02;00:00:00", ArchiveRead::Status::Completed, 20, ""},
        // The search names a record five before the interval: the read goes on through them.
        {"a search that names an earlier record",
         [](StandIn& d) {
             for (int i = 0; i < 20; ++i) {
                 d.ring << record(i < 10 ? i : 100 + i, 1 + i);
             }
             d.youngestTold = stamp(119);
             d.searchOff = -5;
         },
         "24-01-02;00:00:00", ArchiveRead::Status::Completed, 10, "", "24-01-01;01:40:00"},
        // The information tells 39 characters, every record has 38.
        {"record length told wrong",
         [](StandIn& d) {
             for (int i = 0; i < 10; ++i) {
                 d.ring << record(i, 1 + i);
             }
             d.youngestTold = stamp(9);
             d.toldLength = 39;
         },
         "24-01-02;00:00:00", ArchiveRead::Status::Failed, 0,
         "tells records of 39 characters, but the device sends records of 38"},
        // A youngest far ahead and records that never repeat: the count bound ends it.
        {"a ring that never comes round",
         [](StandIn& d) {
             d.endless = [](int place) { return record(place, place % 1000000); };
             d.youngestTold = "99-12-31;23:59:59";
         },
         "99-12-31;23:59:59", ArchiveRead::Status::Incomplete, 300, ""},
    };
    for (const Row& row : rows) {
        auto device = std::make_unique<StandIn>();
        row.make(*device);
        const Outcome o = readFrom(std::move(device), row.begin, row.end, 300);
        EXPECT_EQ(o.result.status, row.status) << row.name << "\n" << qPrintable(o.result.log);
        EXPECT_EQ(o.records.size(), row.records) << row.name;
        EXPECT_TRUE(o.result.log.contains(QLatin1String(row.logHas))) << row.name << "\n"
                                                                      << qPrintable(o.result.log);
        for (int i = 1; i < o.records.size(); ++i) {
            ASSERT_EQ(o.records[i].mid(27, 6).toInt(), o.records[i - 1].mid(27, 6).toInt() + 1)
                << row.name << " at " << i;
        }
        if (row.status == ArchiveRead::Status::Incomplete) {
            EXPECT_TRUE(o.result.endMessage.startsWith(ArchiveRead::boundText(300)))
                << qPrintable(o.result.endMessage);
        }
    }
}

TEST(StandInDevice, TheGaugesMoveWithWhatIsRead) {
    // Line 1 tells a heading of 14 lines (its format code's count): the heading gauge runs to
    // 14, a line at a time. The records' gauge runs on seconds: over an interval across
    // midnight, yymmddhhnnss numbers would leave the half-hour before it near 0 %.
    auto d = std::make_unique<StandIn>();
    d->heading = {"K417 v2.05;K417 main archive;03;S/N;1234567;07200000WVLB114BRKV"};
    for (int i = 1; i < 14; ++i) {
        d->heading << "line " + QByteArray::number(i);
    }
    for (int i = 0; i < 40; ++i) {
        d->ring << record(1410 + i, 1 + i);  // 23:30 to 00:09 of the next day
    }
    d->youngestTold = stamp(1449);
    Gauge gauge;
    const Outcome o = readFrom(std::move(d), "24-01-01;23:30:00", "24-01-02;00:09:00", 300, &gauge);
    ASSERT_EQ(o.result.status, ArchiveRead::Status::Completed) << qPrintable(o.result.log);
    ASSERT_EQ(o.records.size(), 40);
    ASSERT_GE(gauge.ranges.size(), 3);
    EXPECT_EQ(gauge.ranges[gauge.ranges.size() - 2], 14);  // the heading, as line 1 tells it
    EXPECT_EQ(gauge.ranges.last(), 100);                   // the records, in per cent
    // One value a record written, the last 40 told; minute k of the interval's 39 minutes and
    // one second is at k * 60 * 100 / 2341 per cent (the interval is even in time here).
    ASSERT_GE(gauge.values.size(), 40);
    const QList<qint64> records = gauge.values.mid(gauge.values.size() - 40);
    for (int k = 0; k < 40; ++k) {
        EXPECT_EQ(records[k], k * 60 * 100 / (39 * 60 + 1)) << k;
    }
}

TEST(StandInDevice, ACardFileReadOneAnswerBehindIsToldByTheLengthAskedAtTheEnd) {
    // Every answer is the one to the request before (a copy went first): the parts have the
    // right lengths and nothing else tells, until the file's length is asked again at the end.
    const QByteArray first(233, 'a');
    const QByteArray second(233, 'b');
    auto device = std::make_unique<test::MemoryTransport>();
    for (const QByteArray& text :
         {QByteArray("K417;") + QByteArray(233, 'x') + ';', "K417;" + first + ';',
          "K417;" + second + ';', QByteArray("K417;A;24;"), QByteArray("K417;A;24;"),
          QByteArray("K417;466;0;0;")}) {
        device->answers.append({{0, frame(text)}});
    }
    LinkSettings s;
    s.mode = "TCP/IP";
    s.ipPort = "1";
    RSN485 link("K417", "ADMIN 03", s, std::move(device));
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    Progress quiet;
    const CardFileRead::Result r =
        CardFileRead::read(link, CardFileRead::Kind::Events, 466, out, quiet);
    EXPECT_EQ(r.status, CardFileRead::Status::Failed);
    EXPECT_TRUE(r.log.contains(CardFileRead::sizeDiffers(699, 466))) << qPrintable(r.log);
}
