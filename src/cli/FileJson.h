#pragma once

#include <QJsonObject>

namespace k417 {

class ArchiveFile;

// A file object's fields under their own names, texts decoded as Windows-1250.
class FileJson {
  public:
    static QJsonObject of(const ArchiveFile& file);
};

}  // namespace k417
