/*
 * Builds the RSN485::Expect predicates the link uses to accept or reject an answer, each of which
 * also accepts a state reply. The checks count Frame's pieces, read a number from one piece, or
 * measure the bytes after the first ';'. packet adds a shape check in front of Frame::packet for
 * callers that parse as well.
 */
#include "link/AnswerShape.h"

#include "link/Frame.h"

namespace k417 {

namespace {

bool digits(const QByteArray& text) {
    // At most 18 digits, so any accepted record number fits in a qint64.
    if (text.isEmpty() || text.size() > 18) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool AnswerShape::stateReply(const QByteArray& response) {
    return !Frame::stateCode(response).isEmpty();
}

RSN485::Expect AnswerShape::info() {
    return [](const QByteArray& r) {
        return stateReply(r) || Frame::splitKeepingEmpty(r).size() == 9;
    };
}

RSN485::Expect AnswerShape::search() {
    return [](const QByteArray& r) {
        const QList<QByteArray> p = Frame::splitDroppingEmpty(r);
        return stateReply(r) || (p.size() == 3 && digits(p[1].trimmed()));
    };
}

RSN485::Expect AnswerShape::headingLine(int number) {
    return [number](const QByteArray& r) {
        if (stateReply(r)) {
            return true;
        }
        const QList<QByteArray> p = Frame::splitKeepingEmpty(r);
        bool ok = false;
        // ok is set by toInt before it is read, because && evaluates its left side first.
        return p.size() >= 3 && p[1].toInt(&ok) == number && ok;
    };
}

bool AnswerShape::packet(const QByteArray& response, int& number, QList<QByteArray>& items) {
    const qsizetype at = response.indexOf(';');
    // A second ';' two bytes after the first leaves room for one character: "K417;3;" passes,
    // "K417;04;" does not.
    return at >= 0 && response.indexOf(';', at + 1) == at + 2 &&
           Frame::packet(response, number, items);
}

RSN485::Expect AnswerShape::fileSizes() {
    return [](const QByteArray& r) {
        const qsizetype n = Frame::splitDroppingEmpty(r).size();
        return stateReply(r) || n == 5 || n == 6;
    };
}

RSN485::Expect AnswerShape::chunk(int length) {
    // The device word, ";", the chunk, ";", the check byte and CR.
    return [length](const QByteArray& r) {
        // With ';' at 4 and a 10-byte chunk the answer has 18 bytes, and 18 - 4 - 4 = 10, so a
        // chunk of exactly the length asked for passes.
        return stateReply(r) || (r.indexOf(';') >= 0 && r.size() - r.indexOf(';') - 4 <= length);
    };
}

}  // namespace k417
