#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "link/DevicePace.h"
#include "link/LinkSettings.h"
#include "link/Transport.h"

namespace k417 {

class ResponseAssembler;

// The link to one device: its transmission settings, the request frame, and one exchange
// over the serial port or TCP. The transport and the settings come from the caller.
class RSN485 {
  public:
    // The steps of the request procedure, for the device functions' texts.
    enum class Outcome { Ok, PortFailed, ConnectFailed, ExchangeFailed, CrcFailed };

    // transport: null for the serial port or TCP connection the settings name.
    RSN485(const QByteArray& mark, const QString& section, const LinkSettings& settings,
           std::unique_ptr<Transport> transport = nullptr);
    ~RSN485();
    RSN485(const RSN485&) = delete;
    RSN485& operator=(const RSN485&) = delete;

    // The port is open or a connection is held (also one the converter has since closed,
    // which the next exchange reports as broken).
    bool held() const;
    bool OpenPort();
    bool SetPortTimeouts();
    bool ExchangePort();
    bool ConnectTcp();
    bool ExchangeTcp();
    void ClosePort();

    // Whether a response can be the answer to the request sent (its kind and shape). One that
    // cannot (a copy of an earlier answer, one that came after its request was given up) is
    // dropped and the exchange waits on for the real one within its time limit; when none
    // comes, the last one dropped is the response, for the caller to judge.
    using Expect = std::function<bool(const QByteArray& response)>;

    // The request procedure: build the frame of body, open or connect, exchange, check the
    // check byte. Repeated calls reuse the open port or connection.
    Outcome exchange(const QByteArray& body, const Expect& expect = {});
    // After an exchange: the answer taken may belong to another request. Before it, an answer
    // nobody waited for was dropped (the answer taken before may have been another's, this
    // one's coming after it), or more came after it (it may be a copy, the real one behind).
    bool answerBeforeDropped() const { return answerBeforeDropped_; }
    bool moreAfterAnswer() const { return moreAfterAnswer_; }
    // The pause between attempts of the multi-step reads.
    void pause(int ms) { transport_->pause(ms); }

    QByteArray mark;
    QString section;
    QByteArray address;
    LinkSettings settings;
    DevicePace pace;
    QByteArray request;  // the complete request frame
    QByteArray response;
    // The last failure's box caption and text, set by the link alone.
    const QString& errorCaption() const { return errorCaption_; }
    const QString& errorText() const { return errorText_; }
    // Broken once a held TCP connection was lost: no further attempt on this link.
    enum class LinkState { Sound, Broken };
    LinkState linkState() const { return linkState_; }

    // However the bytes of a serial response arrive, an exchange ends after this (or after
    // one read's own time-out, when RS_timeout makes that longer).
    static constexpr int kSerialLimitMs = 2000;
    static constexpr int kSerialGapMs = 50;

    // After an exchange that ended without its answer, the next one first waits this long
    // for that answer and drops it.
    static constexpr int kLateAnswerMs = 500;

  private:
    QString where() const;
    Outcome exchangeOnce(const QByteArray& body);
    void dropLateAnswer();
    bool fail(const QString& caption, const QString& text);
    bool takeResponse(const ResponseAssembler& assembler);
    // At a complete response: true when it is the answer (or cannot be judged); else it is
    // kept aside as stray and the assembler starts again on what followed it.
    bool answers(ResponseAssembler& assembler);

    Expect expect_;
    QByteArray stray_;  // the last response dropped by this exchange
    bool answerBeforeDropped_ = false;
    bool moreAfterAnswer_ = false;
    QString errorCaption_;
    QString errorText_;
    LinkState linkState_ = LinkState::Sound;
    std::unique_ptr<Transport> transport_;
    int readTotalMs_ = kSerialGapMs;
    bool answerOwed_ = false;  // the last exchange ended without its answer
    bool connected_ = false;   // a TCP connection is held (closed only by ClosePort)
};

}  // namespace k417
