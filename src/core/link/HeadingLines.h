#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "link/AttemptLog.h"

class QIODevice;

namespace k417 {

class Progress;
class RSN485;

// The heading lines of a device read (archive or log), one request a line, numbered 0 to 99
// and round again; the device ends them with code 24. Each line is written with CR LF.
class HeadingLines {
  public:
    enum class End { Done, Stopped, Failed, WriteFailed };
    static constexpr int kMaxLines = 100;
    static QString noLinesText() { return QStringLiteral("The device sent no heading line."); }
    struct Rules {
        QByteArray word;  // "H_H", "ER_H", "VR_H"
        AttemptLog::Pauses pauses;
        int pauseMs;         // after a code of the table or a wrong line number
        QString lineLogEnd;  // " line of archive head." / " line of heading."
    };
    // gauge advances by one a line. onLine sees each line as written (without CR LF);
    // firstCode gets the table entry when the very first answer was a state code.
    static End read(RSN485& link, AttemptLog& log, QIODevice& out, Progress& progress,
                    const Rules& rules, qint64& gauge,
                    const std::function<void(int, const QByteArray&)>& onLine, QString* firstCode,
                    QString* writeError);
};

}  // namespace k417
