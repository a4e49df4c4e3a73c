/*
 * Reads the same arbitrary bytes with both CLSplikzdarz and CLSplikczynn, trapping when either
 * heading code falls outside 0..9 or equals 6; LogEntries::read then runs on the file only to
 * catch crashes.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "archive/CLSplikczynn.h"
#include "archive/CLSplikzdarz.h"
#include "archive/LogEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzFile(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    k417::CLSplikzdarz events(path);
    k417::CLSplikczynn auth(path);
    const int a = events.ReadHeading();
    const int b = auth.ReadHeading();
    if (a < 0 || a > 9 || b < 0 || b > 9 || a == 6 || b == 6) {
        __builtin_trap();
    }
    k417::LogEntries::read(path);
    return 0;
}
