#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "link/RSN485.h"
#include "link/RequestFailure.h"

namespace k417 {

class Progress;

// The archive and card status: four requests in a row (H_STATUS, H_INFO, H_PREDICT, H_CARD)
// filling thirteen fields.
class ArchiveStatus {
  public:
    // The fields in order: the edit's name and its label.
    static const QList<QPair<QString, QString>>& fields();

    // An answer without the shape its step expects.
    struct Unexpected {
        bool stateCode = false;  // a state or error reply of the table
        QString code;
        QString entry;
        QString message() const;  // the question, ending "Continue function?"
        QString caption() const;
    };
    // Asked after an unexpected answer; true goes on with the next request.
    using Ask = std::function<bool(const Unexpected&)>;

    struct Result {
        QList<QString> values;  // one per field, in order
        bool linkFailed = false;
        RequestFailure failure;  // linkFailed
        QList<Unexpected> unexpected;
    };
    // Each field as its answer comes: its index in fields() and its text.
    using Shown = std::function<void(int, const QString&)>;
    static Result read(RSN485& link, Progress& progress, const Ask& ask, const Shown& shown = {});
    // A field of two pieces (a date and a time): an empty piece is empty in it too.
    static QByteArray joined(const QByteArray& first, const QByteArray& second);

    // The items of a status response: split at every ";", an empty piece as ";;", the rest
    // after the last ";" (check byte and CR) as the last item.
    static QList<QByteArray> items(const QByteArray& response);
    // The archive state as the status shows it: "SAVING" (15), "STOP" (16, 17), else empty.
    static QString stateName(const QString& code);

    static QString doneStatus() {
        return QStringLiteral("Information about archive and MMC/SD card have been read.");
    }
};

}  // namespace k417
