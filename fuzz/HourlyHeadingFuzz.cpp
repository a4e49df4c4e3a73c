/*
 * Feeds arbitrary bytes to the hourly archive reader and traps when any segment offset it found
 * lies outside the file, or when reading the heading at that offset gives a code outside 0..9 or,
 * on success, a data start past the end.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "archive/CLSpliksumsred.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k417::CLSpliksumsred f(fuzzFile(QByteArray(reinterpret_cast<const char*>(data), int(size))));
    for (const qint64 offset : f.segmentOffsets) {
        if (offset < 0 || offset >= f.fileSize) {
            __builtin_trap();
        }
        const int code = f.ReadHeading(offset);
        if (code < 0 || code > 9 || (code == 0 && f.dataStart > f.fileSize)) {
            __builtin_trap();
        }
    }
    return 0;
}
