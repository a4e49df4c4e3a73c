#include "reports/CsvExport.h"

#include <QFile>

#include "archive/ArchiveFile.h"
#include "archive/LineReader.h"
#include "archive/RecordReader.h"
#include "archive/RecordTime.h"
#include "archive/ValueText.h"
#include "shell/Cp1250.h"
#include "shell/Progress.h"
#include "shell/SaveFile.h"

namespace k417 {

namespace {

constexpr int kFlushBytes = 1 << 20;

QByteArray utf8(const QByteArray& cp1250) {
    return Cp1250::decode(cp1250).toUtf8();
}

// Output in large blocks through an unbuffered file, every write checked.
class Sink {
  public:
    explicit Sink(SaveFile& file) : file_(file) { buffer_.reserve(kFlushBytes + 4096); }
    void add(const QByteArray& bytes) { buffer_ += bytes; }
    void endRow() {
        buffer_ += "\r\n";
        if (buffer_.size() >= kFlushBytes) {
            flush();
        }
    }
    bool flush() {
        if (!buffer_.isEmpty() && file_.write(buffer_) != buffer_.size()) {
            ok_ = false;
        }
        buffer_.clear();
        return ok_;
    }
    bool ok() const { return ok_; }

  private:
    SaveFile& file_;
    QByteArray buffer_;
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

void CsvExport::value(const QByteArray& text, QByteArray& number, QByteArray& flag) {
    const QByteArray t = text.trimmed();
    double v = 0;
    if (ValueText::toNumber(t, v)) {
        // The digits as written, "." for the separator: nothing rounded on the way.
        number = t;
        number.replace(',', '.');
        flag = t.contains('a') ? QByteArray("a") : QByteArray();
        number.replace('a', '.');
    } else {
        number.clear();
        flag = t;  // "------", "**", "---A--": the marker itself
    }
}

QByteArray CsvExport::isoTime(const QByteArray& date, const QByteArray& time) {
    RecordTime t;
    if (!t.parse(date + ';' + time)) {
        return QByteArray();
    }
    return t.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1();
}

CsvExport::Result CsvExport::write(const ArchiveFile& file, const Options& options,
                                   const QString& target, QString& error, Progress& progress) {
    SaveFile out(target);
    if (!out.open()) {
        error = out.errorString();
        return Result::WriteFailed;
    }
    Sink sink(out);
    qint64 rows = 0;
    const bool log = file.kind() == FileKind::Events || file.kind() == FileKind::Auth;
    if (log) {
        QFile in(file.path);
        if (!in.open(QIODevice::ReadOnly)) {
            error = in.errorString();
            out.cancelWriting();
            return Result::ReadFailed;
        }
        LineReader lines(in);
        QByteArray line;
        int n = 0;
        while (lines.readLine(line)) {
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
                }
                sink.add(",check code");
                sink.endRow();
                continue;
            }
            if (n < 6 || f.size() < 3) {
                continue;
            }
            const QByteArray time = isoTime(f[0], f[1]);
            if (options.ranged &&
                (time.isEmpty() || !inRange(options, (f[0] + ';' + f[1]).constData(), 17))) {
                continue;
            }
            sink.add(time);
            for (int i = 2; i < f.size(); ++i) {
                sink.add(',' + field(utf8(f[i].trimmed())));
            }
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
        sink.endRow();
        const qint64 length = file.layout().recordLength;
        const qint64 count = file.layout().recordCount;
        const int n = static_cast<int>(names.size());
        progress.setRange(count);
        RecordReader reader(file.path, file.dataStart, length, count);
        if (count > 0 && !reader.open()) {
            error = QStringLiteral("The file cannot be read.");
            out.cancelWriting();
            return Result::ReadFailed;
        }
        QByteArray number;
        QByteArray flag;
        QList<QByteArray> f;
        while (const char* rec = count > 0 ? reader.next() : nullptr) {
            if (reader.index() % 8192 == 0) {
                progress.setValue(reader.index());
                progress.pump();
            }
            if (!inRange(options, rec, length)) {
                continue;
            }
            QByteArray record(rec, int(length));
            while (record.endsWith('\n') || record.endsWith('\r')) {
                record.chop(1);
            }
            f = record.split(';');
            if (f.size() < 4) {
                continue;
            }
            sink.add(isoTime(f[0], f[1]));
            sink.add(',' + field(f[3].trimmed()));
            sink.add(',' + field(f.value(4 + n).trimmed()));
            for (const int i : chosen) {
                value(f.value(4 + i), number, flag);
                sink.add(',' + number + ',' + field(flag));
            }
            sink.endRow();
            ++rows;
        }
        progress.setValue(count);
    }
    if (!sink.flush()) {
        error = out.errorString();
        out.cancelWriting();
        return Result::WriteFailed;
    }
    if (rows == 0) {
        out.cancelWriting();
        return Result::NoRecords;
    }
    if (!out.commit()) {
        error = out.errorString();
        return Result::WriteFailed;
    }
    return Result::Written;
}

}  // namespace k417
