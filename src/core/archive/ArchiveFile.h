#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "archive/CodeAlphabet.h"
#include "archive/FileKind.h"
#include "archive/RecordLayout.h"

namespace k417 {

// What every archive and log file object holds: where the file is, the heading's identity
// and the results of the last check. Texts from the file stay bytes.
class ArchiveFile {
  public:
    // letters: those its code words are checked with (the program's own unless given).
    explicit ArchiveFile(const QString& filePath, const CodeAlphabet& letters = CodeAlphabet());
    virtual ~ArchiveFile() = default;
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    virtual FileKind kind() const = 0;

    // Where the records are. Main and hourly archives (the current set) hold records of one
    // length; logs, whose records are lines, have none (length 0).
    struct Layout {
        qint64 recordLength = 0;
        qint64 recordCount = 0;
        qint64 lineOffset = 0;  // the number of lines before the current set
    };
    virtual Layout layout() const { return {}; }
    // Where a record's fields lie (main and hourly archives).
    RecordLayout recordLayout() const { return RecordLayout(kind(), layout().recordLength); }
    // Bytes after the last whole record (a file cut short in its last record); 0 when the
    // records fill the file.
    virtual qint64 trailingBytes() const { return 0; }
    // "The file ends with N bytes that are not a whole record."
    static QString trailingText(qint64 bytes) {
        return QStringLiteral("The file ends with ") + QString::number(bytes) +
               (bytes == 1 ? QStringLiteral(" byte that is") : QStringLiteral(" bytes that are")) +
               QStringLiteral(" not a whole record.");
    }
    // "symbol [unit] caption" of every value the records hold, in the order the graph and
    // the value selection offer them, and the key of value i's descriptor in the heading.
    virtual QStringList valueNames() const { return {}; }
    virtual QString valueKey(int i) const {
        (void)i;
        return {};
    }
    // The process values of a record (main archives).
    virtual int channelCount() const { return 0; }
    // Files with several sets (hourly archives) read set n (from 1); the heading's result
    // code. A file of one set has set 1 alone.
    virtual int setCount() const { return 1; }
    virtual int readSet(int n) { return n == 1 ? 0 : 1; }

    // The text a view shows for the identification: "no data" until a heading was read.
    QByteArray identificationText() const;
    void resetCheckResults();

    QString name;
    QString path;
    CodeAlphabet letters;
    qint64 fileSize = 0;
    QByteArray deviceName;
    QByteArray deviceAddress;
    QByteArray serialNumber;
    QByteArray formatCode;
    QByteArray title;
    QByteArray crc1;
    QByteArray heading;
    qint64 dataStart = 0;
    // The device's identification from the heading, once one was read.
    bool identified = false;
    QByteArray identification;
    // The last check ran to its end: its code word and continuity counts hold.
    bool encryptionChecked = false;
    bool continuityChecked = false;
    qint64 correctCount = 0;
    qint64 invalidCount = 0;
    qint64 gapCount = 0;
    // Filled by the eldest/youngest search of the archives; logs leave them empty.
    QByteArray oldestDate;
    QByteArray oldestTime;
    QByteArray newestDate;
    QByteArray newestTime;

  protected:
    void setIdentified();
    // Reads line 1 (HeadingStart) and takes its device fields and format code; the heading
    // starts with line 1. Returns 0 or the result code of the failing step.
    int readLineOne(class LineReader& in, char kindDigit, struct HeadingStart& start);
};

}  // namespace k417
