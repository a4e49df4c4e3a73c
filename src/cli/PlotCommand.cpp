#include "PlotCommand.h"

#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "CliCommands.h"
#include "archive/ArchiveFile.h"
#include "archive/CLSpliksumsred.h"
#include "archive/FileKindProbe.h"
#include "archive/HeadingMessages.h"
#include "archive/SameFile.h"
#include "graphs/GraphExport.h"
#include "selection/SelectionFrame.h"

namespace k417 {

int PlotCommand::run(const QStringList& args) {
    QList<int> values;
    QString file;
    QString output;
    QString user = QStringLiteral("ADMIN");
    int set = 0;
    int page = 1;
    QSize size(1400, 900);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == QLatin1String("--value") && hasValue) {
            values << args[++i].toInt(&ok);
        } else if (a == QLatin1String("--set") && hasValue) {
            set = args[++i].toInt(&ok);
        } else if (a == QLatin1String("--page") && hasValue) {
            page = args[++i].toInt(&ok);
        } else if (a == QLatin1String("--user") && hasValue) {
            user = args[++i];
        } else if (a == QLatin1String("--size") && hasValue) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            bool w = false;
            bool h = false;
            size = QSize(wh.value(0).toInt(&w), wh.value(1).toInt(&h));
            ok = w && h && size.width() > 0 && size.height() > 0;
        } else if (a == QLatin1String("-o") && hasValue) {
            output = args[++i];
        } else if (!a.startsWith(QLatin1Char('-')) && file.isEmpty()) {
            file = a;
        } else {
            ok = false;
        }
        if (!ok) {
            return CliCommands::usage(
                "plot FILE --value I [--value I ...] [--set N] [--page P] "
                "[--size WxH] [--user U] -o OUT.png|OUT.pdf");
        }
    }
    if (file.isEmpty() || output.isEmpty() || values.isEmpty()) {
        return CliCommands::usage("plot FILE --value I [--value I ...] -o OUT.png|OUT.pdf");
    }
    // The drawing never goes over what it is drawn from.
    if (output == file || SameFile::check(output, file)) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(SelectionFrame::refusalMessage(QFileInfo(file).fileName())));
        return CliCommands::kSaveRefused;
    }
    FileKind kind = FileKind::Main;
    FileKindProbe::detect(file, kind);
    if (kind != FileKind::Main && kind != FileKind::Hourly) {
        std::fputs("GRAPH functions are not available for log files.\n", stderr);
        return CliCommands::kUsage;
    }
    int code = 0;
    std::unique_ptr<ArchiveFile> archive = FileKindProbe::open(kind, file, code);
    if (code == 0 && set > 0 && kind == FileKind::Hourly) {
        auto& h = static_cast<CLSpliksumsred&>(*archive);
        code = set <= h.segmentOffsets.size() ? h.ReadHeading(h.segmentOffsets[set - 1]) : 1;
    }
    if (code != 0) {
        std::fprintf(stderr, "%s\n", qPrintable(HeadingMessages::message(kind, code)));
        return code;
    }
    QString error;
    if (!GraphExport::write(*archive, values, user, page, size, output, error)) {
        std::fprintf(stderr, "k417rp-cli: %s\n", qPrintable(error));
        return error.startsWith(QLatin1String("cannot")) ? CliCommands::kWriteFailed
                                                         : CliCommands::kUsage;
    }
    return 0;
}

}  // namespace k417
