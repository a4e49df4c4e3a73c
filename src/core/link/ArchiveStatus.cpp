/*
 * Reads the device's archive status in four requests (H_STATUS, H_INFO, H_PREDICT, H_CARD) and
 * fills one text value per entry of the field table, handing each value to shown as soon as it is
 * set. Each answer is split at semicolons into items. An answer with the expected item count fills
 * its fields. Any other shape is recorded as Unexpected, and ask decides whether to go on. A
 * failed request ends the reading, with the failure kept in the result and any values already set
 * left in place.
 */
#include "link/ArchiveStatus.h"

#include "link/Frame.h"
#include "link/ResponseCodes.h"
#include "shell/Cp1250.h"
#include "shell/Progress.h"

namespace k417 {

// The table's order fixes the order of Result::values and the index passed to shown; set finds a
// field here by its name.
const QList<QPair<QString, QString>>& ArchiveStatus::fields() {
    static const QList<QPair<QString, QString>> all{
        {"E11", "archive state"},
        {"E12", "number of available records"},
        {"E13", "number of saved records"},
        {"E14", "number of saved records after usage indicator reset"},
        {"E15",
         "last saved record, number of last saved record (counted from the beginning of "
         "file)."},
        {"E21", "record size, number of ASCII characters in archive record"},
        {"E22", "date and time last reset usage indicator"},
        {"E23", "date and time the eldest archive record"},
        {"E24", "date and time the youngest archive record"},
        {"E31", "date and time estimated filling up of archive"},
        {"E41", "MMC/SD card state"},
        {"E42", "MMC/SD card name"},
        {"E43", "MMC/SD storage capacity in bytes"}};
    return all;
}

QString ArchiveStatus::Unexpected::message() const {
    return stateCode ? QStringLiteral("Device responded with\nstate or error code, number: ") +
                           entry + QStringLiteral("\n\nContinue function?")
                     : QStringLiteral(
                           "Received data from device are invalid\nand they can not "
                           "be interpreted correctly.\n\nContinue function?");
}

QString ArchiveStatus::Unexpected::caption() const {
    return stateCode ? QStringLiteral("State or Error code !!!")
                     : QStringLiteral("RESPONSE ERROR !!!");
}

QString ArchiveStatus::stateName(const QString& code) {
    return code == QLatin1String("15")                                  ? QStringLiteral("SAVING")
           : code == QLatin1String("16") || code == QLatin1String("17") ? QStringLiteral("STOP")
                                                                        : QString();
}

// Empty inner items become ";;" to mark an empty field, but the last item is left as it is:
// "A;;5;" splits into "A", "", "5", "" and comes out as "A", ";;", "5", "".
QList<QByteArray> ArchiveStatus::items(const QByteArray& response) {
    QList<QByteArray> out = response.split(';');
    for (int i = 0; i + 1 < out.size(); ++i) {
        if (out[i].isEmpty()) {
            out[i] = ";;";
        }
    }
    return out;
}

// Either part that is ";;" counts as empty, and the space is added only between two non-empty
// parts: "d" and "t" give "d t", while ";;" and "t" give "t".
QByteArray ArchiveStatus::joined(const QByteArray& first, const QByteArray& second) {
    const QByteArray a = first == ";;" ? QByteArray() : first;
    const QByteArray b = second == ";;" ? QByteArray() : second;
    return a.isEmpty() || b.isEmpty() ? a + b : a + ' ' + b;
}

ArchiveStatus::Result ArchiveStatus::read(RSN485& link, Progress& progress, const Ask& ask,
                                          const Shown& shown) {
    Result r;
    for (int i = 0; i < fields().size(); ++i) {
        r.values << QString();
    }
    // A value of ";;" is stored and shown as an empty text; a name missing from the table sets
    // nothing.
    auto set = [&r, &shown](const char* name, const QByteArray& value) {
        for (int i = 0; i < fields().size(); ++i) {
            if (fields()[i].first == QLatin1String(name)) {
                // Device texts (the card's name) are in the device's character set.
                r.values[i] = Cp1250::decode(value == ";;" ? QByteArray() : value);
                if (shown) {
                    shown(i, r.values[i]);
                }
            }
        }
    };
    // One request; false when the reading ends (a failed request).
    auto send = [&](const char* word, const QString& status, QList<QByteArray>& items) {
        progress.setStatus(status, Progress::Tone::Working);
        progress.pump();
        // On a serial link the port is closed before each request except H_STATUS.
        if (word != QByteArray("H_STATUS") && link.settings.serial()) {
            link.ClosePort();
        }
        const RSN485::Outcome outcome = link.exchange(Frame::body(link.address, word));
        // Any outcome other than Ok stops the whole reading, so later requests are not sent.
        if (outcome != RSN485::Outcome::Ok) {
            r.linkFailed = true;
            r.failure =
                RequestFailure::of(outcome, link, QStringLiteral("Serial port COM opening error."));
            r.failure.report(progress);
            return false;
        }
        items = ArchiveStatus::items(link.response);
        return true;
    };
    // After an answer of another shape: the user decides whether to go on.
    auto unexpected = [&](const QList<QByteArray>& items) {
        Unexpected u;
        // value(2) yields an empty array when the answer has fewer than three items, so short
        // answers are never indexed out of range.
        const QString code = ResponseCodes::normalized(items.value(2));
        // An answer counts as a state code only with exactly four items, "A" second, and a code
        // the table knows; anything else is reported as invalid data.
        if (items.size() == 4 && items.value(1) == "A" &&
            !ResponseCodes::FindResponseCode(code).isEmpty()) {
            u.stateCode = true;
            u.code = code;
            u.entry = ResponseCodes::FindResponseCode(code);
            progress.setStatus(QStringLiteral("State or error code: ") + code +
                                   QStringLiteral(" at response from device."),
                               Progress::Tone::Done);
        } else {
            progress.setStatus(QStringLiteral("Incorrect received data from device."),
                               Progress::Tone::Failed);
        }
        r.unexpected << u;
        // Without an ask callback, the reading always goes on past an unexpected answer.
        return ask ? ask(u) : true;
    };

    QList<QByteArray> it;
    if (!send("H_STATUS", QStringLiteral("Function 1 of 4. Reading archive status. Wait ..."),
              it)) {
        return r;
    }
    // Item 1 is mapped through stateName, so "15" becomes SAVING, "16" or "17" becomes STOP, and
    // any other code gives an empty state.
    if (it.size() == 7) {
        set("E11", stateName(QString::fromLatin1(it[1])).toLatin1());
        set("E12", it[2]);
        set("E13", it[3]);
        set("E14", it[4]);
        set("E15", it[5]);
    } else if (!unexpected(it)) {
        return r;
    }
    if (!send("H_INFO",
              QStringLiteral("Function 2 of 4. Reading information about archive. Wait ..."), it)) {
        return r;
    }
    // Nine items carry the record size and three date and time pairs, each pair joined into one
    // value.
    if (it.size() == 9) {
        set("E21", it[1]);
        set("E22", joined(it[2], it[3]));
        set("E23", joined(it[4], it[5]));
        set("E24", joined(it[6], it[7]));
    } else if (!unexpected(it)) {
        return r;
    }
    if (!send(
            "H_PREDICT",
            QStringLiteral("Function 3 of 4. Reading estimated time to fill up archive. Wait ..."),
            it)) {
        return r;
    }
    // A four-item answer with "A" second has the shape of a state-code answer, so it falls through
    // to unexpected. A three-item answer whose value is empty reads as a full card.
    if (it.size() == 4 && it[1] != "A") {
        set("E31", joined(it[1], it[2]));
    } else if (it.size() == 3) {
        set("E31", it[1] == ";;" ? QByteArray("card is full") : it[1]);
    } else if (!unexpected(it)) {
        return r;
    }
    if (!send("H_CARD",
              QStringLiteral("Function 4 of 4. Reading information about MMC/SD. Wait ..."), it)) {
        return r;
    }
    // An unknown card state code gives an empty E41.
    if (it.size() == 5) {
        set("E41", it[1] == "11"   ? "No card"
                   : it[1] == "12" ? "Card is ejected"
                   : it[1] == "30" ? "Card is empty"
                   : it[1] == "31" ? "Card is not empty"
                                   : "");
        set("E42", it[2]);
        set("E43", it[3]);
        progress.setStatus(doneStatus(), Progress::Tone::Done);
    } else if (unexpected(it)) {
        progress.setStatus(doneStatus(), Progress::Tone::Done);
    }
    return r;
}

}  // namespace k417
