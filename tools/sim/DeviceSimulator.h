#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

#include "archive/CodeAlphabet.h"

class QFile;

namespace k417 {

// What k417-sim answers: a K417 device at one address, serving the files it was given, with
// faults on request. Requests and answers are whole frames.
class DeviceSimulator {
  public:
    enum class Fault {
        None,
        WrongCrc,
        Silence,
        Garbage,
        SecondFrame,
        Busy90,
        Busy19,
        Drop,
        Nuls,
        UnknownCode,  // a state reply whose code is in no table: "K417;A;ZZ;"
        ShortChunk,   // card file chunks hold half of what was asked
        WrongNumber,  // a heading line or packet answer carries the next number
        SearchCode,   // a search answered with a state code (13, no current archive files)
        Code25,       // entries or records answered with code 25 (no such entry or record)
        Late,         // the answer leaves after the link's time limit (and holds back later ones)
        Junk,         // a record or entry packet whose first item is cut short
        Hangup,       // the answer, then the connection closed (as a converter may)
        Twice,        // the answer, and a copy of it a little later (before the next answer)
    };

    // What a device in the field may do that a well-behaved one does not.
    struct Endless {
        bool heading = false;        // heading lines never end with code 24
        bool register_ = false;      // a log register's entries never end with code 25 (new ones)
        bool registerRound = false;  // ... and go round to the same entries again
        bool file = false;           // FILE_SIZE announces 10^15 bytes and chunks never end
    };
    // "heading", "register" or "file"; false for another name.
    bool addEndless(const QString& name);
    // The archive ring gains this many records for every packet it answers (0: none).
    void setArchiving(int perPacket) { archiving_ = perPacket; }
    // The device numbers records by their own record numbers rather than ring positions.
    void setRecordNumbering(bool on) { recordNumbering_ = on; }
    // A register's packets are numbered by their place in it, also after a request by number,
    // rather than from 0 at each such request.
    void setKeepPacketNumbers(bool on) { keepPacketNumbers_ = on; }
    // How a late answer is marked for the transport: "\x04LATE" and the frame.
    static bool isLate(const QByteArray& answer) { return answer.startsWith("\x04LATE"); }
    // An answer sent twice: "\x04TWCE" and the frame; the copy leaves twiceMs later.
    static bool isTwice(const QByteArray& answer) { return answer.startsWith("\x04TWCE"); }
    static constexpr int twiceMs = 150;
    // An answer after which the connection closes: "\x04HANG" and the frame.
    static bool isHangup(const QByteArray& answer) { return answer.startsWith("\x04HANG"); }
    static int lateMs;  // how late: past the link's time limit, before the next request

    explicit DeviceSimulator(QByteArray address = "03");
    ~DeviceSimulator();

    // "crc", "silence", "garbage", "double", "busy90", "busy19", "drop", "nul", "unknown", each
    // with an optional ":N" for the first N answers only, or "@K" for the K-th answer alone.
    // False for an unknown name.
    bool addFault(const QString& spec);
    void serveArchive(const QString& path);
    // The card: "used" (a card with files), "empty", "none" (no card), "full".
    bool setCard(const QString& card);
    // The card's name as H_CARD tells it, in the device's characters.
    void setCardName(const QByteArray& name) { cardName_ = name; }
    // H_INFO tells no dates: its date and time pieces are empty.
    void setNoDates(bool none) { noDates_ = none; }
    // The archive state code H_STATUS answers with (15 saving, 16/17 stopped, others).
    void setArchiveState(const QByteArray& state) { archiveState_ = state; }
    void serveFile(const QString& which, const QString& path);  // "events", "auth", "hourly"
    // A device user: name, password and rights level (USERS;n lists the users of level n and
    // above; erasing the card needs level 3, the other control functions level 1).
    void addUser(const QByteArray& name, const QByteArray& password, int level);
    // A control function takes effect after this many busy answers to H_STATUS.
    void setBusyAnswers(int n) { busyAnswers_ = n; }
    // word is answered with the state code (and does nothing), e.g. "H_STOP" and "15".
    void answerWithCode(const QByteArray& word, const QByteArray& code) { codes_[word] = code; }
    // Every request to this device, one body per line, passwords masked. False when the
    // file cannot be opened.
    bool logTo(const QString& path);
    // The K-th answer to "D" (from 1) carries the change flag "X"; every answer when K < 0.
    void setChangeAt(int k) { changeAt_ = k; }
    // The current readings: process value and totaliser caption items, as listed by D_H and
    // T_H, and the values of the tick'th reading.
    static QList<QByteArray> valueCaptions();
    static QList<QByteArray> totaliserCaptions();
    static QList<QByteArray> values(int tick);
    static QList<QByteArray> totals(int tick);
    // A request body as the simulator logs it: a control request's password masked.
    static QByteArray masked(const QByteArray& body);
    QByteArray card() const { return card_.toLatin1(); }
    QByteArray archiveState() const { return archiveState_; }

    // Bytes that came in on one connection, whose incomplete request so far is pending;
    // returns the answers to every complete request.
    QList<QByteArray> feed(QByteArray& pending, const QByteArray& bytes);
    // The answer frame to one request frame; empty for no answer. drop is set when the
    // connection should be closed instead.
    QByteArray answer(const QByteArray& frame, bool& drop);
    // The answer text (without check byte and CR) to a request body.
    QByteArray reply(const QByteArray& body);

    static QByteArray frame(const QByteArray& text);

  private:
    Fault nextFault();
    QByteArray controlReply(const QByteArray& word, const QList<QByteArray>& parts, int params);
    QByteArray statusReply();
    QByteArray infoReply();
    QByteArray readingsReply(const QByteArray& word, const QList<QByteArray>& parts, int params);
    int changeAt_ = 0;
    int ticks_ = 0;
    int captionLine_ = 0;
    void settle();  // a control function under way takes effect

    struct User {
        QByteArray name;
        QByteArray password;
        int level = 1;
    };
    std::unique_ptr<QFile> log_;
    QList<User> users_{{"ADMIN", "1111", 3}, {"SERVICE", "2222", 3}, {"OPERATOR", "3333", 1}};
    bool defaultUsers_ = true;
    int busyAnswers_ = 0;
    QMap<QByteArray, QByteArray> codes_;
    // A control function under way: the archive state (and card) it leaves, and the busy
    // answers still to give.
    struct Pending {
        bool active = false;
        QByteArray state;
        QString card;
        int busyLeft = 0;
    } pending_;

    static constexpr int kMaxRequest = 4096;

    QByteArray address_;
    QList<QPair<Fault, int>> faults_;  // fault, answers left (-1: all)
    QList<QPair<Fault, int>> onlyAt_;  // fault, the one answer it falls on
    int answers_ = 0;
    QString archive_;
    QMap<QString, QString> files_;
    bool shortChunks_ = false;
    QString card_ = QStringLiteral("used");
    bool noDates_ = false;
    QByteArray cardName_ = "K417CARD";
    QByteArray archiveState_ = "15";
    // Where a register's readout stands: the heading line and the entry asked next.
    struct LogCursor {
        int line = 0;
        qint64 entry = 0;
        int packet = 0;
        qint64 perPacket = 1;
    };
    QMap<QByteArray, LogCursor> cursors_;
    QByteArray logReply(const QByteArray& word, const QList<QByteArray>& parts, int params);
    // The archive's heading lines, search and record packets; the archive is a ring.
    QByteArray archiveReply(const QByteArray& word, const QList<QByteArray>& parts, int params);
    LogCursor archiveCursor_;
    // The archive as the device's ring: cells in file order, the youngest at head.
    struct Ring {
        bool loaded = false;
        bool usable = false;
        QList<QByteArray> cells;  // without CR LF
        qint64 head = -1;
        QByteArray heading;
        QByteArray crc1;
        CodeAlphabet letters;  // those its heading was checked with
        qint64 length = 0;     // a record's, without CR LF
    } ring_;
    bool loadRing();
    void archiveOne();  // the next record in the slot of the oldest
    static QByteArray recordNumber(const QByteArray& record);
    qint64 slotOfNumber(qint64 number) const;
    int archiving_ = 0;
    bool recordNumbering_ = false;
    bool keepPacketNumbers_ = false;
    Endless endless_;
};

}  // namespace k417
