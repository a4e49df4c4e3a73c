#pragma once

#include <QList>

#include "archive/ArchiveFile.h"

namespace k417 {

// An open main archive: its heading and the geometry that reaches record i at
// dataStart + i * recordLength. Records themselves are never held here.
class CLSplik : public ArchiveFile {
  public:
    // One channel line of the heading (also the hourly archive's averaged value descriptor).
    struct OPS_KAN {
        QByteArray symbol;
        QByteArray caption;
        QByteArray unit;
        QByteArray bar0;
        QByteArray bar100;
        QByteArray key;
        static OPS_KAN fromLine(const QByteArray& line);
    };

    explicit CLSplik(const QString& filePath, const CodeAlphabet& letters = CodeAlphabet())
        : ArchiveFile(filePath, letters) {}
    FileKind kind() const override { return FileKind::Main; }
    Layout layout() const override { return {recordLength, recordCount, 0}; }
    qint64 trailingBytes() const override {
        return recordLength > 0 ? qMax<qint64>(0, fileSize - dataStart - recordCount * recordLength)
                                : 0;
    }
    QStringList valueNames() const override;
    QString valueKey(int i) const override;
    int channelCount() const override { return static_cast<int>(channels.size()); }

    // Reads and validates the heading: 0 usable, 1..9 the heading fault.
    int ReadHeading();
    // The records after a heading read up to its end: they start here, the first one's
    // length is every record's length, and the file holds that many whole ones.
    static Layout measureRecords(class LineReader& in, qint64 fileSize, qint64& dataStart);

    qint64 recordLength = 0;
    qint64 recordCount = 0;
    QByteArray channelTable;
    QList<OPS_KAN> channels;
};

}  // namespace k417
