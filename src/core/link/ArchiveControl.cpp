/*
 * Runs one archive control function over RSN485, reporting through Progress, a Result and the
 * Operator's dialogs. run dispatches to startStop, newArchive or resetUsage; each fetches the user
 * list, lets the Operator choose a user and password, which fetchUsers keeps in credentials_, and
 * sends its command through send, which appends them. A reply must carry "A" second and a numeric
 * code third, and listed sorts the codes into accepted, state-code and invalid ends. credentials_
 * is wiped when run starts and ends, before the start and stop wait, and in the destructor.
 */
#include "link/ArchiveControl.h"

#include "link/ArchiveStatus.h"
#include "link/ConfirmationWait.h"
#include "link/Frame.h"
#include "link/RSN485.h"
#include "link/ResponseCodes.h"
#include "shell/Progress.h"

namespace k417 {

namespace {

using Box = ArchiveControl::Box;
using Function = ArchiveControl::Function;

// The port text handed to RequestFailure::of when a request fails.
QString portStatus() {
    return QStringLiteral("Serial port COM opening error!");
}

// The third item of a reply when it reads as a number; else empty. A code of the tables is
// two digits however the device wrote it ("011", " 11", "0"), so that every comparison and
// the table entry see one form.
QString codeOf(const QByteArray& item) {
    bool ok = false;
    item.trimmed().toInt(&ok);
    // A third item that is not a number yields an empty code, which each caller treats as an
    // invalid answer.
    return ok ? ResponseCodes::normalized(item) : QString();
}

bool listed(const QString& code, std::initializer_list<int> codes) {
    for (const int c : codes) {
        // Compared as integers, so the written form does not matter: "05" matches 5.
        if (code.toInt() == c) {
            return true;
        }
    }
    return false;
}

// The box text, and the same on one line for the status bar.
QPair<QString, QString> sameStatus(const QString& box) {
    // Only the copy is changed, so the box keeps its line breaks: "A\nB" gives "A\nB" and "A B".
    return qMakePair(box, QString(box).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// What a new archive file answer means: the box text and the status text.
QPair<QString, QString> newArchiveAnswer(Function function, const QString& code) {
    // Code 0 is the accepted case; the default keeps the device's code in both texts.
    const bool erase = function == Function::EraseNew;
    switch (code.toInt()) {
        case 0:
            return erase ? qMakePair(QStringLiteral("Request correctly recognise and accepted to "
                                                    "execute.\n\nRemember to start archive."),
                                     QStringLiteral(
                                         "ERASING CARD and creating new archive file - function "
                                         "accepted to execute."))
                         : qMakePair(QStringLiteral("Request correctly recognise and accepted to "
                                                    "execute.\n\nRemember to start archive"),
                                     QStringLiteral("Creating new archive - function accepted to "
                                                    "execute."));
        case 11:
        case 12:
            return qMakePair(QStringLiteral("Request not executed.\nNo MMC/SD card inside device\n"
                                            "or different card inserted into device."),
                             QStringLiteral("Request not executed. No MMC/SD card or different "
                                            "card in device."));
        case 15:
            return sameStatus(QStringLiteral("Request not executed.\nSaving archive in progress."));
        case 19:
        case 90:
            return sameStatus(
                QStringLiteral("Request not executed.\nExecuting another action on archive."));
        case 21:
        case 22:
            return sameStatus(QStringLiteral("Request not executed.\nWrong user or password."));
        case 23:
            return sameStatus(
                QStringLiteral("Request not executed.\nNot enough space on MMC/SD card."));
        case 27:
        case 99:
            return sameStatus(
                QStringLiteral("Request not executed.\nWrong or unrecognisable function code."));
        default:
            return qMakePair(QStringLiteral("Request not executed.\n") + code +
                                 QStringLiteral("\nUnrecognised function code."),
                             QStringLiteral("Request not executed. ") + code +
                                 QStringLiteral(" - unrecognisable function code."));
    }
}

}  // namespace

ArchiveControl::~ArchiveControl() {
    // Wipes any password still held when the object goes away.
    clearCredentials();
}

QString ArchiveControl::functionName(Function function) {
    switch (function) {
        case Function::Start:
            return QStringLiteral("Start write archive");
        case Function::StartAdding:
            return QStringLiteral("Start write archive with adding records");
        case Function::Stop:
            return QStringLiteral("Stop write archive");
        case Function::NewArchive:
            return QStringLiteral("New archive file");
        case Function::EraseNew:
            return QStringLiteral("ERASING CARD\nand creating new archive file");
        case Function::ResetUsage:
            return QStringLiteral("Reset usage indicator");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

Box ArchiveControl::eraseQuestion() {
    return {QStringLiteral("!!!WARNING!!!\n\nExecuting this function cause\nLOSSING ALL DATA "
                           "saved on MMC/SD card.\nCard will be cleared\nand new archive file "
                           "will be created.\n\n[ OK ] - continue\n[CANCEL] - abort"),
            QStringLiteral("ERASING CARD !!!"), Box::Icon::Warning};
}

// The password lives only in the requests that need it: overwritten when done with.
void ArchiveControl::clearCredentials() {
    // The bytes are overwritten with zeros before clear drops them.
    credentials_.fill('\0');
    credentials_.clear();
}

ArchiveControl::Result ArchiveControl::run(Function function) {
    // Cleared first as well as last, so no function starts with a user or password from an earlier
    // run.
    clearCredentials();
    Result r;
    switch (function) {
        case Function::Start:
        case Function::StartAdding:
        case Function::Stop:
            r = startStop(function);
            break;
        case Function::NewArchive:
        case Function::EraseNew:
            r = newArchive(function);
            break;
        case Function::ResetUsage:
            r = resetUsage();
            break;
    }
    clearCredentials();
    // Each function sets functionName_; it is cleared here once the function ends.
    functionName_.clear();
    return r;
}

bool ArchiveControl::fetchUsers(Function function, Result& r) {
    QList<QByteArray> reply;
    // "USERS;3" for an erase, "USERS;1" otherwise, sent without credentials since none are chosen
    // yet.
    const QByteArray word = "USERS;" + QByteArray::number(usersLevel(function));
    if (!send(word, false, reply, r)) {
        return false;
    }
    // The raw answer must contain "ADMIN" somewhere, or the list is taken as failed and the
    // function ends with NoUsers.
    if (!link_.response.contains("ADMIN")) {
        r.end = End::NoUsers;
        progress_.setStatus(usersFailedStatus(), Progress::Tone::Failed);
        return false;
    }
    QList<QByteArray> users = Frame::splitDroppingEmpty(link_.response);
    users.removeFirst();  // the device word
    users.removeLast();   // the check byte and CR
    std::optional<Identity> who = operator_.identify(functionName_, users);
    // Cancel ends the function with no box and the status cleared.
    if (!who) {
        r.end = End::Cancelled;
        functionName_.clear();
        progress_.setStatus(QString(), Progress::Tone::Idle);
        return false;
    }
    // Built in one buffer of its own: no temporary copy of the password is left behind.
    clearCredentials();
    // With user "ADMIN" and password "abc" the text is "ADMIN;abc;"; the size reserved covers both
    // and the two ';', so the appends need no larger buffer.
    credentials_.reserve(who->user.size() + who->password.size() + 2);
    credentials_.append(who->user).append(';').append(who->password).append(';');
    // The Identity's copy of the password is zeroed once it has been appended.
    who->password.fill('\0');
    return true;
}

bool ArchiveControl::send(const QByteArray& word, bool withCredentials, QList<QByteArray>& reply,
                          Result& r) {
    // Each control request goes on a freshly opened port, as the device expects.
    if (link_.settings.serial()) {
        link_.ClosePort();
    }
    QByteArray body;
    body.reserve(link_.address.size() + word.size() + 2 + credentials_.size());
    // With address "03", word "H_STOP" and credentials "ADMIN;abc;" the body is
    // "03;H_STOP;ADMIN;abc;".
    body.append(link_.address).append(';').append(word).append(';');
    if (withCredentials) {
        body.append(credentials_);
    }
    const RSN485::Outcome outcome = link_.exchange(body);
    // The body and, when it held the password, the link's copy of the request are zeroed as soon
    // as the exchange returns, whatever its outcome.
    body.fill('\0');
    if (withCredentials) {
        link_.request.fill('\0');
    }
    if (outcome != RSN485::Outcome::Ok) {
        r.end = End::LinkFailed;
        // RequestFailure gives the status text and, when its box flag is set, the box shown at the
        // end.
        r.failure = RequestFailure::of(outcome, link_, portStatus());
        r.failure.report(progress_);
        if (r.failure.box) {
            r.box = Box{r.failure.text, r.failure.caption, Box::Icon::Warning};
        }
        return false;
    }
    // Callers read the reply with value(), so a short reply yields empty items instead of going
    // out of range.
    reply = ArchiveStatus::items(link_.response);
    return true;
}

void ArchiveControl::invalid(Result& r) {
    // Used when an answer lacks the "A", a numeric code or the expected item count.
    r.end = End::Invalid;
    progress_.setStatus(QStringLiteral("Received data are invalid."), Progress::Tone::Failed);
    r.box = Box{QStringLiteral("Received data from device are invalid\nand they can not be "
                               "interpreted correctly."),
                QStringLiteral("RESPONSE ERROR !!!"), Box::Icon::Error};
}

void ArchiveControl::stateCode(Result& r, const QString& code, const QString& caption) {
    r.end = End::StateCode;
    r.code = code;
    // The device did answer, so a state code sets the tone Done, not Failed.
    progress_.setStatus(QStringLiteral("State or error code: ") + code +
                            QStringLiteral(" at response from device."),
                        Progress::Tone::Done);
    r.box = Box{QStringLiteral("Device responded with\nstate or error code, number: ") +
                    ResponseCodes::FindResponseCode(code),
                caption, Box::Icon::Warning};
}

ArchiveControl::Result ArchiveControl::startStop(Function function) {
    Result r;
    // StartAdding counts as a start: start's status text, refusal list and confirmation state.
    const bool start = function != Function::Stop;
    functionName_ = functionName(function);
    progress_.setStatus(start ? QStringLiteral("Starting write archive.Wait...")
                              : QStringLiteral("Stopping write archive. Wait..."),
                        Progress::Tone::Working);
    progress_.pump();
    if (!fetchUsers(function, r)) {
        return r;
    }
    QList<QByteArray> reply;
    const QByteArray word = function == Function::StartAdding ? "H_STARTU"
                            : start                           ? "H_START"
                                                              : "H_STOP";
    if (!send(word, true, reply, r)) {
        return r;
    }
    const QString code = codeOf(reply.value(2));
    // The reply must carry "A" second and a numeric code third; anything else is invalid.
    if (reply.value(1) != "A" || code.isEmpty()) {
        invalid(r);
        return r;
    }
    // The lists differ only in 15 and 16: a start ends on 15, a stop on 16. Every other code, 00
    // included, goes on to the confirmation wait.
    const bool refused = start ? listed(code, {11, 12, 13, 14, 15, 17, 21, 22, 27, 99})
                               : listed(code, {11, 12, 13, 14, 16, 17, 21, 22, 27, 99});
    if (refused) {
        stateCode(r, code, QStringLiteral("STATE OR ERROR CODE !!!"));
        return r;
    }
    r.code = code;
    // The command has been sent, so the password is wiped before the wait.
    clearCredentials();
    // The wait looks for state "15" after a start and "16" after a stop, and is told whether the
    // device answered 19 or 90.
    ConfirmationWait wait(link_, start ? "15" : "16",
                          code == QLatin1String("19") || code == QLatin1String("90"));
    // The Operator's answer alone chooses Confirmed or NotConfirmed; confirmedText is taken from
    // the wait either way.
    r.end = operator_.awaitConfirmation(functionName_, wait) ? End::Confirmed : End::NotConfirmed;
    r.confirmedText = wait.confirmedText();
    progress_.setStatus(QString(), Progress::Tone::Idle);
    return r;
}

ArchiveControl::Result ArchiveControl::newArchive(Function function) {
    Result r;
    const bool erase = function == Function::EraseNew;
    // The warning comes before any request: a declined erase returns the default Cancelled result
    // with the status cleared.
    if (erase && !operator_.confirmErase(eraseQuestion())) {
        progress_.setStatus(QString(), Progress::Tone::Idle);
        return r;
    }
    functionName_ = functionName(function);
    progress_.setStatus(erase
                            ? QStringLiteral("ERASING CARD and creating new archive file. Wait...")
                            : QStringLiteral("Creating new archive file. Wait..."),
                        Progress::Tone::Working);
    progress_.pump();
    if (!fetchUsers(function, r)) {
        return r;
    }
    // The card check goes without the chosen user and password.
    QList<QByteArray> card;
    if (!send("H_CARD", false, card, r)) {
        return r;
    }
    // Five items with "30" or "31" second mean a card is in; any other answer ends the function
    // before the new-file command is sent.
    const bool cardInside = card.size() == 5 && (card[1] == "30" || card[1] == "31");
    if (!cardInside) {
        // A state reply carries its code third; a card answer carries the card's state second.
        const QString code =
            codeOf(card.size() == 5 && card.value(1) != "A" ? card.value(1) : card.value(2));
        // Only codes 11, 12, 19, 27, 90 and 99 end with a state code; any other or missing code is
        // invalid.
        if (!code.isEmpty() && listed(code, {11, 12, 19, 27, 90, 99})) {
            stateCode(r, code,
                      erase ? QStringLiteral("State or Error code !!!")
                            : QStringLiteral("STATE OR ERROR CODE !!!"));
        } else {
            invalid(r);
        }
        return r;
    }
    QList<QByteArray> reply;
    // H_NEWC erases the card as well; both words carry the credentials.
    if (!send(erase ? "H_NEWC" : "H_NEW", true, reply, r)) {
        return r;
    }
    const QString code = codeOf(reply.value(2));
    // Exactly four items are required here, unlike in the start, stop and reset checks.
    if (reply.size() != 4 || reply.value(1) != "A" || code.isEmpty()) {
        invalid(r);
        return r;
    }
    const auto [boxText, statusText] = newArchiveAnswer(function, code);
    // Every code but 0 is a refusal here, even one of the other lists: 19 gives Refused with the
    // box text "Executing another action on archive."
    const bool accepted = code.toInt() == 0;
    r.end = accepted ? End::Accepted : End::Refused;
    r.code = code;
    progress_.setStatus(statusText, Progress::Tone::Done);
    // The icon follows acceptance and the caption follows the function.
    r.box = Box{boxText,
                erase ? QStringLiteral("Erase and new archive file...")
                      : QStringLiteral("New archive file..."),
                accepted ? Box::Icon::Information : Box::Icon::Error};
    return r;
}

ArchiveControl::Result ArchiveControl::resetUsage() {
    Result r;
    functionName_ = functionName(Function::ResetUsage);
    progress_.setStatus(QStringLiteral("Reset usage indicator. Wait ..."), Progress::Tone::Working);
    progress_.pump();
    if (!fetchUsers(Function::ResetUsage, r)) {
        return r;
    }
    QList<QByteArray> reply;
    if (!send("H_CLR", true, reply, r)) {
        return r;
    }
    const QString code = codeOf(reply.value(2));
    if (reply.value(1) != "A" || code.isEmpty()) {
        invalid(r);
        return r;
    }
    r.code = code;
    // Compared as text, which relies on codeOf's two-digit form: a device "0" arrives here as
    // "00".
    if (code == QLatin1String("00")) {
        r.end = End::Accepted;
        progress_.setStatus(QStringLiteral("Reset usage indicator - function accepted to execute."),
                            Progress::Tone::Done);
        r.box = Box{QStringLiteral("Reset usage indicator.\nRequest correctly recognise\nand "
                                   "accepted to execute.\n"),
                    QStringLiteral("Resetting usage indicator ..."), Box::Icon::Information};
    } else if (listed(code, {11, 12, 13, 18, 19, 21, 22, 27, 90, 99})) {
        stateCode(r, code, QStringLiteral("State or Error code !!!"));
    } else {
        // No box for a code of no list; the waiting status would be a false one.
        r.end = End::Unrecognised;
        progress_.setStatus(QString(), Progress::Tone::Idle);
    }
    return r;
}

}  // namespace k417
