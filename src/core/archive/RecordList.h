#pragma once

#include <QByteArray>
#include <QString>

namespace k417 {

// Records gathered by a check, kept as the bytes a save writes: each record followed
// by CR LF, in the order they were added.
class RecordList {
  public:
    enum class SaveResult { Saved, Refused, Failed };

    void clear() {
        data_.clear();
        count_ = 0;
    }
    void append(const char* record, qint64 size) {
        data_.append(record, size);
        data_.append("\r\n", 2);
        ++count_;
    }
    void reserve(qint64 bytes) { data_.reserve(bytes); }
    qint64 count() const { return count_; }
    const QByteArray& bytes() const { return data_; }

    // Writes heading then the records to target. Refused (nothing written) when target
    // is the source file itself, however it is spelt; Failed when writing failed.
    SaveResult save(const QByteArray& heading, const QString& target, const QString& source,
                    QString* error = nullptr) const;

  private:
    QByteArray data_;
    qint64 count_ = 0;
};

}  // namespace k417
