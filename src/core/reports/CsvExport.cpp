#include "reports/CsvExport.h"

#include <QFile>
#include <cstring>
#include <vector>

#include "archive/ArchiveFile.h"
#include "archive/CheckTexts.h"
#include "archive/CrcText.h"
#include "archive/LineReader.h"
#include "archive/RecordLayout.h"
#include "archive/RecordReader.h"
#include "archive/RecordStatus.h"
#include "archive/RecordTime.h"
#include "shell/AsideFile.h"
#include "shell/Cp1250.h"
#include "shell/Progress.h"

namespace k417 {

namespace {

// Sanitized builds write in small blocks, so that a row writing past the room it asked for
// leaves the buffer at once and is caught.
#ifdef K417_SANITIZED
constexpr int kFlushBytes = 4096;
#else
constexpr int kFlushBytes = 1 << 20;
#endif

QByteArray utf8(const QByteArray& cp1250) {
    return Cp1250::decode(cp1250).toUtf8();
}

// Output in large blocks through an unbuffered file, every write checked.
class Sink {
  public:
    explicit Sink(AsideFile& file) : file_(file), buffer_(kFlushBytes) {}
    void add(const QByteArray& bytes) { add(bytes.constData(), size_t(bytes.size())); }
    void add(const char* bytes) { add(bytes, std::strlen(bytes)); }
    void add(char c) { add(&c, 1); }
    void add(const char* bytes, size_t n) {
        std::memcpy(room(n), bytes, n);
        used(n);
    }
    // A place for n more bytes; used() tells how many were written there.
    char* room(size_t n) {
        if (size_ + n > buffer_.size()) {
            buffer_.resize(size_ + n);
        }
        return buffer_.data() + size_;
    }
    void used(size_t n) { size_ += n; }
    void endRow() {
        char* w = room(2);
        w[0] = '\r';
        w[1] = '\n';
        used(2);
        if (size_ >= size_t(kFlushBytes)) {
            flush();
        }
    }
    bool flush() {
        if (size_ > 0 && !file_.write(buffer_.data(), qint64(size_))) {
            ok_ = false;
        }
        size_ = 0;
        return ok_;
    }

  private:
    AsideFile& file_;
    std::vector<char> buffer_;
    size_t size_ = 0;
    bool ok_ = true;
};

bool inRange(const CsvExport::Options& o, const char* rec, qint64 length) {
    if (!o.ranged) {
        return true;
    }
    RecordTime t;
    if (length < 17 || !t.parse(rec, 17)) {
        return false;
    }
    const double x = t.sinceEpoch();
    return x >= o.from && x <= o.to;
}

// The blanks around a field are no part of it.
void trimBlanks(const char*& p, int& size) {
    while (size > 0 && *p == ' ') {
        ++p;
        --size;
    }
    while (size > 0 && p[size - 1] == ' ') {
        --size;
    }
}

// Blanks around a field go; a field that would need quotes is quoted. The room a field
// takes is asked of the sink from the field itself: at most its size twice over and quotes.
void writeTrimmed(Sink& sink, const char* p, int size) {
    trimBlanks(p, size);
    char* const start = sink.room(2 * size_t(size) + 2);
    char* w = start;
    bool quote = false;
    for (int i = 0; i < size && !quote; ++i) {
        quote = p[i] == ',' || p[i] == '"' || p[i] == '\r' || p[i] == '\n';
    }
    if (quote) {
        *w++ = '"';
        for (int i = 0; i < size; ++i) {
            if (p[i] == '"') {
                *w++ = '"';
            }
            *w++ = p[i];
        }
        *w++ = '"';
    } else {
        std::memcpy(w, p, size_t(size));
        w += size;
    }
    sink.used(size_t(w - start));
}

void writeSeparated(Sink& sink, const char* p, int size) {
    sink.add(',');
    writeTrimmed(sink, p, size);
}

// ",number,flag" of a value field in one pass without a copy: the digits as written with "."
// for the separator (nothing rounded on the way), the flag "a" for an emergency value; a
// field with no number gets an empty number and the marker itself ("------", "**") as flag.
void writeValue(Sink& sink, const char* p, int size) {
    trimBlanks(p, size);
    char* const start = sink.room(size_t(size) + 3);
    char* w = start;
    *w++ = ',';
    bool digits = false;
    bool emergency = false;
    int separators = 0;
    bool number = size > 0;
    for (int i = 0; i < size && number; ++i) {
        const char c = p[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            *w++ = c;
        } else if (c == ',' || c == '.' || c == 'a') {
            emergency = emergency || c == 'a';
            number = ++separators == 1;
            *w++ = '.';
        } else if ((c == '-' || c == '+') && i == 0) {
            *w++ = c;
        } else {
            number = false;
        }
    }
    if (number && digits) {
        *w++ = ',';
        if (emergency) {
            *w++ = 'a';
        }
        sink.used(size_t(w - start));
        return;
    }
    // No number: an empty value and the marker as its flag.
    sink.add(",,");
    writeTrimmed(sink, p, size);
}

}  // namespace

QByteArray CsvExport::field(const QByteArray& text) {
    if (!text.contains(',') && !text.contains('"') && !text.contains('\n') &&
        !text.contains('\r')) {
        return text;
    }
    QByteArray quoted = text;
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

QByteArray CsvExport::isoTime(const QByteArray& date, const QByteArray& time) {
    RecordTime t;
    if (!t.parse(date + ';' + time)) {
        return QByteArray();
    }
    return t.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
}

CsvExport::Result CsvExport::write(const ArchiveFile& file, const Options& options,
                                   const QString& target, QString& error, Progress& progress,
                                   qint64* written) {
    AsideFile out(target);
    if (!out.open()) {
        error = out.errorString();
        return Result::WriteFailed;
    }
    Sink sink(out);
    qint64 rows = 0;
    const std::uint16_t base = CrcText::recordBase(file.crc1);
    const bool log = file.kind() == FileKind::Events || file.kind() == FileKind::Auth;
    if (log) {
        QFile in(file.path);
        if (!in.open(QIODevice::ReadOnly)) {
            error = in.errorString();
            out.cancel();
            return Result::ReadFailed;
        }
        LineReader lines(in);
        QByteArray line;
        int n = 0;
        int columns = -1;  // named columns between the time and the check code
        while (lines.readLine(line)) {
            if (lines.overLong()) {
                ++n;
                continue;  // longer than any log entry: an invalid record, not exported
            }
            const bool good = file.letters.recordMatches(base, line.constData(), line.size());
            while (line.endsWith('\n') || line.endsWith('\r')) {
                line.chop(1);
            }
            QList<QByteArray> f = line.split(';');
            if (++n == 5) {
                // The log's own column names: "Date;Time; ;Code;Event;Ref no.;".
                sink.add("time");
                for (int i = 2; i < f.size(); ++i) {
                    const QByteArray name = f[i].trimmed();
                    if (i + 1 == f.size() && name.isEmpty()) {
                        break;
                    }
                    sink.add(',' + field(utf8(name.isEmpty() ? QByteArray("mark") : name)));
                    ++columns;
                }
                ++columns;
                sink.add(",check code,valid");
                sink.endRow();
                continue;
            }
            if (n < 6 || f.size() < 3) {
                continue;
            }
            const QByteArray time = isoTime(f[0], f[1]);
            if ((options.ranged &&
                 (time.isEmpty() || !inRange(options, (f[0] + ';' + f[1]).constData(), 17))) ||
                (options.validOnly && !good)) {
                continue;
            }
            sink.add(time);
            // Every row has the header's columns: an entry with fewer fields gets empty ones,
            // one with more (a damaged entry) keeps the rest in its last named column.
            const int data = int(f.size()) - 3;  // fields between the time and the code word
            const int shown = columns < 0 ? data : columns;
            for (int j = 0; j < shown; ++j) {
                QByteArray text;
                if (j < data) {
                    text = j + 1 == shown && data > shown ? f.mid(2 + j, data - j).join(';')
                                                          : f[2 + j].trimmed();
                }
                sink.add(',' + field(utf8(text)));
            }
            sink.add(',' + field(utf8(f.last().trimmed())));
            sink.add(good ? ",1" : ",0");
            sink.endRow();
            ++rows;
        }
    } else {
        const QStringList names = file.valueNames();
        QList<int> chosen = options.values;
        if (chosen.isEmpty()) {
            for (int i = 0; i < names.size(); ++i) {
                chosen << i;
            }
        }
        sink.add("time,status,number");
        for (const int i : chosen) {
            const QByteArray name = names.value(i).trimmed().toUtf8();
            sink.add(',' + field(name) + ',' + field(name + " flag"));
        }
        sink.add(",valid");
        sink.endRow();
        const qint64 length = file.layout().recordLength;
        const qint64 count = file.layout().recordCount;
        const int n = static_cast<int>(names.size());
        progress.setRange(count);
        RecordReader reader(file.path, file.dataStart, length, count);
        if (count > 0 && !reader.open()) {
            error = QStringLiteral("The file cannot be read.");
            out.cancel();
            return Result::ReadFailed;
        }
        std::vector<int> semis;
        RecordTime t;
        const bool fixed = file.kind() == FileKind::Main;
        RecordLayout layout = file.recordLayout();
        if (fixed) {
            semis = {8, 17, 19, 21};
            for (int k = 0; k <= n; ++k) {
                semis.push_back(22 + 7 * k + 6);
            }
        }
        while (const char* rec = count > 0 ? reader.next() : nullptr) {
            if (reader.index() % 8192 == 0) {
                progress.setValue(reader.index());
                progress.pump();
            }
            if (!RecordReader::whole(rec, length)) {
                // Records that do not end where the file's record length says: corrupted.
                error = CheckTexts::stopMessage(file.kind(), file.name);
                out.cancel();
                return Result::ReadFailed;
            }
            const bool good = length >= 13 && file.letters.recordMatches(base, rec, length);
            const bool withData = options.withData || options.validOnly;
            if (!inRange(options, rec, length) ||
                (withData && (length < 21 || !RecordStatus::hasData(rec[20]))) ||
                (options.validOnly && !good)) {
                continue;
            }
            int end = int(length);
            while (end > 0 && (rec[end - 1] == '\n' || rec[end - 1] == '\r')) {
                --end;
            }
            if (fixed) {
                // A main archive's fields stand at fixed places: 6 characters each from 22.
                if (end < 22 + 7 * n + 6) {
                    continue;
                }
            } else {
                semis.clear();
                for (const char* c = rec;
                     (c = static_cast<const char*>(std::memchr(c, ';', size_t(rec + end - c))));
                     ++c) {
                    semis.push_back(int(c - rec));
                }
            }
            if (semis.size() < 4) {
                continue;
            }
            // Field k runs from after semicolon k-1 to semicolon k (or the record's end).
            auto fieldAt = [&](size_t k, const char*& p, int& size) {
                if (k > semis.size()) {
                    p = rec + end;
                    size = 0;
                    return;
                }
                const int from = k == 0 ? 0 : semis[k - 1] + 1;
                const int to = k < semis.size() ? semis[k] : end;
                p = rec + qMin(from, to);
                size = qMax(0, to - from);  // a value past the record's last field is empty
            };
            // The time from its digits: "20yy-mm-ddThh:nn:ss".
            if (end >= 17 && t.parse(rec, 17)) {
                const char iso[] = {'2',    '0', rec[0], rec[1], '-', rec[3],
                                    rec[4], '-', rec[6], rec[7], 'T'};
                sink.add(iso, sizeof iso);
                sink.add(rec + 9, 8);
            }
            const char* p = nullptr;
            int size = 0;
            fieldAt(3, p, size);
            writeSeparated(sink, p, size);
            fieldAt(size_t(4 + n), p, size);
            writeSeparated(sink, p, size);
            layout.begin(rec);
            for (const int i : chosen) {
                if (!layout.field(i, p, size, true)) {
                    size = 0;  // a value past the record's last field is empty
                }
                writeValue(sink, p, size);
            }
            sink.add(good ? ",1" : ",0");
            sink.endRow();
            ++rows;
        }
        if (count > 0 && !reader.complete()) {
            error = RecordReader::shortReadReason();
            out.cancel();
            return Result::ReadFailed;
        }
        progress.setValue(count);
    }
    if (!sink.flush()) {
        error = out.errorString();
        out.cancel();
        return Result::WriteFailed;
    }
    if (rows == 0) {
        out.cancel();
        return Result::NoRecords;
    }
    if (!out.commit()) {
        error = out.errorString();
        return Result::WriteFailed;
    }
    if (written) {
        *written = rows;
    }
    return Result::Written;
}

}  // namespace k417
