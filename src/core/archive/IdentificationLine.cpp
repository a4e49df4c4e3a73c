#include "archive/IdentificationLine.h"

#include <QList>

namespace k417 {

bool IdentificationLine::parse(const QByteArray& line) {
    const int last = line.lastIndexOf(';');
    if (last < 0) {
        return false;
    }
    const QList<QByteArray> fields = line.split(';');
    // Fields are numbered from 1, and a missing one gives an empty array; a line with only two ";"
    // leaves serialNumber empty.
    auto field = [&](int n) { return n <= fields.size() ? fields[n - 1].trimmed() : QByteArray(); };
    deviceName = field(1);
    deviceAddress = field(3);
    serialNumber = field(5);
    // The format code is everything after the last ";", however many fields come before it.
    formatCode = line.mid(last + 1).trimmed();
    return true;
}

char IdentificationLine::at(int k) const {
    // For a 20-character code, k = 13 gives index 6.
    const int index = static_cast<int>(formatCode.size()) - k - 1;
    return index >= 0 && index < formatCode.size() ? formatCode[index] : '\0';
}

int IdentificationLine::twoDigits(int k) const {
    const char hi = at(k);
    const char lo = at(k - 1);
    if (hi < '0' || hi > '9' || lo < '0' || lo > '9') {
        return -1;
    }
    return (hi - '0') * 10 + (lo - '0');
}

QByteArray IdentificationLine::slice(int k, int n) const {
    const int index = static_cast<int>(formatCode.size()) - k - 1;
    // The test k - n + 1 < 0 rejects a slice that would run past the end of the code.
    if (index < 0 || k - n + 1 < 0) {
        return QByteArray();
    }
    return formatCode.mid(index, n);
}

}  // namespace k417
