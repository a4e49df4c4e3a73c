#pragma once

#include <QString>

namespace k417 {

// Whether two paths reach the same file: another spelling, "./", a symlink or a hard
// link all count. A path that does not exist is not the same as any other.
class SameFile {
  public:
    static bool check(const QString& a, const QString& b);
};

}  // namespace k417
