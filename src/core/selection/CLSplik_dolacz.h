#pragma once

#include <QByteArray>
#include <QString>

namespace k417 {

// The main archive file to attach to the open one: its heading is checked without the
// code words, enough to reach its records.
class CLSplik_dolacz {
  public:
    explicit CLSplik_dolacz(const QString& filePath);

    // 0 good; 1, 2, 3, 4, 5, 7 as the main archive's heading codes.
    int ReadHeading();

    QString name;
    QString path;
    qint64 fileSize = 0;
    QByteArray deviceName;
    QByteArray deviceAddress;
    QByteArray serialNumber;
    QByteArray formatCode;
    qint64 recordCount = 0;
    qint64 dataStart = 0;
    qint64 recordLength = 0;
};

}  // namespace k417
