#pragma once

#include <QByteArray>
#include <QFile>

namespace k417 {

// Buffered line reading from a byte offset: each line up to and including its LF
// (the last line of a file may lack it). Bytes are never decoded.
class LineReader {
  public:
    explicit LineReader(QFile& file, qint64 offset = 0);

    // False at the end of the file (nothing read).
    bool readLine(QByteArray& line);
    // Skips one line without keeping it; returns its length (0 at the end of the file).
    qint64 skipLine();
    // Offset of the next byte to be read.
    qint64 pos() const { return pos_; }

  private:
    bool fill();

    QFile& file_;
    QByteArray buffer_;
    qint64 begin_ = 0;  // read position inside buffer_
    qint64 pos_;
};

}  // namespace k417
