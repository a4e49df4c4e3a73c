/*
 * Simulates a device on a serial line. feed splits incoming bytes at CR, answer checks each
 * request's ESC start, address and CRC7, reply dispatches on the word (the second ;-field) to the
 * archive, register, reading, file and control builders, and nextFault then lets a configured
 * fault reshape the frame. State persists across requests: the archive ring, loaded once, which
 * archiveOne advances; per-register and archive cursors that resume where the last packet stopped;
 * a pending control function that takes effect after its busy answers; and the reading tick.
 * Configuration calls such as serveArchive must come before the first request that loads the ring.
 * Some results are not frames but 0x04 plus four letters.
 */
#include "DeviceSimulator.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "archive/CLSplik.h"
#include "link/Crc7.h"

namespace k417 {

int DeviceSimulator::lateMs = 1300;

DeviceSimulator::DeviceSimulator(QByteArray address) : address_(std::move(address)) {}

DeviceSimulator::~DeviceSimulator() = default;

// Opened in append mode and unbuffered, so each logged request reaches the file at once and
// earlier runs' lines are kept.
bool DeviceSimulator::logTo(const QString& path) {
    log_ = std::make_unique<QFile>(path);
    return log_->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
}

// The text, one CRC7 byte over the text, then CR: "K417;A;27;" becomes 12 bytes.
QByteArray DeviceSimulator::frame(const QByteArray& text) {
    return text + char(Crc7::of(text)) + '\r';
}

// "NAME" applies to every answer from now on (count -1), "NAME:N" to the next N answers, and
// "NAME@K" to answer K only. Listed faults are tried in the order added, so "crc:1" then
// "silence:2" gives a CRC fault on answer 1 and silence on answers 2 and 3.
bool DeviceSimulator::addFault(const QString& spec) {
    static const QMap<QString, Fault> names = {
        {"crc", Fault::WrongCrc},        {"silence", Fault::Silence},
        {"garbage", Fault::Garbage},     {"double", Fault::SecondFrame},
        {"busy90", Fault::Busy90},       {"busy19", Fault::Busy19},
        {"drop", Fault::Drop},           {"nul", Fault::Nuls},
        {"unknown", Fault::UnknownCode}, {"short", Fault::ShortChunk},
        {"number", Fault::WrongNumber},  {"search", Fault::SearchCode},
        {"code25", Fault::Code25},       {"late", Fault::Late},
        {"junk", Fault::Junk},           {"hangup", Fault::Hangup},
        {"twice", Fault::Twice}};
    // "NAME@K": the K-th answer alone (from 1).
    if (spec.contains(QLatin1Char('@'))) {
        bool ok = false;
        const int at = spec.section(QLatin1Char('@'), 1).toInt(&ok);
        const QString name = spec.section(QLatin1Char('@'), 0, 0);
        // An unknown name, a K that is not a number or a K below 1 is refused.
        if (!names.contains(name) || !ok || at < 1) {
            return false;
        }
        onlyAt_.append({names[name], at});
        return true;
    }
    const QStringList parts = spec.split(':');
    if (!names.contains(parts[0])) {
        return false;
    }
    bool ok = true;
    const int count = parts.size() > 1 ? parts[1].toInt(&ok) : -1;
    // "short" only sets a flag that FILE answers read; its count is checked for syntax but
    // otherwise ignored.
    if (names[parts[0]] == Fault::ShortChunk) {
        shortChunks_ = true;  // every chunk: a property of the answers, not one answer
        return ok;
    }
    faults_.append({names[parts[0]], count});
    return ok;
}

bool DeviceSimulator::addEndless(const QString& name) {
    if (name == QLatin1String("heading")) {
        endless_.heading = true;
    } else if (name == QLatin1String("register")) {
        endless_.register_ = true;
    } else if (name == QLatin1String("round")) {
        endless_.register_ = true;
        endless_.registerRound = true;
    } else if (name == QLatin1String("file")) {
        endless_.file = true;
    } else {
        return false;
    }
    return true;
}

bool DeviceSimulator::setCard(const QString& card) {
    if (!QStringList{"used", "empty", "none", "full"}.contains(card)) {
        return false;
    }
    card_ = card;
    return true;
}

void DeviceSimulator::serveArchive(const QString& path) {
    archive_ = path;
}

void DeviceSimulator::serveFile(const QString& which, const QString& path) {
    files_[which] = path;
}

DeviceSimulator::Fault DeviceSimulator::nextFault() {
    // Counts only answers that passed the address and CRC checks. A one-off fault for this answer
    // number wins; otherwise the first listed fault with uses left applies, and a counted one uses
    // one up.
    ++answers_;
    for (const auto& f : onlyAt_) {
        if (f.second == answers_) {
            return f.first;
        }
    }
    for (auto& f : faults_) {
        if (f.second != 0) {
            if (f.second > 0) {
                --f.second;
            }
            return f.first;
        }
    }
    return Fault::None;
}

// pending keeps the bytes after the last CR between calls. Each complete request, CR included,
// adds exactly one entry to out, which is empty for silence or another device's address.
QList<QByteArray> DeviceSimulator::feed(QByteArray& pending, const QByteArray& bytes) {
    pending += bytes;
    QList<QByteArray> out;
    for (int cr; (cr = static_cast<int>(pending.indexOf('\r'))) >= 0;) {
        const QByteArray request = pending.left(cr + 1);
        pending.remove(0, cr + 1);
        bool drop = false;
        const QByteArray a = answer(request, drop);
        out.append(drop ? QByteArray("\x04"
                                     "DROP")
                        : a);
    }
    // A line that never sends CR cannot grow the simulator without bound.
    if (pending.size() > kMaxRequest) {
        pending = pending.right(kMaxRequest);
    }
    return out;
}

QByteArray DeviceSimulator::answer(const QByteArray& request, bool& drop) {
    drop = false;
    // The last ESC starts the request, so noise before it is ignored. ESC, at least one body byte,
    // CRC and CR need four bytes; anything shorter, or with no ESC, gets code 27 before the
    // address is even read.
    const int esc = static_cast<int>(request.lastIndexOf('\x1B'));
    if (esc < 0 || request.size() - esc < 4) {
        return frame("K417;A;27;");
    }
    const QByteArray body = request.mid(esc + 1, request.size() - esc - 3);
    if (!body.startsWith(address_ + ';')) {
        return QByteArray();  // another device's address: this one keeps quiet
    }
    // The CRC byte sits just before the CR and covers the body only, not the ESC.
    if (uchar(request[request.size() - 2]) != Crc7::of(body)) {
        return frame("K417;A;27;");
    }
    if (log_) {
        // Logged through masked, so the password field of control words never reaches the log.
        log_->write(masked(body) + '\n');
    }
    // The reply is built, with its effects on cursors, ticks and pending functions, before the
    // fault is chosen. A silenced or dropped answer therefore still moves the device state on.
    QByteArray text = reply(body);
    switch (nextFault()) {
        case Fault::None:
            return frame(text);
        case Fault::WrongCrc: {
            QByteArray f = frame(text);
            // Flips the low bit of the CRC byte only; the text and CR stay intact.
            f[f.size() - 2] = char(uchar(f[f.size() - 2]) ^ 0x01);
            return f;
        }
        case Fault::Silence:
            return QByteArray();
        case Fault::Garbage:
            return QByteArray("\x1B") + body + "xx\r@#" + frame(text);
        case Fault::SecondFrame:
            return frame(text) + frame("K417;A;99;");
        case Fault::Busy90:
            return frame("K417;A;90;");
        case Fault::Busy19:
            return frame("K417;A;19;");
        case Fault::Drop:
            drop = true;
            return QByteArray();
        case Fault::Nuls:
            return QByteArray(1, '\0') + frame(text);
        case Fault::Junk: {
            // "K417;n;" then the records or entries: the first one cut to a piece of itself.
            const int at = static_cast<int>(text.indexOf(';', 5)) + 1;
            const int end = static_cast<int>(text.indexOf('\\', at));
            const QByteArray word = body.split(';').value(1);
            if ((word == "H" || word == "ER" || word == "VR") && at > 0 && end > at) {
                return frame(text.left(at) + text.mid(at, 24) + text.mid(end));
            }
            if (word == "D" || word == "T") {
                // A reading that holds fewer values than there are captions.
                return frame(text.split(';').mid(0, 8).join(';') + ';');
            }
            return frame(text);
        }
        case Fault::Hangup:
            return QByteArray("\x04HANG") + frame(text);
        case Fault::Late:
            return QByteArray("\x04LATE") + frame(text);
        case Fault::Twice:
            return QByteArray("\x04TWCE") + frame(text);
        case Fault::UnknownCode:
            return frame("K417;A;ZZ;");
        case Fault::ShortChunk:
            return frame(text);
        case Fault::SearchCode:
            // Only an H_S search gets code 13; every other answer goes out unchanged.
            return frame(body.split(';').value(1) == "H_S" ? QByteArray("K417;A;13;") : text);
        case Fault::Code25: {
            const QByteArray word = body.split(';').value(1);
            // Only packet reads of the archive and the two registers get code 25.
            return frame(word == "ER" || word == "VR" || word == "H" ? QByteArray("K417;A;25;")
                                                                     : text);
        }
        case Fault::WrongNumber: {
            // The number after the device word, one on (lines wrap at 100, packets at 10).
            QList<QByteArray> pieces = text.split(';');
            bool ok = false;
            const int n = pieces.value(1).toInt(&ok);
            const QByteArray word = body.split(';').value(1);
            if (ok && pieces.size() > 2 && pieces[1] != "A") {
                const bool line = word.endsWith("_H");
                pieces[1] = line ? QByteArray::number((n + 1) % 100).rightJustified(2, '0')
                                 : QByteArray::number((n + 1) % 10);
            }
            return frame(pieces.join(';'));
        }
    }
    return frame(text);
}

QByteArray DeviceSimulator::infoReply() {
    // With noDates_ set, only the record length goes out, followed by empty fields.
    if (noDates_) {
        return "K417;" + QByteArray::number(loadRing() ? ring_.length : 0) + ";;;;;;;";
    }
    QByteArray eldest = "00-01-01;00:00:00";
    QByteArray youngest = eldest;
    qint64 length = 0;
    if (loadRing()) {
        length = ring_.length;
        bool first = true;
        // Keys are the first 17 bytes, "yy-mm-dd;hh:mm:ss", a fixed width, so comparing them as
        // text orders them by time. Without a ring, both dates stay 00-01-01;00:00:00 and the
        // length is 0.
        for (const QByteArray& r : ring_.cells) {
            const QByteArray key = r.left(17);
            if (first || key < eldest) {
                eldest = key;
            }
            if (first || key > youngest) {
                youngest = key;
            }
            first = false;
        }
    }
    return "K417;" + QByteArray::number(length) + ";24-01-01;00:00:00;" + eldest + ";" + youngest +
           ";";
}

QByteArray DeviceSimulator::statusReply() {
    const qint64 count = loadRing() ? ring_.cells.size() : 0;
    // The archive state, a fixed capacity of 500000, and the ring's record count three times.
    return "K417;" + archiveState_ + ";" + QByteArray::number(500000) + ";" +
           QByteArray::number(count) + ";" + QByteArray::number(count) + ";" +
           QByteArray::number(count) + ";";
}

// Applies an accepted control function's state and card exactly once, then clears it.
void DeviceSimulator::settle() {
    if (pending_.active) {
        pending_.active = false;
        archiveState_ = pending_.state;
        card_ = pending_.card;
    }
}

void DeviceSimulator::addUser(const QByteArray& name, const QByteArray& password, int level) {
    // The first addUser replaces the default users; later calls add to the list.
    if (defaultUsers_) {
        users_.clear();
        defaultUsers_ = false;
    }
    users_.append({name, password, level});
}

// Field 3, the password of a control word, becomes "***": "7;H_STOP;admin;secret;" is logged as
// "7;H_STOP;admin;***;".
QByteArray DeviceSimulator::masked(const QByteArray& body) {
    static const QList<QByteArray> control{"H_START", "H_STARTU", "H_STOP",
                                           "H_NEW",   "H_NEWC",   "H_CLR"};
    QList<QByteArray> parts = body.split(';');
    if (parts.size() > 3 && control.contains(parts[1])) {
        parts[3] = "***";
    }
    return parts.join(';');
}

// Start, stop, a new archive file (erasing the card or not) and the reset: the user and
// password are checked, then the function is accepted and takes effect after the busy
// answers.
QByteArray DeviceSimulator::controlReply(const QByteArray& word, const QList<QByteArray>& parts,
                                         int params) {
    // Exactly two parameters, user and password. While an earlier function still has busy answers
    // left, every control word gets 19. Otherwise the earlier one is settled before this one is
    // judged.
    if (params != 2) {
        return "K417;A;27;";
    }
    if (pending_.active && pending_.busyLeft > 0) {
        return "K417;A;19;";
    }
    settle();
    // Erasing the card with H_NEWC needs level 3; every other control word needs level 1.
    const int needed = word == "H_NEWC" ? 3 : 1;
    const User* user = nullptr;
    // Without a break, the last user with a matching name is the one checked.
    for (const User& u : users_) {
        if (u.name == parts[2]) {
            user = &u;
        }
    }
    // An unknown user and too low a level both get 21; only a known user with enough level gets
    // the password check (22).
    if (!user || user->level < needed) {
        return "K417;A;21;";
    }
    if (user->password != parts[3]) {
        return "K417;A;22;";
    }
    const bool noCard = card_ == QLatin1String("none");
    const bool saving = archiveState_ == "15";
    // next starts as a copy of the current state, so only what the word sets differs. H_CLR passes
    // every branch and is accepted with state and card unchanged.
    Pending next{true, archiveState_, card_, busyAnswers_};
    if (word == "H_START" || word == "H_STARTU") {
        if (noCard) {
            return "K417;A;11;";
        }
        if (saving) {
            return "K417;A;15;";
        }
        if (card_ == QLatin1String("full")) {
            return "K417;A;14;";
        }
        next.state = "15";
    } else if (word == "H_STOP") {
        if (!saving) {
            return "K417;A;16;";
        }
        next.state = "16";
    } else if (word == "H_NEW" || word == "H_NEWC") {
        if (noCard) {
            return "K417;A;11;";
        }
        if (saving) {
            return "K417;A;15;";
        }
        if (word == "H_NEWC") {
            next.card = QStringLiteral("empty");
        }
        next.state = "16";
    }
    // Not applied yet: archiveState_ and card_ change in settle, either at the H_STATUS that
    // follows the busy answers or at the next control word.
    pending_ = next;
    return "K417;A;00;";
}

QByteArray DeviceSimulator::reply(const QByteArray& body) {
    const QList<QByteArray> parts = body.split(';');
    const QByteArray word = parts.value(1);
    // "7;H_STOP;u;p;" splits into five pieces, so params is 2.
    const int params = int(parts.size()) - 3;  // address, word, the empty piece after the last ";"
    if (word.isEmpty() || !body.endsWith(';')) {
        return "K417;A;27;";
    }
    if (word == "H_INFO") {
        return infoReply();
    }
    // A word listed in codes_ always gets its fixed code, ahead of every handler but H_INFO.
    if (codes_.contains(word)) {
        return "K417;A;" + codes_.value(word) + ";";
    }
    if (word == "H_START" || word == "H_STARTU" || word == "H_STOP" || word == "H_NEW" ||
        word == "H_NEWC" || word == "H_CLR") {
        return controlReply(word, parts, params);
    }
    if (word == "H_STATUS") {
        // Each H_STATUS uses up one busy answer (19). The first one after that settles the
        // function and reports the new state; with two busy answers that is the third poll.
        if (pending_.active) {
            if (pending_.busyLeft > 0) {
                --pending_.busyLeft;
                return "K417;A;19;";
            }
            settle();
        }
        return statusReply();
    }
    if (word == "D_H" || word == "T_H" || word == "D" || word == "T") {
        return readingsReply(word, parts, params);
    }
    if (word == "H_PREDICT") {
        return card_ == QLatin1String("full") ? "K417;;" : "K417;26-06-30;12:00:00;";
    }
    if (word == "H_CARD") {
        if (card_ == QLatin1String("none")) {
            return "K417;11;;0;";
        }
        // 30 for an empty card and 31 for a used or full one, with the card name and a fixed size.
        return "K417;" + QByteArray(card_ == QLatin1String("empty") ? "30" : "31") + ";" +
               cardName_ + ";1967104;";
    }
    if (word == "FILE_SIZE") {
        // QFileInfo reports 0 for a file that is not there, so a register that is not served shows
        // size 0.
        auto size = [&](const char* which) {
            return QByteArray::number(QFileInfo(files_.value(QLatin1String(which))).size());
        };
        if (endless_.file) {
            return "K417;1000000000000000;1000000000000000;1000000000000000;";
        }
        return "K417;" + size("events") + ";" + size("auth") + ";" + size("hourly") + ";";
    }
    if (word == "FILE") {
        // A chunk of a card file: CR travels as 0x80; past the end, code 24.
        static const QMap<QByteArray, QString> which{
            {"ER", "events"}, {"VR", "auth"}, {"HTA", "hourly"}};
        bool offsetOk = false;
        bool lengthOk = false;
        const qint64 offset = parts.value(3).toLongLong(&offsetOk);
        const qint64 length = parts.value(4).toLongLong(&lengthOk);
        // Needs exactly three parameters: the register (ER, VR or HTA), an offset of 0 or more and
        // a positive length.
        if (params != 3 || !which.contains(parts.value(2)) || !offsetOk || !lengthOk ||
            offset < 0 || length <= 0) {
            return "K417;A;27;";
        }
        QFile file(files_.value(which.value(parts.value(2))));
        if (!file.open(QIODevice::ReadOnly)) {
            return "K417;A;29;";
        }
        if (offset >= file.size()) {
            // With an endless file, reads past the end get 'x' filler instead of code 24, so a
            // reader never reaches the end.
            if (endless_.file) {
                return "K417;" + QByteArray(int(qMin<qint64>(length, 4096)), 'x') + ";";
            }
            return "K417;A;24;";
        }
        file.seek(offset);
        // At most 4096 bytes whatever length is asked for. With shortChunks_, half of that, but at
        // least one byte, so the reader must ask again from a later offset.
        QByteArray chunk = file.read(qMin<qint64>(length, 4096));
        if (shortChunks_) {
            chunk.truncate(qMax<qsizetype>(1, chunk.size() / 2));
        }
        // CR cannot appear inside the frame, since it would end it early.
        chunk.replace('\r', '\x80');
        return "K417;" + chunk + ";";
    }
    if (word == "H_S" || word == "H_H" || word == "H") {
        return archiveReply(word, parts, params);
    }
    if (word == "ER_H" || word == "ER" || word == "VR_H" || word == "VR") {
        return logReply(word, parts, params);
    }
    if (word == "USERS") {
        bool ok = false;
        const int level = parts.value(2).toInt(&ok);
        if (params != 1 || !ok) {
            return "K417;A;27;";
        }
        QByteArray names = "K417;";
        for (const User& u : users_) {
            // Lists every user whose level is at least the one asked for.
            if (u.level >= level) {
                names += u.name + ";";
            }
        }
        return names;
    }
    return "K417;A;99;";
}

// The event and authorization registers, served from log files: their heading lines one by
// one (the line, then "\;" as the device ends a line), then their entries (each line without
// the three fields the program adds) in packets, each entry ended by "\".
QByteArray DeviceSimulator::logReply(const QByteArray& word, const QList<QByteArray>& parts,
                                     int params) {
    const bool heading = word.endsWith("_H");
    const QByteArray reg = heading ? word.left(2) : word;
    QFile file(files_.value(reg == "ER" ? QStringLiteral("events") : QStringLiteral("auth")));
    if (!file.open(QIODevice::ReadOnly)) {
        return "K417;A;29;";
    }
    // The file is read again for every request, so edits show at once; CRLF line ends are
    // accepted.
    QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray& l : lines) {
        if (l.endsWith('\r')) {
            l.chop(1);
        }
    }
    constexpr int kHeadingLines = 5;
    // One cursor per register survives between requests and keeps the heading line and the entry
    // position apart.
    LogCursor& c = cursors_[reg];
    bool ok = true;
    if (heading) {
        // A heading read with a number jumps to that line; without one it continues from the
        // cursor.
        if (params == 1) {
            c.line = parts.value(2).toInt(&ok);
        } else if (params != 0) {
            return "K417;A;27;";
        }
        if (!ok || c.line < 0) {
            return "K417;A;24;";
        }
        // Only the first five lines of the file form the heading. An endless heading goes on with
        // "x" lines numbered modulo 100.
        if (c.line >= kHeadingLines || c.line >= lines.size()) {
            if (!endless_.heading) {
                return "K417;A;24;";
            }
            const int n = c.line++;
            return "K417;" + QByteArray::number(n % 100).rightJustified(2, '0') + ";x\\;";
        }
        const int n = c.line++;
        return "K417;" + QByteArray::number(n).rightJustified(2, '0') + ";" + lines[n] + "\\;";
    }
    if (params == 2) {
        bool countOk = false;
        c.entry = parts.value(2).toLongLong(&ok);
        c.perPacket = parts.value(3).toLongLong(&countOk);
        if (!ok || !countOk || c.entry < 0 || c.perPacket <= 0) {
            return "K417;A;27;";
        }
        // Packets numbered from 0 at every request by number, or by their place in the
        // register (packet k holds entries k * perPacket on).
        c.packet = keepPacketNumbers_ ? int((c.entry / c.perPacket) % 10) : 0;
    } else if (params != 0) {
        return "K417;A;27;";
    }
    // The register's entries: each line after the heading without the three fields the
    // program adds.
    QList<QByteArray> stored;
    for (qsizetype i = kHeadingLines; i < lines.size(); ++i) {
        QList<QByteArray> fields = lines[i].split(';');
        // Lines with fewer than four fields are left out of the register altogether.
        if (fields.size() >= 4) {
            fields.resize(fields.size() - 3);
            stored << fields.join(';');
        }
    }
    QList<QByteArray> entries;
    for (qint64 e = c.entry; entries.size() < c.perPacket; ++e) {
        // Stops at the end of the stored entries unless the register is endless and has at least
        // one entry.
        if (e >= stored.size() && (!endless_.register_ || stored.isEmpty())) {
            break;
        }
        // An endless register goes round its entries for ever: the same ones again, or ones
        // of a later year each time round.
        QByteArray entry = stored[int(e % stored.size())];
        // With three entries, e = 7 is entry 1 on lap 2. In "register" mode its "24-..." year
        // becomes "32-..."; in "round" mode it is sent unchanged.
        const qint64 lap = e / stored.size();
        if (lap > 0 && !endless_.registerRound && entry.size() > 2) {
            entry = QByteArray::number(30 + lap % 60) + entry.mid(2);
        }
        entries << entry;
    }
    if (entries.isEmpty()) {
        // No entry is left to send.
        return "K417;A;25;";
    }
    const int packet = c.packet;
    // Packet numbers cycle 0 to 9, and the entry cursor moves on by the entries actually sent.
    c.packet = (c.packet + 1) % 10;
    c.entry += entries.size();
    return "K417;" + QByteArray::number(packet) + ";" + entries.join('\\') + "\\";
}

bool DeviceSimulator::loadRing() {
    // Loaded at most once: later calls return the first result, even a failed one.
    if (ring_.loaded) {
        return ring_.usable;
    }
    ring_.loaded = true;
    CLSplik file(archive_);
    if (archive_.isEmpty() || file.ReadHeading() != 0) {
        return false;
    }
    QFile in(file.path);
    if (!in.open(QIODevice::ReadOnly)) {
        return false;
    }
    ring_.heading = file.heading;
    ring_.crc1 = file.crc1;
    ring_.letters = file.letters;
    // The length reported by H_INFO is two less than the file's record length.
    ring_.length = file.recordLength - 2;
    in.seek(file.dataStart);
    for (qint64 i = 0; i < file.recordCount; ++i) {
        QByteArray r = in.read(file.recordLength);
        while (r.endsWith('\n') || r.endsWith('\r')) {
            r.chop(1);
        }
        ring_.cells << r;
        // The youngest record's slot is the ring's head: the oldest follows it.
        if (ring_.head < 0 || r.left(17) >= ring_.cells[int(ring_.head)].left(17)) {
            ring_.head = i;
        }
    }
    ring_.usable = true;
    return true;
}

QByteArray DeviceSimulator::recordNumber(const QByteArray& record) {
    // The six bytes starting eleven from the end. A record shorter than that gives an empty array,
    // which fails to parse as a number.
    return record.size() >= 11 ? record.mid(record.size() - 11, 6) : QByteArray();
}

qint64 DeviceSimulator::slotOfNumber(qint64 number) const {
    const qint64 count = ring_.cells.size();
    // Without record numbers, a number is a position modulo the count: number 25 among 20 slots is
    // slot 5. With them, the slot holding that number is searched for, and -1 means none does.
    if (!recordNumbering_) {
        return count > 0 ? number % count : -1;
    }
    for (qint64 i = 0; i < count; ++i) {
        bool ok = false;
        if (recordNumber(ring_.cells[int(i)]).toLongLong(&ok) == number && ok) {
            return i;
        }
    }
    return -1;
}

// The device archives: the next record (a minute after the youngest, the next number, its
// own code word) overwrites the oldest.
void DeviceSimulator::archiveOne() {
    if (ring_.cells.isEmpty()) {
        return;
    }
    const QByteArray youngest = ring_.cells[int(ring_.head)];
    QDateTime t =
        QDateTime::fromString(QStringLiteral("20") + QString::fromLatin1(youngest.left(17)),
                              QStringLiteral("yyyy-MM-dd;HH:mm:ss"));
    t = t.addSecs(60);
    const QByteArray stamp = t.toString(QStringLiteral("yy-MM-dd;HH:mm:ss")).toLatin1();
    bool ok = false;
    const qint64 number = recordNumber(youngest).toLongLong(&ok);
    // The record number wraps, so 999999 is followed by 000000; a youngest record whose number
    // cannot be read is followed by 000001.
    const QByteArray next =
        QByteArray::number(((ok ? number : 0) + 1) % 1000000).rightJustified(6, '0');
    // Keeps the youngest record's fields between its 17-byte stamp and its six-digit number, then
    // adds the code word computed over crc1 and the new text.
    QByteArray text = stamp + youngest.mid(17, youngest.size() - 17 - 11) + next + ";";
    text += ring_.letters.of(ring_.crc1 + text);
    // The slot after the head holds the oldest record; it is overwritten and becomes the new head.
    ring_.head = (ring_.head + 1) % ring_.cells.size();
    ring_.cells[int(ring_.head)] = text;
}

QByteArray DeviceSimulator::archiveReply(const QByteArray& word, const QList<QByteArray>& parts,
                                         int params) {
    if (!loadRing()) {
        // Without a usable archive, every archive word gets code 13.
        return "K417;A;13;";
    }
    LogCursor& c = archiveCursor_;
    const qint64 count = ring_.cells.size();
    auto numberOfSlot = [&](qint64 slot) {
        return recordNumbering_ ? recordNumber(ring_.cells[int(slot)]).toLongLong() : slot;
    };
    if (word == "H_S") {
        // The first record, from the oldest on, not before the given time (with positions:
        // the count when none is; with record numbers: the one after the youngest).
        const QByteArray key = parts.value(2) + ";" + parts.value(3);
        // The time must be "yy-mm-dd;hh:mm:ss", exactly 17 bytes.
        if (params != 2 || key.size() != 17) {
            return "K417;A;27;";
        }
        for (qint64 k = 0; k < count; ++k) {
            // Walks from the oldest record (the slot after the head) to the youngest, so the first
            // match is the earliest record at or after the key.
            const qint64 slot = (ring_.head + 1 + k) % count;
            if (ring_.cells[int(slot)].left(17) >= key) {
                return "K417;" + QByteArray::number(numberOfSlot(slot)) + ";";
            }
        }
        if (recordNumbering_ && count > 0) {
            return "K417;" + QByteArray::number((numberOfSlot(ring_.head) + 1) % 1000000) + ";";
        }
        return "K417;" + QByteArray::number(count) + ";";
    }
    if (word == "H_H") {
        bool ok = true;
        if (params == 1) {
            c.line = parts.value(2).toInt(&ok);
        } else if (params != 0) {
            return "K417;A;27;";
        }
        // The piece after the heading's final newline is never served, hence the size() - 1.
        const QList<QByteArray> lines = ring_.heading.split('\n');
        const int n = c.line;
        if (!ok || n < 0) {
            return "K417;A;24;";
        }
        if (n >= lines.size() - 1) {
            if (!endless_.heading) {
                return "K417;A;24;";
            }
            ++c.line;
            return "K417;" + QByteArray::number(n % 100).rightJustified(2, '0') + ";x\\;";
        }
        ++c.line;
        QByteArray line = lines[n];
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        return "K417;" + QByteArray::number(n % 100).rightJustified(2, '0') + ";" + line + "\\;";
    }
    if (params == 2) {
        bool countOk = false;
        bool ok = false;
        const qint64 number = parts.value(2).toLongLong(&ok);
        c.perPacket = parts.value(3).toLongLong(&countOk);
        // A read by number restarts packet numbering at 0 every time, unlike the registers, which
        // may keep their numbers.
        c.packet = 0;
        if (!ok || !countOk || number < 0 || c.perPacket <= 0) {
            return "K417;A;27;";
        }
        c.entry = slotOfNumber(number);
        if (c.entry < 0) {
            return "K417;A;25;";
        }
    } else if (params != 0) {
        return "K417;A;27;";
    }
    if (count == 0 || c.entry < 0) {
        // The cursor is -1 after a numbered read has reached the youngest record.
        return "K417;A;25;";  // with record numbers: nothing after the youngest
    }
    QByteArray records;
    qint64 next = c.entry;
    for (qint64 k = 0; k < c.perPacket; ++k) {
        // With positions, the read wraps round the ring for ever; with record numbers, it stops
        // after the head.
        const qint64 slot = (c.entry + k) % count;
        records += ring_.cells[int(slot)] + "\\";
        next = (slot + 1) % count;
        if (recordNumbering_ && slot == ring_.head) {
            next = -1;
            break;
        }
    }
    const int packet = c.packet;
    c.packet = (c.packet + 1) % 10;
    c.entry = next;
    // After each packet, archiving_ new records overwrite the oldest, so a long read races the
    // device's own archiving.
    for (int k = 0; k < archiving_; ++k) {
        archiveOne();
    }
    return "K417;" + QByteArray::number(packet) + ";" + records;
}

namespace {

// The plant the simulator measures: caption, unit, identifier, a base value and a swing.
struct Reading {
    const char* caption;
    const char* unit;
    const char* identifier;
    double base;
    double swing;
};

// Nine readings; values swing around their base on a sine of the tick.
const Reading kReadings[] = {
    {"A1 Flow", "m3/h", "QA01", 120.0, 15.0},   {"A2 Pressure", "bar", "PA02", 4.2, 0.3},
    {"A3 Temperature", "C", "TA03", 18.5, 2.0}, {"B1 Flow", "m3/h", "QB01", 80.0, 10.0},
    {"B2 Pressure", "bar", "PB02", 3.1, 0.2},   {"C1 Level", "%", "LC01", 55.0, 20.0},
    {"X1 Valve", "%", "VX01", 40.0, 30.0},      {"Y1 Power", "kW", "EY01", 12.0, 3.0},
    {"Z1 Heat", "kW", "HZ01", 250.0, 40.0},
};

// The totalisers: the reading they belong to and their kind.
struct Totaliser {
    int reading;
    char kind;
    const char* unit;
    const char* identifier;
};

// Eight totalisers; reading is an index into kReadings.
const Totaliser kTotalisers[] = {
    {0, '1', "m3", "T01"}, {0, '2', "m3", "T02"}, {0, 'H', "m3", "T03"},  {0, 'L', "m3", "T04"},
    {3, '1', "m3", "T05"}, {3, '2', "m3", "T06"}, {7, '1', "kWh", "T07"}, {8, '1', "GJ", "T08"},
};

QByteArray decimal(double v) {
    // Two decimals with a comma: 120.5 gives "120,50".
    return QByteArray::number(v, 'f', 2).replace('.', ',');
}

QByteArray leading(int tick, bool changed) {
    const QDateTime now = QDateTime::currentDateTime();
    // Uses the wall clock. The second field is X when changed, else 0, and the last field is F on
    // every seventh tick (tick % 7 == 6), else D.
    return "K417 v1.00 03;" + QByteArray(changed ? "X" : "0") + ";" +
           now.toString(QStringLiteral("yy-MM-dd")).toLatin1() + ";" +
           now.toString(QStringLiteral("HH:mm:ss")).toLatin1() + ";W;" +
           QByteArray(tick % 7 == 6 ? "F" : "D") + ";";
}

}  // namespace

QList<QByteArray> DeviceSimulator::valueCaptions() {
    QList<QByteArray> out;
    for (const Reading& r : kReadings) {
        // The first reading gives "A1 Flow;01;m3/h;0;QA01;QA01".
        out << QByteArray(r.caption) + ";01;" + r.unit + ";0;" + r.identifier + ";" + r.identifier;
    }
    return out;
}

QList<QByteArray> DeviceSimulator::totaliserCaptions() {
    QList<QByteArray> out;
    for (const Totaliser& t : kTotalisers) {
        const QByteArray caption(kReadings[t.reading].caption);
        // "A1Tot1:" + the rest of the reading's caption.
        out << caption.left(2) + "Tot" + t.kind + ":" + caption.mid(2) + ";" + t.unit + ";" +
                   t.identifier;
    }
    return out;
}

QList<QByteArray> DeviceSimulator::values(int tick) {
    QList<QByteArray> out;
    int i = 0;
    for (const Reading& r : kReadings) {
        // At tick 0, reading 0 is 120 + 15 * sin 0 = 120, sent as "120,00".
        const double v = r.base + r.swing * std::sin(0.3 * tick + i);
        QByteArray text = decimal(v);
        // Now and then an uncertain value (a in place of the comma) and no value at all.
        if (i == 6 && tick % 5 == 4) {
            text.replace(',', 'a');
        }
        if (i == 5 && tick % 9 == 8) {
            text = "**";
        }
        out << text;
        ++i;
    }
    return out;
}

QList<QByteArray> DeviceSimulator::totals(int tick) {
    QList<QByteArray> out;
    int i = 1;
    for (const Totaliser& t : kTotalisers) {
        (void)t;
        // Totaliser i counts from 1: at tick 2, the first is 100000 + 74 + 1 = 100075.
        out << QByteArray::number(100000 * i + 37 * tick + i);
        ++i;
    }
    return out;
}

QByteArray DeviceSimulator::readingsReply(const QByteArray& word, const QList<QByteArray>& parts,
                                          int params) {
    if (word == "D_H" || word == "T_H") {
        const QList<QByteArray> items = word == "D_H" ? valueCaptions() : totaliserCaptions();
        if (params == 1) {
            bool ok = false;
            // Process values count from 00, totalisers from 001.
            captionLine_ = parts.value(2).toInt(&ok) - (word == "T_H" ? 1 : 0);
            if (!ok) {
                return "K417;A;27;";
            }
        } else if (params != 0) {
            return "K417;A;27;";
        }
        // Past the last caption, or before the first, the answer is code 24.
        if (captionLine_ < 0 || captionLine_ >= items.size()) {
            return "K417;A;24;";
        }
        return "K417;" + items[captionLine_++] + ";";
    }
    if (params != 0) {
        return "K417;A;27;";
    }
    if (word == "D") {
        // Only D advances the tick. A T after a D reports the totals of that same tick, and
        // changed is X at changeAt_, or on every D when changeAt_ is negative.
        ++ticks_;
        return leading(ticks_, ticks_ == changeAt_ || changeAt_ < 0) + values(ticks_).join(';') +
               ";";
    }
    return leading(ticks_, false) + totals(ticks_).join(';') + ";";
}

}  // namespace k417
