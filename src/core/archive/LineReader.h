#pragma once

#include <QByteArray>
#include <QFile>

namespace k417 {

// Buffered line reading from a byte offset: each line up to and including its LF
// (the last line of a file may lack it). Bytes are never decoded.
class LineReader {
  public:
    explicit LineReader(QFile& file, qint64 offset = 0);

    // False at the end of the file (nothing read). With maxLength >= 0 a line that passes it
    // stops there, unfinished (no LF), and overLong() tells so.
    bool readLine(QByteArray& line, qint64 maxLength = -1);
    bool overLong() const { return overLong_; }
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
    bool overLong_ = false;
};

}  // namespace k417
