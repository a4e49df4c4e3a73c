#include "link/HeadingLines.h"

#include <QIODevice>

#include "link/AnswerShape.h"
#include "link/Frame.h"
#include "link/RSN485.h"
#include "link/ResponseCodes.h"
#include "shell/Progress.h"

namespace k417 {

HeadingLines::End HeadingLines::read(RSN485& link, AttemptLog& log, QIODevice& out,
                                     Progress& progress, const Rules& rules, qint64& gauge,
                                     const std::function<void(int, const QByteArray&)>& onLine,
                                     QString* firstCode, QString* writeError) {
    log.startStep();
    log.succeeded();
    int expected = 0;
    int linesRead = 0;
    bool first = true;
    QByteArray body = Frame::body(link.address, rules.word, {"0"});
    // After an attempt that failed, the line is asked for by its number: the device may have
    // sent it and moved on, and "the next line" would then skip it, or end the heading
    // (code 24) one line short.
    auto askByNumber = [&]() {
        body = Frame::body(link.address, rules.word,
                           {QByteArray::number(expected).rightJustified(2, '0')});
    };
    for (;;) {
        if (progress.stopRequested()) {
            return End::Stopped;
        }
        const AttemptLog::Sent sent =
            log.send(body, rules.pauses, AnswerShape::headingLine(expected));
        if (sent == AttemptLog::Sent::Ended) {
            return End::Failed;
        }
        if (sent == AttemptLog::Sent::Again) {
            askByNumber();
            continue;
        }
        const bool firstAnswer = first;
        first = false;
        const QString code = ResponseCodes::stateCodeOf(link.response);
        if (code == QLatin1String("24")) {
            if (linesRead > 0) {
                return End::Done;
            }
            // A heading of no lines makes a file nothing can open: asked again, then failed.
            if (!log.failed(noLinesText(), rules.pauseMs)) {
                return End::Failed;
            }
            askByNumber();
            continue;
        }
        if (!code.isEmpty()) {
            const QString entry = ResponseCodes::FindResponseCode(code);
            if (firstAnswer && firstCode) {
                *firstCode = entry;
            }
            if (!log.failed(QStringLiteral("Error code: ") + entry, rules.pauseMs)) {
                return End::Failed;
            }
            askByNumber();
            continue;
        }
        // Empty fields of a line are kept: the line is written as the device holds it.
        const QList<QByteArray> pieces = Frame::splitKeepingEmpty(link.response);
        bool numberOk = false;
        const int number = pieces.value(1).toInt(&numberOk);
        if (!numberOk || number != expected || pieces.size() < 3) {
            const QByteArray two = QByteArray::number(expected).rightJustified(2, '0');
            body = Frame::body(link.address, rules.word, {two});
            if (!log.failed(
                    QStringLiteral("Not received ") + QString::fromLatin1(two) + rules.lineLogEnd,
                    rules.pauseMs)) {
                return End::Failed;
            }
            continue;
        }
        if (linesRead == kMaxLines) {
            // Line numbers run 00 to 99: a heading that has not ended by then never will.
            log.failed(QStringLiteral("No end of heading after ") + QString::number(kMaxLines) +
                       QStringLiteral(" lines."));
            return End::Failed;
        }
        ++linesRead;
        QByteArray line;
        for (int i = 2; i < pieces.size() - 1; ++i) {
            line += pieces[i] + ';';
        }
        // The device ends a line with "\" and one more character.
        const int mark = static_cast<int>(line.indexOf('\\'));
        if (mark >= 0) {
            line.remove(mark, 2);
        }
        if (onLine) {
            onLine(expected, line);
        }
        const QByteArray written = line + "\r\n";
        if (out.write(written) != written.size()) {
            if (writeError) {
                *writeError = out.errorString();
            }
            return End::WriteFailed;
        }
        progress.setValue(++gauge);
        log.startStep();
        log.succeeded();
        expected = (expected + 1) % 100;
        body = Frame::body(link.address, rules.word);
    }
}

}  // namespace k417
