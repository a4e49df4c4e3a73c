#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "link/RequestFailure.h"

namespace k417 {

class ConfirmationWait;
class Progress;
class RSN485;

// The archive control functions: start and stop archiving, a new archive file (with or
// without erasing the card) and the reset of the usage indicator. Each one fetches the
// device's users, lets the operator choose one and give the password, and sends the command
// with them; start and stop are then confirmed by polling the archive state.
class ArchiveControl {
  public:
    enum class Function { Start, StartAdding, Stop, NewArchive, EraseNew, ResetUsage };

    // A message box the function shows.
    struct Box {
        enum class Icon { Information, Warning, Error };
        QString text;
        QString caption;
        Icon icon = Icon::Information;
    };

    enum class End {
        Cancelled,     // erase not confirmed, or no user chosen
        LinkFailed,    // a request failed (port, connection, data, check byte)
        NoUsers,       // the user list without "ADMIN"
        Invalid,       // an answer that cannot be interpreted
        StateCode,     // the device answered with a state or error code of the function's list
        Accepted,      // a new archive file or the reset accepted (code 00)
        Refused,       // a new archive file refused with its code
        Unrecognised,  // the reset answered with a code of no list
        Confirmed,     // start or stop confirmed by the archive state
        NotConfirmed,  // start or stop without confirmation
    };

    struct Result {
        End end = End::Cancelled;
        QString code;            // the device's code, two digits, when it answered with one
        RequestFailure failure;  // LinkFailed
        std::optional<Box> box;  // shown at the end, after the status
        QString confirmedText;   // Confirmed: what the confirmation tells
    };

    struct Identity {
        QByteArray user;
        QByteArray password;
    };

    // The person at the controls.
    class Operator {
      public:
        virtual ~Operator() = default;
        // The warning before the card is erased; true to go on.
        virtual bool confirmErase(const Box& question) = 0;
        // Chooses a device user of users (the first chosen at first) and gives the password;
        // nothing for Cancel.
        virtual std::optional<Identity> identify(const QString& functionName,
                                                 const QList<QByteArray>& users) = 0;
        // Runs the wait (showing its progress) and tells its result; true when confirmed.
        virtual bool awaitConfirmation(const QString& functionName, ConfirmationWait& wait) = 0;
    };

    ArchiveControl(RSN485& link, Progress& progress, Operator& op)
        : link_(link), progress_(progress), operator_(op) {}
    ~ArchiveControl();
    ArchiveControl(const ArchiveControl&) = delete;
    ArchiveControl& operator=(const ArchiveControl&) = delete;

    Result run(Function function);

    static QString functionName(Function function);
    // The n of the user list: 3 for erasing the card, 1 otherwise.
    static int usersLevel(Function function) { return function == Function::EraseNew ? 3 : 1; }
    static Box eraseQuestion();
    static QString usersFailedStatus() {
        return QStringLiteral("Error occurred during downloading list of users.");
    }

  private:
    bool fetchUsers(Function function, Result& r);
    bool send(const QByteArray& word, bool withCredentials, QList<QByteArray>& reply, Result& r);
    void invalid(Result& r);
    void stateCode(Result& r, const QString& code, const QString& caption);
    void clearCredentials();
    Result startStop(Function function);
    Result newArchive(Function function);
    Result resetUsage();

    RSN485& link_;
    Progress& progress_;
    Operator& operator_;
    QString functionName_;
    QByteArray credentials_;
};

}  // namespace k417
