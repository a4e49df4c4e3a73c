#include "selection/SelectionSource.h"

#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"

namespace k417 {

bool SelectionSource::from(const ArchiveFile& file, SelectionSource& out) {
    out = SelectionSource();
    out.kind = file.kind();
    out.path = file.path;
    out.name = file.name;
    out.heading = file.heading;
    out.dataStart = file.dataStart;
    out.formatCode = file.formatCode;
    if (file.kind() == FileKind::Main) {
        const auto& f = static_cast<const CLSplik&>(file);
        out.recordLength = f.recordLength;
        out.recordCount = f.recordCount;
        out.channels = static_cast<int>(f.channels.size());
        return true;
    }
    if (file.kind() == FileKind::Hourly) {
        const auto& f = static_cast<const CLSpliksumsred&>(file);
        out.recordLength = f.recordLength;
        out.recordCount = f.recordCount;
        const int set = f.currentSetIndex();
        out.lineOffset = set >= 0 ? f.segmentLines[set] - 1 : 0;
        return true;
    }
    return false;
}

}  // namespace k417
