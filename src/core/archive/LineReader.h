#pragma once

#include <QByteArray>
#include <QFile>

namespace k417 {

// Buffered line reading from a byte offset: each line up to and including its LF
// (the last line of a file may lack it). Bytes are never decoded.
class LineReader {
  public:
    // No heading line, log entry or record of any file kind comes near this length: a longer
    // line is damage, and is never held whole.
    static constexpr qint64 kMaxLine = 1 << 16;

    explicit LineReader(QFile& file, qint64 offset = 0);

    // False at the end of the file (nothing read). A line longer than maxLength gives its
    // first maxLength + 1 bytes (no LF); the rest of it is skipped unread, pos() moves past
    // the whole line, and overLong() tells so.
    bool readLine(QByteArray& line, qint64 maxLength = kMaxLine);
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
