/*
 * Fills a SelectionSource from an archive file's fields and layout, and refuses layouts whose
 * record length is not positive.
 */
#include "selection/SelectionSource.h"

#include "archive/ArchiveFile.h"

namespace k417 {

bool SelectionSource::from(const ArchiveFile& file, SelectionSource& out) {
    out = SelectionSource();
    out.kind = file.kind();
    out.path = file.path;
    out.name = file.name;
    out.heading = file.heading;
    out.dataStart = file.dataStart;
    out.formatCode = file.formatCode;
    const ArchiveFile::Layout layout = file.layout();
    // On false, out still holds the copied path, heading and other fields, but its record length
    // and count stay zero.
    if (layout.recordLength <= 0) {
        return false;
    }
    out.recordLength = layout.recordLength;
    out.recordCount = layout.recordCount;
    out.lineOffset = layout.lineOffset;
    out.channels = file.channelCount();
    return true;
}

}  // namespace k417
