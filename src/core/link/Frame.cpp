/*
 * Builds request frames and takes device responses apart. A body of fields, each ended by ';', is
 * wrapped in ESC, a Crc7 check byte and CR. A response is checked by the byte before its final CR,
 * then split at ';', searched for an ";A;" code or read as a numbered packet of items each ended
 * by '\'. All functions are static and share no state.
 */
#include "link/Frame.h"

#include "link/Crc7.h"

namespace k417 {

// The check byte covers the body alone, not the ESC before it, and the reserve fits ESC, check
// byte and CR exactly.
QByteArray Frame::BuildRequest(const QByteArray& body) {
    QByteArray frame;
    frame.reserve(body.size() + 3);
    frame += kEsc;
    frame += body;
    frame += static_cast<char>(Crc7::of(body));
    frame += kCr;
    return frame;
}

QByteArray Frame::body(const QByteArray& address, const QByteArray& word,
                       const QList<QByteArray>& parameters) {
    // Every field, the last included, ends with ';': address "01", word "ER" and parameter "0"
    // give "01;ER;0;".
    QByteArray b = address + ';' + word + ';';
    for (const QByteArray& p : parameters) {
        b += p + ';';
    }
    return b;
}

bool Frame::CheckResponseCrc(const QByteArray& response, bool crcControl) {
    // The check byte sits at size minus two, just before the CR, and covers every byte before it.
    if (response.size() <= 2 || !crcControl) {
        return true;
    }
    return static_cast<unsigned char>(response[response.size() - 2]) ==
           Crc7::of(response.constData(), response.size() - 2);
}

QList<QByteArray> Frame::splitDroppingEmpty(const QByteArray& response) {
    QList<QByteArray> out;
    for (const QByteArray& piece : response.split(';')) {
        if (!piece.isEmpty()) {
            out.append(piece);
        }
    }
    return out;
}

QList<QByteArray> Frame::splitKeepingEmpty(const QByteArray& response) {
    return response.split(';');
}

QByteArray Frame::codeAfterA(const QByteArray& response, int from, int to) {
    const int at = static_cast<int>(response.indexOf(";A;", from));
    // The match must begin before to; mid then takes up to two bytes, fewer when the response ends
    // sooner.
    if (at < 0 || (to >= 0 && at >= to)) {
        return QByteArray();
    }
    return response.mid(at + 3, 2);
}

QByteArray Frame::stateCode(const QByteArray& response) {
    const QList<QByteArray> pieces = response.split(';');
    // A reply with more fields is not a state reply, even when its second field is "A".
    if (pieces.size() == 4 && pieces[1] == "A") {
        return pieces[2];
    }
    return QByteArray();
}

bool Frame::packet(const QByteArray& response, int& number, QList<QByteArray>& items) {
    items.clear();
    const int first = static_cast<int>(response.indexOf(';'));
    const QByteArray rest = first >= 0 ? response.mid(first + 1) : QByteArray();
    const int second = static_cast<int>(rest.indexOf(';'));
    bool ok = false;
    // Without a second ';' the number stays -1 and ok stays false.
    number = second >= 0 ? rest.left(second).toInt(&ok) : -1;
    if (!ok) {
        return false;
    }
    // Example: rest "3;a\b\" plus check byte and CR splits into "a", "b" and the check byte with
    // CR. That last piece goes, and "\\" leaves empty pieces, which are dropped.
    items = rest.mid(second + 1).split('\\');
    items.removeLast();  // the check byte and CR
    items.removeAll(QByteArray());
    return true;
}

}  // namespace k417
