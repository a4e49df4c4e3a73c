/*
 * Parses arbitrary bytes as a CLSplik heading and traps on a code outside 0..9 or, on success, on
 * a record length of zero or less or a record area that runs past the file's end.
 */
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "archive/CLSplik.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    k417::CLSplik f(fuzzFile(QByteArray(reinterpret_cast<const char*>(data), int(size))));
    const int code = f.ReadHeading();
    if (code < 0 || code > 9) {
        __builtin_trap();
    }
    if (code == 0 && (f.dataStart > f.fileSize || f.recordLength <= 0 ||
                      f.dataStart + f.recordCount * f.recordLength > f.fileSize)) {
        __builtin_trap();
    }
    return 0;
}
