#include "archive/FileKindProbe.h"

#include <QFile>

#include "archive/CLSplik.h"
#include "archive/CLSplikczynn.h"
#include "archive/CLSpliksumsred.h"
#include "archive/CLSplikzdarz.h"
#include "archive/HeadingStart.h"
#include "archive/IdentificationLine.h"
#include "archive/LineReader.h"
#include "archive/RegularFile.h"

namespace k417 {

bool FileKindProbe::detect(const QString& path, FileKind& kind) {
    QFile file(path);
    if (!RegularFile::open(file)) {
        return false;
    }
    LineReader in(file);
    QByteArray line;
    IdentificationLine id;
    if (!in.readLine(line, HeadingStart::kMaxLineOne) || !line.endsWith('\n') || !id.parse(line)) {
        return false;
    }
    // The character at 6 is the kind digit, and the digits 1 to 4 are the FileKind values.
    switch (id.at(6)) {
        case '1':
            kind = FileKind::Main;
            return true;
        case '2':
            kind = FileKind::Events;
            return true;
        case '3':
            kind = FileKind::Auth;
            return true;
        case '4':
            kind = FileKind::Hourly;
            return true;
        default:
            return false;
    }
}

std::unique_ptr<ArchiveFile> FileKindProbe::open(FileKind kind, const QString& path,
                                                 const CodeAlphabet& letters, int& code) {
    std::unique_ptr<ArchiveFile> file;
    switch (kind) {
        case FileKind::Main: {
            auto f = std::make_unique<CLSplik>(path, letters);
            code = f->ReadHeading();
            file = std::move(f);
            break;
        }
        case FileKind::Hourly: {
            auto f = std::make_unique<CLSpliksumsred>(path, letters);
            // An hourly archive holds several sets, and opening makes its last one current; this
            // returns 1 when the file holds no set.
            code = f->ReadLastSet();
            file = std::move(f);
            break;
        }
        case FileKind::Events: {
            auto f = std::make_unique<CLSplikzdarz>(path, letters);
            code = f->ReadHeading();
            file = std::move(f);
            break;
        }
        case FileKind::Auth: {
            auto f = std::make_unique<CLSplikczynn>(path, letters);
            code = f->ReadHeading();
            file = std::move(f);
            break;
        }
    }
    // On a non-zero code the object is dropped, so the caller gets null and the code.
    if (code != 0) {
        file.reset();
    }
    return file;
}

}  // namespace k417
