#pragma once

#include <QByteArray>
#include <QString>

#include "archive/CodeAlphabet.h"

class QIODevice;

namespace k417 {

// The records of a main archive read from a device that may join a file: each of the
// archive's record length, ending with its line end, and carrying a code word that holds
// for the heading. Anything else the device sent is refused, never stored as data.
class SoundRecords {
  public:
    struct Result {
        bool ok = false;  // false: reading or writing failed (error says why)
        qint64 kept = 0;
        qint64 refused = 0;
        QString error;
    };

    // Copies the heading (the first dataStart bytes of path) and every sound record after it
    // to out; code words are checked from crc1 in letters.
    static Result copy(const QString& path, qint64 dataStart, qint64 recordLength,
                       const QByteArray& crc1, const CodeAlphabet& letters, QIODevice& out);
};

}  // namespace k417
