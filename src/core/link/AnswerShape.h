#pragma once

#include <QByteArray>

#include "link/RSN485.h"

namespace k417 {

// What the answer to each kind of request looks like, so that an answer to another request
// (a copy sent twice, one that came after its request was given up) is never taken for it.
// A state reply ("K417;A;NN;") may answer any request.
class AnswerShape {
  public:
    static bool stateReply(const QByteArray& response);
    // H_INFO: nine pieces, empty ones counted.
    static RSN485::Expect info();
    // H_S: the device word, a record number, the check byte.
    static RSN485::Expect search();
    // A heading line (H_H, ER_H, VR_H): its number is the one asked for.
    static RSN485::Expect headingLine(int number);
    // A record or entry packet: Frame::packet, with a packet number of one digit (0 to 9), so
    // that a search answer ("K417;000002;") or a heading line ("K417;04;...") is none.
    static bool packet(const QByteArray& response, int& number, QList<QByteArray>& items);
    // FILE_SIZE: five or six pieces.
    static RSN485::Expect fileSizes();
    // A FILE chunk: no longer than the length asked for.
    static RSN485::Expect chunk(int length);
};

}  // namespace k417
