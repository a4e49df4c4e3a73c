#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace k417 {

// The request and response frames of the device protocol.
class Frame {
  public:
    static constexpr char kEsc = 0x1B;
    static constexpr char kCr = 0x0D;

    // ESC + body + check byte + CR.
    static QByteArray BuildRequest(const QByteArray& body);
    // "NN;WORD;P1;P2;" from the address, request word and parameters.
    static QByteArray body(const QByteArray& address, const QByteArray& word,
                           const QList<QByteArray>& parameters = {});
    // True for a response of two characters or fewer, with the check off, or when the byte
    // before the final CR is the check byte of everything before it.
    static bool CheckResponseCrc(const QByteArray& response, bool crcControl);

    // The three ways the device functions split a response:
    // at ";" with empty pieces dropped (the check byte and CR form the last piece);
    static QList<QByteArray> splitDroppingEmpty(const QByteArray& response);
    // at every ";", an empty piece for ";;";
    static QList<QByteArray> splitKeepingEmpty(const QByteArray& response);
    // the two-character code after the first ";A;" found at or after position from and
    // before position to (-1: the end); empty when there is none.
    static QByteArray codeAfterA(const QByteArray& response, int from = 0, int to = -1);
    // A state or error reply "K417;A;NN;" + check byte + CR: its code, else empty.
    static QByteArray stateCode(const QByteArray& response);
    // A packet response: the device word, ";", the packet number, ";", items each ended by
    // "\", the check byte and CR. False when the number is not a number.
    static bool packet(const QByteArray& response, int& number, QList<QByteArray>& items);
};

}  // namespace k417
