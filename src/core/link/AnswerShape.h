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
    // FILE_SIZE: five or six pieces.
    static RSN485::Expect fileSizes();
    // A FILE chunk: no longer than the length asked for.
    static RSN485::Expect chunk(int length);
};

}  // namespace k417
