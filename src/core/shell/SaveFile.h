#pragma once

#include <QSaveFile>

namespace k417 {

// A file written aside and renamed into place on commit(). It writes unbuffered: with Qt's
// write buffer, a write that failed when commit() flushed the buffer (a full disk) was seen
// to put a cut-short file in place and report it saved. Unbuffered, every write() tells.
class SaveFile : public QSaveFile {
  public:
    using QSaveFile::QSaveFile;

    bool open() { return QSaveFile::open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
};

}  // namespace k417
