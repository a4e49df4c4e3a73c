#pragma once

#include <QList>

#include "archive/ArchiveFile.h"
#include "archive/CLSplik.h"

namespace k417 {

// An open hourly archive: one file of several sets (segments), each with its own heading.
// One set is current at a time; its records follow its heading.
class CLSpliksumsred : public ArchiveFile {
  public:
    struct OPS_SMA {
        QByteArray symbol;
        QByteArray unit;
        QByteArray extra;
        static OPS_SMA fromLine(const QByteArray& line);
    };
    using OPS_SRD = CLSplik::OPS_KAN;

    // Scans the file for sets; reads no heading.
    explicit CLSpliksumsred(const QString& filePath, const CodeAlphabet& letters = CodeAlphabet());
    FileKind kind() const override { return FileKind::Hourly; }
    Layout layout() const override;
    // Every totaliser, then the minimum, average, maximum and time of each averaged value.
    QStringList valueNames() const override;
    QString valueKey(int i) const override;
    int setCount() const override { return static_cast<int>(segmentOffsets.size()); }
    // The bytes of a record cut short at the end of the file, after the last set's last
    // whole record; 0 for a whole file or another set.
    qint64 trailingBytes() const override { return trailing_; }
    int readSet(int n) override;

    // Reads and validates the set that begins at offset: 0 usable, 1..9 the heading fault.
    int ReadHeading(qint64 offset);
    // Opening: the last set becomes current; 1 when the file holds no set.
    int ReadLastSet();
    // Index (from 0) of the current set in the lists below, or -1.
    int currentSetIndex() const { return static_cast<int>(segmentOffsets.indexOf(currentSegment)); }

    QList<qint64> segmentOffsets;
    QList<qint64> segmentLines;
    qint64 currentSegment = -1;
    QByteArray totaliserTable;
    QByteArray averagesTable;
    QList<OPS_SMA> totalisers;
    QList<OPS_SRD> averages;
    qint64 recordLength = 0;
    qint64 recordCount = 0;
    QByteArray firstTime;
    QByteArray lastTime;

  private:
    void scanSegments();
    void countRecords(class LineReader& in);

    qint64 trailing_ = 0;
};

}  // namespace k417
