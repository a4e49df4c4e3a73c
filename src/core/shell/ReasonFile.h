#pragma once

#include <QFile>

#include "shell/FullWrite.h"

namespace k417 {

// A QFile whose writes cut short give the system's reason (see FullWrite).
class ReasonFile : public QFile {
  public:
    using QFile::QFile;

  protected:
    qint64 writeData(const char* data, qint64 len) override {
        const qint64 done = QFile::writeData(data, len);
        if (done < 0 || done == len || !(openMode() & QIODevice::Unbuffered)) {
            return done;
        }
        QString reason;
        const qint64 all = FullWrite::rest(handle(), data, len, done, reason);
        if (all < len) {
            setErrorString(reason);
        }
        return all;
    }
};

}  // namespace k417
