#pragma once

#include <QSaveFile>

#include "shell/FullWrite.h"

namespace k417 {

// A file written aside and renamed into place on commit(). It writes unbuffered: with Qt's
// write buffer, a write that failed when commit() flushed the buffer (a full disk) was seen
// to put a cut-short file in place and report it saved. Unbuffered, every write() tells, and
// a write cut short gives the system's reason.
class SaveFile : public QSaveFile {
  public:
    using QSaveFile::QSaveFile;

    bool open() { return QSaveFile::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

  protected:
    qint64 writeData(const char* data, qint64 len) override {
        const qint64 done = QSaveFile::writeData(data, len);
        if (done < 0 || done == len) {
            return done;
        }
        QString reason;
        const qint64 all = FullWrite::rest(handle(), data, len, done, reason);
        if (all < len) {
            cancelWriting();  // a file with a hole is never committed
            setErrorString(reason);
        }
        return all;
    }
};

}  // namespace k417
