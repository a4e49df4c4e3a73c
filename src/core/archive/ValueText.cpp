/*
 * Converts field text to numbers with std::from_chars, which ignores the locale. toNumber first
 * rejects fields holding "--" or "**", then copies the trimmed text into a buffer with its
 * separator turned into "." and a leading "+" dropped. toInteger only trims and skips a single
 * "+".
 */
#include "archive/ValueText.h"

#include <charconv>
#include <cstring>

namespace k417 {

namespace {

void trim(const char*& begin, const char*& end) {
    while (begin < end && (*begin == ' ' || *begin == '\t')) {
        ++begin;
    }
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t')) {
        --end;
    }
}

bool contains(const char* begin, const char* end, const char* pair) {
    for (const char* p = begin; p + 1 < end; ++p) {
        if (p[0] == pair[0] && p[1] == pair[1]) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ValueText::toNumber(const char* text, int size, double& out) {
    // The 64-byte limit matches buf, which receives at most one character per character of the
    // field.
    if (size <= 0 || size > 64) {
        return false;
    }
    const char* begin = text;
    const char* end = text + size;
    if (contains(begin, end, "--") || contains(begin, end, "**")) {
        return false;
    }
    trim(begin, end);
    char buf[64];
    int n = 0;
    bool separator = false;
    for (const char* p = begin; p < end; ++p) {
        char c = *p;
        // Example: "83a5" is copied as "83.5". A second separator, as in "1.2,3", fails.
        if (c == ',' || c == '.' || c == 'a') {
            if (separator) {
                return false;
            }
            separator = true;
            c = '.';
        } else if (c == '+' || c == '-') {
            // A sign is allowed only first. "-" is kept for from_chars, which does not accept a
            // leading "+".
            if (p != begin) {
                return false;
            }
            if (c == '+') {
                continue;
            }
        } else if (c < '0' || c > '9') {
            return false;
        }
        buf[n++] = c;
    }
    if (n == 0) {
        return false;
    }
    const auto result = std::from_chars(buf, buf + n, out);
    return result.ec == std::errc() && result.ptr == buf + n;
}

bool ValueText::toInteger(const char* text, int size, qint64& out) {
    if (size <= 0) {
        return false;
    }
    const char* begin = text;
    const char* end = text + size;
    trim(begin, end);
    // "+" is skipped because from_chars rejects it; without the next check, "+-5" would reach
    // from_chars as "-5" and pass.
    if (begin < end && *begin == '+') {
        ++begin;
        if (begin < end && *begin == '-') {
            return false;
        }
    }
    // Longer text is refused outright. A 19-digit value above the long long range still fails in
    // from_chars with an out-of-range error.
    if (begin == end || end - begin > 19) {
        return false;
    }
    long long value = 0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace k417
