/*
 * Holds the device's code table and matches codes against it: a code is first normalized to two
 * digits, then looked up by each entry's first two characters; a response's state code counts only
 * when the table has it.
 */
#include "link/ResponseCodes.h"

#include "link/Frame.h"

namespace k417 {

const QStringList& ResponseCodes::table() {
    // Built on the first call as a function-local static and shared by every later lookup.
    static const QStringList codes = {
        QStringLiteral("00\nRequest recognized correctly and accepted to execution."),
        QStringLiteral("11\nNo MMC/SD card in device."),
        QStringLiteral("12\nNo MMC/SD card - card has been removed without stop archive session\n"
                       "or other card has been inserted (continuation of saving is impossible)."),
        QStringLiteral("13\nNo current archive files on card."),
        QStringLiteral("14\nCard is full. No free space to continue archiving."),
        QStringLiteral("15\nTried to execute START function during saving."),
        QStringLiteral("16\nTried to execute STOP function when archiving is stopped."),
        QStringLiteral("17\nSTOP state + settings disagreement,\ndevice settings have been changed "
                       "and archiving process cannot be resumed."),
        QStringLiteral("18\nArchive fill counter cannot be reset\n(because archive is in "
                       "\"overwrite\" mode)"),
        QStringLiteral("19\nFunction connected with archive cannot be executed,\nbecause another "
                       "operation is realized."),
        QStringLiteral("21\nInvalid user ID."),
        QStringLiteral("22\nInvalid archive password."),
        QStringLiteral("23\nNo free space on MMC/SD card\n(new archive cannot be created)."),
        QStringLiteral("24\nInvalid number of heading line,\ninvalid value code or\ninvalid "
                       "totaliser code."),
        QStringLiteral("25\nInvalid record number\n(record with this number does not exist)."),
        QStringLiteral("26\nInvalid data packet length\n(zero or to big packet length)."),
        QStringLiteral("27\nInvalid number of parameters or wrong format in order."),
        QStringLiteral("28\nValue on that code is not used."),
        QStringLiteral("29\nNo file on MMC/SD card."),
        QStringLiteral("30\nIn MMC/SD socket is empty card."),
        QStringLiteral("31\nIn MMC/SD socket is no empty card."),
        QStringLiteral("90\nFunction cannot be executed at this moment,\npossibility of exceed "
                       "response time tmax."),
        QStringLiteral("99\nInvalid (unrecognized) function code."),
    };
    return codes;
}

QString ResponseCodes::normalized(const QByteArray& code) {
    bool ok = false;
    const QByteArray text = code.trimmed();
    const int n = text.toInt(&ok);
    // "011" and " 11" become "11", and "0" becomes "00"; "-1" or "100" fall outside 0 to 99 and
    // come back as their trimmed text.
    return ok && n >= 0 && n <= 99 ? QString::number(n).rightJustified(2, QLatin1Char('0'))
                                   : QString::fromLatin1(text);
}

QString ResponseCodes::FindResponseCode(const QString& code) {
    // The code goes through Latin-1 so normalized can trim and parse it as bytes.
    const QString two = normalized(code.toLatin1());
    for (const QString& entry : table()) {
        // Only a two-character normalized code can match; leftover text that is longer or shorter
        // never does.
        if (two.size() == 2 && entry.left(2) == two) {
            return entry;
        }
    }
    return QString();
}

QString ResponseCodes::stateCodeOf(const QByteArray& response) {
    const QByteArray raw = Frame::stateCode(response);
    // An empty raw code stays empty instead of being normalized.
    const QString code = raw.isEmpty() ? QString() : normalized(raw);
    // A code missing from the table yields empty, the same as a response without a state code.
    return !code.isEmpty() && !FindResponseCode(code).isEmpty() ? code : QString();
}

}  // namespace k417
