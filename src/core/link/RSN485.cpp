/*
 * Runs one request and answer with a device over a Transport, serial or TCP as the settings
 * choose. exchange() stores what the caller expects of an answer, builds the request frame, opens
 * or connects, and feeds bytes to a ResponseAssembler until an answer ends and is accepted, or
 * time runs out. Between exchanges it keeps whether an answer is still owed, so the next exchange
 * drains it first. It also keeps whether a TCP connection has broken, which stays reported rather
 * than hidden by connecting again. A failure leaves a caption and text for the caller.
 */
#include "link/RSN485.h"

#include <algorithm>

#include "link/Frame.h"
#include "link/ResponseAssembler.h"
#include "link/Transport.h"

namespace k417 {

namespace {

const QString kTransmission = QStringLiteral("DATA TRANSMISSION ERROR !!!");

}  // namespace

// The device address is the section's last two characters; with no transport given, one is made
// from the settings.
RSN485::RSN485(const QByteArray& mark_, const QString& section_, const LinkSettings& settings_,
               std::unique_ptr<Transport> transport)
    : mark(mark_),
      section(section_),
      address(section_.right(2).toLatin1()),
      settings(settings_),
      transport_(transport ? std::move(transport) : Transport::forSettings(settings_)) {}

RSN485::~RSN485() {
    transport_->close();
}

// Returns false so that failure paths can return fail(...) directly.
bool RSN485::fail(const QString& caption, const QString& text) {
    errorCaption_ = caption;
    errorText_ = text;
    return false;
}

// A TCP link counts as held while connected_ is set, even after its transport has closed.
bool RSN485::held() const {
    return connected_ || transport_->isOpen();
}

bool RSN485::OpenPort() {
    if (!transport_->open()) {
        return fail(QStringLiteral("SETTING PORT COM ERROR !!!"),
                    QStringLiteral("Port is used by another application\nor is set "
                                   "incorrectly.\nChange port number COM.") +
                        where());
    }
    return true;
}

QString RSN485::where() const {
    // Which port or address failed, and the system's reason.
    const QString what = transport_->describe();
    return what.isEmpty() ? QString() : QStringLiteral("\n\n") + what;
}

// Clearing connected_ makes the next TCP exchange connect afresh instead of reporting a broken
// link.
void RSN485::ClosePort() {
    transport_->close();
    connected_ = false;
}

bool RSN485::SetPortTimeouts() {
    // A negative or non-numeric timeout counts as 0: "2" gives kSerialGapMs plus 2000 ms.
    readTotalMs_ = kSerialGapMs + 1000 * std::max(0, settings.portTimeout.toInt());
    return true;
}

// With no expectation, any frame that ends is the answer. A frame that fails its check byte, or
// meets the expectation, is accepted. Any other frame is kept in stray_, and the assembler
// restarts from the bytes that followed it, which may already hold one more complete frame. False
// means reading goes on.
bool RSN485::answers(ResponseAssembler& assembler) {
    if (!expect_) {
        return true;
    }
    QByteArray candidate;
    assembler.take(candidate);
    // A wrong check byte is the answer's own failure, told as such.
    if (!Frame::CheckResponseCrc(candidate, settings.crcControl) || expect_(candidate)) {
        return true;
    }
    stray_ = candidate;
    const QByteArray rest = assembler.rest();
    assembler = ResponseAssembler(mark);
    assembler.feedAgain(rest);
    return assembler.hasEnd() ? answers(assembler) : false;
}

bool RSN485::takeResponse(const ResponseAssembler& assembler) {
    // Only bytes above space count as more after the answer; trailing whitespace does not.
    for (const char c : assembler.rest()) {
        moreAfterAnswer_ = moreAfterAnswer_ || static_cast<unsigned char>(c) > ' ';
    }
    if (!assembler.hasEnd() && !stray_.isEmpty()) {
        response = stray_;  // nothing else came: the caller judges what did
        return true;
    }
    switch (assembler.take(response)) {
        case ResponseAssembler::Result::Complete:
            return true;
        case ResponseAssembler::Result::NoData:
            return fail(kTransmission, QStringLiteral("No data received from device."));
        case ResponseAssembler::Result::NoBeginning:
            return fail(
                kTransmission,
                QStringLiteral("No beginning mark detected\nin received data from device."));
        case ResponseAssembler::Result::NoEnd:
            return fail(kTransmission,
                        QStringLiteral("No end mark detected\nin received data from device."));
    }
    return false;
}

bool RSN485::ExchangePort() {
    response.clear();
    // A closed port and a failed send are both reported as no data received.
    if (!transport_->isOpen() || !transport_->send(request)) {
        return fail(kTransmission, QStringLiteral("No data received from device."));
    }
    // Reads as the serial driver makes them: one waits up to its total time-out for a first
    // byte, then goes on while bytes come less than 50 ms apart. The response is complete
    // at its CR; the whole exchange never passes its limit however the bytes arrive.
    ResponseAssembler assembler(mark);
    const qint64 start = transport_->nowMs();
    // The exchange may run at least kSerialLimitMs, longer when the read time-out is longer.
    const qint64 limit = std::max<qint64>(kSerialLimitMs, readTotalMs_);
    qint64 readStart = start;
    qint64 lastByte = start;
    bool readBrought = false;
    for (;;) {
        const qint64 now = transport_->nowMs();
        if (now - start >= limit) {
            break;
        }
        // Until a read brings bytes, its time left runs from the total time-out; after that, from
        // the last byte plus kSerialGapMs.
        const qint64 readLeft =
            readBrought ? kSerialGapMs - (now - lastByte) : readTotalMs_ - (now - readStart);
        if (readLeft <= 0) {
            readBrought = false;  // a gap or the read's time-out ends it; the next one starts
            readStart = now;
            continue;
        }
        // Each wait is also cut to what remains of the whole limit.
        const QByteArray chunk =
            transport_->receive(int(std::min(readLeft, limit - (now - start))));
        // An empty chunk ends the loop only when the transport has closed; otherwise the time
        // checks decide.
        if (chunk.isEmpty()) {
            if (!transport_->isOpen()) {
                break;
            }
            continue;
        }
        lastByte = transport_->nowMs();
        readBrought = true;
        assembler.feedSerial(chunk);
        // A frame that answers() rejects does not stop the loop: reading goes on for the real
        // answer.
        if ((assembler.hasEnd() && answers(assembler)) || assembler.overLong()) {
            break;
        }
    }
    // A beginning mark with no end is reported as no data when the last read brought nothing and
    // no stray frame came.
    if (!assembler.hasEnd() && !assembler.overLong() && assembler.hasBeginning() && !readBrought &&
        stray_.isEmpty()) {
        return fail(kTransmission, QStringLiteral("No data received from device."));
    }
    return takeResponse(assembler);
}

bool RSN485::ConnectTcp() {
    if (!transport_->open()) {
        return fail(QStringLiteral("ERROR CONNECTION WITH IP ADDRESS"),
                    QStringLiteral("Connection with IP address and port has failure.\nChange "
                                   "settings in menu: Transmission settings.") +
                        where());
    }
    return true;
}

bool RSN485::ExchangeTcp() {
    response.clear();
    auto broken = [this] {
        linkState_ = LinkState::Broken;
        return fail(QStringLiteral("WARNING !!!"),
                    QStringLiteral("Connection with IP address has broken."));
    };
    transport_->receive(0);  // notices a connection the converter has closed meanwhile
    if (!transport_->isOpen() || !transport_->send(request)) {
        return broken();
    }
    ResponseAssembler assembler(mark);
    // Configured seconds plus one second: "0" gives 1000 ms; a negative value counts as 0.
    const qint64 limit = 1000LL * std::max(0, settings.ipTimeout.toInt()) + 1000;
    const qint64 start = transport_->nowMs();
    // The end is tested before each receive, so a frame that a feed completed is judged before
    // waiting again.
    while (!assembler.overLong()) {
        if (assembler.hasEnd() && answers(assembler)) {
            break;
        }
        const qint64 left = limit - (transport_->nowMs() - start);
        if (left <= 0) {
            break;
        }
        const QByteArray chunk = transport_->receive(int(left));
        if (!chunk.isEmpty()) {
            assembler.feedTcp(chunk);
        } else if (!transport_->isOpen()) {
            return broken();
        }
    }
    return takeResponse(assembler);
}

void RSN485::dropLateAnswer() {
    // An exchange that ended without its answer may still get it: the answer that comes
    // meanwhile belongs to that request, not to the next one, and goes.
    const qint64 start = transport_->nowMs();
    for (;;) {
        // Reads until a CR arrives, kLateAnswerMs passes or the transport closes; what is read is
        // not kept.
        const qint64 left = kLateAnswerMs - (transport_->nowMs() - start);
        if (left <= 0 || !transport_->isOpen()) {
            return;
        }
        if (transport_->receive(int(left)).contains('\r')) {
            return;
        }
    }
}

RSN485::Outcome RSN485::exchange(const QByteArray& body, const Expect& expect) {
    // The expectation holds only for this exchange; it is cleared after, so no later read is
    // judged by it.
    expect_ = expect;
    stray_.clear();
    moreAfterAnswer_ = false;
    const qint64 stale = transport_->staleBytes();
    const Outcome outcome = exchangeOnce(body);
    expect_ = nullptr;
    // Set when the transport's stale byte count grew, or a frame was rejected, during this
    // exchange.
    answerBeforeDropped_ = transport_->staleBytes() > stale || !stray_.isEmpty();
    // Only a failed exchange on a link that is not broken owes an answer; the next exchange drains
    // it first.
    answerOwed_ = outcome == Outcome::ExchangeFailed && linkState_ != LinkState::Broken;
    return outcome;
}

RSN485::Outcome RSN485::exchangeOnce(const QByteArray& body) {
    if (answerOwed_ && transport_->isOpen()) {
        dropLateAnswer();
    }
    request = Frame::BuildRequest(body);
    if (settings.serial()) {
        if (!transport_->isOpen() && !OpenPort()) {
            return Outcome::PortFailed;
        }
        // The read time-out is taken from the settings afresh at each exchange.
        SetPortTimeouts();
        if (!ExchangePort()) {
            return Outcome::ExchangeFailed;
        }
    } else {
        if (connected_ && !transport_->isOpen()) {
            // The converter closed a connection that was held: the link has broken, as the
            // readings and reads say; connecting again silently would hide it.
            connected_ = false;
            linkState_ = LinkState::Broken;
            fail(QStringLiteral("WARNING !!!"),
                 QStringLiteral("Connection with IP address has broken."));
            return Outcome::ExchangeFailed;
        }
        if (!ConnectTcp()) {
            return Outcome::ConnectFailed;
        }
        connected_ = true;
        if (!ExchangeTcp() || linkState_ == LinkState::Broken) {
            return Outcome::ExchangeFailed;
        }
    }
    // The check is made again on the response as taken, so a frame accepted in answers() for its
    // bad check byte, or a stray frame, ends as CrcFailed.
    return Frame::CheckResponseCrc(response, settings.crcControl) ? Outcome::Ok
                                                                  : Outcome::CrcFailed;
}

}  // namespace k417
