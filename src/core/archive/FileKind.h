#pragma once

namespace k417 {

// The value is the kind digit that a heading's format code carries.
enum class FileKind { Main = 1, Events = 2, Auth = 3, Hourly = 4 };

}  // namespace k417
