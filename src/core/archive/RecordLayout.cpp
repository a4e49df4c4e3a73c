#include "archive/RecordLayout.h"

#include <cmath>
#include <cstring>

#include "archive/ValueText.h"

namespace k417 {

void RecordLayout::begin(const char* record) {
    record_ = record;
    if (!separated_) {
        return;
    }
    semis_.clear();
    for (const char* c = record;
         (c = static_cast<const char*>(std::memchr(c, ';', size_t(record + length_ - c)))); ++c) {
        semis_.push_back(int(c - record));
    }
}

bool RecordLayout::separatedField(int k, const char*& text, int& size, bool toLineEnd) const {
    if (!record_ || k < 0 || !separated_) {
        return false;
    }
    // Field k + 4 (from 0) lies between separators k + 3 and k + 4, or for a view of the
    // text after separator k + 3 to the line end.
    const size_t before = size_t(k) + 3;
    if (before >= semis_.size()) {
        return false;
    }
    text = record_ + semis_[before] + 1;
    if (before + 1 < semis_.size()) {
        size = semis_[before + 1] - semis_[before] - 1;
        return true;
    }
    if (!toLineEnd) {
        return false;
    }
    const char* end = record_ + length_;
    while (end > text && (end[-1] == '\n' || end[-1] == '\r')) {
        --end;
    }
    size = int(end - text);
    return size > 0;
}

bool RecordLayout::noValue(const char* p, int n) {
    for (int i = 0; i + 1 < n; ++i) {
        if ((p[i] == '-' && p[i + 1] == '-') || (p[i] == '*' && p[i + 1] == '*')) {
            return true;
        }
    }
    return false;
}

bool RecordLayout::slowValue(const char* text, int size, double& out) {
    if (noValue(text, size)) {
        return false;
    }
    double d = 0;
    if (!ValueText::toNumber(text, size, d) || !std::isfinite(float(d))) {
        return false;  // no number, or none a float holds (a field of forty nines)
    }
    out = double(float(d));
    return true;
}

}  // namespace k417
