#pragma once

#include <QByteArray>
#include <QString>

#include "archive/FileKind.h"

namespace k417 {

// What every archive and log file object holds: where the file is, the heading's identity
// and the results of the last check. Texts from the file stay bytes.
class ArchiveFile {
  public:
    explicit ArchiveFile(const QString& filePath);
    virtual ~ArchiveFile() = default;
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    virtual FileKind kind() const = 0;

    // The text a view shows for the identification: "no data" until a heading was read.
    QByteArray identificationText() const;
    void resetCheckResults();

    QString name;
    QString path;
    qint64 fileSize = 0;
    QByteArray deviceName;
    QByteArray deviceAddress;
    QByteArray serialNumber;
    QByteArray formatCode;
    QByteArray title;
    QByteArray crc1;
    QByteArray heading;
    qint64 dataStart = 0;
    QByteArray identification = "N";
    QByteArray encryptionChecked = "N";
    QByteArray continuityChecked = "N";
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
