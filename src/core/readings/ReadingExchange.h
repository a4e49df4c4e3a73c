#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include "link/AttemptLog.h"

namespace k417 {

class RSN485;

// The two exchanges of current readings over one open link: a caption listing (first item
// at a start index, then the next until code 24) and a value request ("D" or "T"). Three
// attempts per request, their errors collected one numbered line each.
class ReadingExchange {
  public:
    explicit ReadingExchange(RSN485& link) : link_(link), log_(link) {}

    // False with errors() set when the attempts ran out or the connection broke.
    bool listCaptions(const QByteArray& word, const QByteArray& start, QList<QByteArray>& items);
    // The fields of the value response: every field before a ";", empty ones included.
    bool readValues(const QByteArray& word, QList<QByteArray>& items);

    const QString& errors() const { return log_.text(); }

    // Waited before asking again after code 90 (busy); one second, tests shorten it.
    static int busyWaitMs;

    static QString codeError() { return QStringLiteral("Error code in response."); }

  private:
    // One attempt of a request; its answer is in the link's response.
    enum class Answer { Data, Code24, Busy, Again, Failed };
    Answer once(const QByteArray& body, bool values);

    RSN485& link_;
    AttemptLog log_;
};

}  // namespace k417
