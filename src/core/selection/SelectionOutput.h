#pragma once

#include <memory>
#include "shell/SaveFile.h"

#include "selection/SelectionResult.h"

namespace k417 {

// The output of a selection function: the source heading, then whole records. Written
// aside and put in place only when the run wrote a record, so a failed or empty run
// leaves no file behind and never destroys an existing one.
class SelectionOutput {
  public:
    // Refused when target is the input file however it is spelt.
    SelectionResult::Status open(const QString& target, const QString& input,
                                 const QByteArray& heading);
    void write(const char* data, qint64 size) {
        buffer_.append(data, size);
        if (buffer_.size() >= (1 << 20)) {
            flush();
        }
    }
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }
    // A record of the output: counted.
    void writeRecord(const char* data, qint64 size) {
        write(data, size);
        ++records_;
    }
    qint64 records() const { return records_; }
    // Puts the file in place; false when writing failed (error() says why).
    bool commit();
    void discard();
    QString error() const { return error_; }

  private:
    void flush();

    std::unique_ptr<SaveFile> file_;
    QByteArray buffer_;
    QString error_;
    bool failed_ = false;
    qint64 records_ = 0;
};

}  // namespace k417
