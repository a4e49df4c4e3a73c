#pragma once

#include <cstring>

namespace k417 {

// The value is the kind digit that a heading's format code carries.
enum class FileKind { Main = 1, Events = 2, Auth = 3, Hourly = 4 };

// The kinds' names on the command line: "main", "events", "auth", "hourly".
inline const char* fileKindName(FileKind kind) {
    static const char* const names[] = {"main", "events", "auth", "hourly"};
    return names[static_cast<int>(kind) - 1];
}

inline bool fileKindFromName(const char* name, FileKind& kind) {
    for (int k = 1; k <= 4; ++k) {
        if (std::strcmp(name, fileKindName(static_cast<FileKind>(k))) == 0) {
            kind = static_cast<FileKind>(k);
            return true;
        }
    }
    return false;
}

}  // namespace k417
