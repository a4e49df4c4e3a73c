#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "link/AttemptLog.h"

namespace k417 {

class Progress;
class RSN485;

// The two exchanges of current readings over one open link: a caption listing (first item
// at a start index, then the next until code 24) and a value request ("D" or "T"). Three
// attempts per request, their errors collected one numbered line each.
class ReadingExchange {
  public:
    // progress: its Stop (the window's STOP, Ctrl-C) is looked at before every request.
    ReadingExchange(RSN485& link, const Progress& progress)
        : link_(link), log_(link), progress_(progress) {}

    // False with errors() set when the attempts ran out, the connection broke or a listing
    // did not end; false with stopped() when Stop came first.
    bool listCaptions(const QByteArray& word, const QByteArray& start, QList<QByteArray>& items);
    // The fields of the value response: every field before a ";", empty ones included.
    bool readValues(const QByteArray& word, QList<QByteArray>& items);

    const QString& errors() const { return log_.text(); }
    bool stopped() const { return stopped_; }

    // Value codes have two digits, totaliser codes three: a listing never holds more.
    static constexpr int kMaxItems = 1000;
    static QString endlessListError() {
        return QStringLiteral("No end of the caption list after 1000 items.");
    }

    static QString codeError() { return QStringLiteral("Error code in response."); }

  private:
    // One attempt of a request; its answer is in the link's response.
    enum class Answer { Data, Code24, Busy, Again, Failed };
    Answer once(const QByteArray& body, bool values);

    bool stopNow();

    RSN485& link_;
    AttemptLog log_;
    const Progress& progress_;
    bool stopped_ = false;
};

}  // namespace k417
