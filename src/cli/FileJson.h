#pragma once

#include <QJsonObject>

namespace k417 {

class ArchiveFile;

// A file object's fields under their own names, texts decoded as Windows-1250.
class FileJson {
  public:
    static QJsonObject of(const ArchiveFile& file);
    // "24-01-01 06:00:00" as ISO 8601 ("2024-01-01T06:00:00"); null when it is no time.
    static QJsonValue isoTime(const QByteArray& text);
};

}  // namespace k417
