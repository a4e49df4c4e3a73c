/*
 * Runs one device control function from the command line. It reads the function word and the
 * device user, takes the password once from a file, the environment or later the terminal, and
 * clears it from the environment. It then builds the link and lets ArchiveControl drive the
 * exchange, with a CliOperator answering its questions: the erase confirmation, who is acting, and
 * the wait for the device's confirmation. Each way the control can end becomes one message and one
 * exit code, and any password still held is wiped after the control is gone.
 */
#include "ControlCommand.h"

#include <QFile>
#include <QMap>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliProgress.h"
#include "LinkCommands.h"
#include "TerminalInput.h"
#include "link/ArchiveControl.h"
#include "link/ConfirmationWait.h"
#include "link/DevicePassword.h"
#include "link/RSN485.h"
#include "link/ResponseCodes.h"
#include "shell/Cp1250.h"

#include <unistd.h>

#include <cstdio>

namespace k417 {

namespace {

using Function = ArchiveControl::Function;

const char kUsageLine[] =
    "control start|start-add|stop|new|erase-new|reset-usage --device-user U [--yes]\n"
    "        [--device-password-file F]   (or K417RP_DEVICE_PASSWORD, or asked on the terminal)";

// The operator at a command line: the user named by --device-user, the password from a file,
// the environment or the terminal, the erase question on the terminal unless --yes.
class CliOperator : public ArchiveControl::Operator {
  public:
    QByteArray user;
    std::optional<QByteArray> password;  // given by a file or the environment
    bool yes = false;
    QString problem;  // why no user was chosen

    // An answer counts only if it trims and uppercases to OK, so " ok " goes on; input that ended
    // counts as no.
    bool confirmErase(const ArchiveControl::Box& question) override {
        if (yes) {
            return true;
        }
        const auto answer = TerminalInput::readLine(
            question.text + QStringLiteral("\n\nType OK to continue: "), true);
        return answer && answer->trimmed().toUpper() == "OK";
    }

    std::optional<ArchiveControl::Identity> identify(const QString& functionName,
                                                     const QList<QByteArray>& users) override {
        // The problem set here is reported by run as a usage error once the control ends
        // Cancelled.
        if (!users.contains(user)) {
            QStringList names;
            for (const QByteArray& u : users) {
                names << Cp1250::decode(u);
            }
            problem = QStringLiteral("Device user ") + Cp1250::decode(user) +
                      QStringLiteral(" is not on the device's list: ") + names.join(", ");
            return std::nullopt;
        }
        const QString refused = DevicePassword::refusedValue();
        // A password from a file or the environment gets one check and no second try.
        if (password) {
            QString why = check(*password, refused);
            if (!why.isEmpty()) {
                problem = why;
                return std::nullopt;
            }
            // Handed over, not copied: the one buffer is wiped once the request is out.
            ArchiveControl::Identity who{user, std::move(*password)};
            // Emptied so the wipe after the run finds nothing here; the buffer now lives in the
            // returned identity.
            password.reset();
            return who;
        }
        // On the terminal the password is asked again, as the window keeps itself open.
        for (int attempt = 0; attempt < 3; ++attempt) {
            std::optional<QByteArray> typed = TerminalInput::readLine(
                functionName + QStringLiteral("\nPassword of device user ") + Cp1250::decode(user) +
                    QStringLiteral(" (digits from 1 to 9): "),
                false);
            if (!typed) {
                problem = QStringLiteral("No password: input ended.");
                return std::nullopt;
            }
            problem = check(*typed, refused);
            if (problem.isEmpty()) {
                ArchiveControl::Identity who{user, std::move(*typed)};
                return who;
            }
            typed->fill('\0');
            CliOptions::err(problem);
        }
        // After three refused attempts, problem still holds the last attempt's reason.
        return std::nullopt;
    }

    bool awaitConfirmation(const QString& functionName, ConfirmationWait& wait) override {
        const bool terminal = ::isatty(STDERR_FILENO) == 1;
        // The callback gets the seconds waited so far and redraws one line, only when stderr is a
        // terminal.
        const bool ok = wait.run([&](int busy) {
            if (terminal) {
                std::fprintf(stderr, "\r\033[K%s: wait for confirmation from device... %ds",
                             qPrintable(QString(functionName).replace('\n', ' ')), busy);
                std::fflush(stderr);
            }
        });
        // Clears the waiting line so later output starts on a clean line.
        if (terminal) {
            std::fputs("\r\033[K", stderr);
        }
        return ok;
    }

  private:
    // A password that is not well formed gets the digits-and-length message; otherwise
    // DevicePassword::problem judges it against the refused value.
    static QString check(const QByteArray& password, const QString& refused) {
        QString text = QString::fromLatin1(password);
        QString why = DevicePassword::wellFormed(text)
                          ? DevicePassword::problem(text, refused)
                          : QStringLiteral(
                                "The device password takes the digits from 1 to 9, "
                                "at most ") +
                                QString::number(DevicePassword::kMaxLength) + QStringLiteral(".");
        text.fill(QChar(0));  // the copy goes as the password itself does
        return why;
    }
};

// The first line of a file or of the environment, without its end.
// The first line of text, in a buffer of its own (text may be wiped after).
QByteArray firstLine(const QByteArray& text) {
    // For "1234\r\nx" the newline is at 5, and the check below steps back over the CR to end 4,
    // giving "1234"; empty text gives an empty array.
    qsizetype end = text.indexOf('\n');
    if (end < 0) {
        end = text.size();
    }
    if (end > 0 && text[end - 1] == '\r') {
        --end;
    }
    // A real copy, so wiping or freeing the text afterwards leaves the result intact.
    return QByteArray(text.constData(), end);
}

}  // namespace

int ControlCommand::run(const QStringList& linkOptions, const QStringList& args) {
    static const QMap<QString, Function> functions{
        {"start", Function::Start},        {"start-add", Function::StartAdding},
        {"stop", Function::Stop},          {"new", Function::NewArchive},
        {"erase-new", Function::EraseNew}, {"reset-usage", Function::ResetUsage}};
    CliOptions a;
    // Exactly one positional word, naming a known function, and a non-empty --device-user are
    // required.
    if (!a.parse(args, {"--yes"}, {"--device-user", "--device-password-file"}) ||
        a.positional.size() != 1 || !functions.contains(a.positional[0]) ||
        a.value("--device-user").isEmpty()) {
        return CliCommands::usage(kUsageLine);
    }
    const Function function = functions.value(a.positional[0]);
    CliOperator op;
    op.user = Cp1250::encode(a.value("--device-user"));  // as the device holds its names
    op.yes = a.has("--yes");
    // A password file wins over the environment variable, which is then still wiped below.
    if (a.has("--device-password-file")) {
        QFile f(a.value("--device-password-file"));
        // Unbuffered: the password goes straight into the one buffer that is wiped.
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            CliOptions::err(QStringLiteral("Cannot read the device password file ") + f.fileName() +
                            QStringLiteral(": ") + f.errorString());
            return CliCommands::kUsage;
        }
        // At most 4096 bytes are read; only the first line is kept, then the read buffer is
        // zeroed.
        QByteArray text = f.read(4096);
        op.password = firstLine(text);
        text.fill('\0');
    } else if (qEnvironmentVariableIsSet(kPasswordVariable)) {
        if (char* value = std::getenv(kPasswordVariable)) {
            // fromRawData shares the environment's memory, but firstLine copies it, so the memset
            // below does not touch op.password.
            op.password = firstLine(QByteArray::fromRawData(value, qstrlen(value)));
        }
    }
    // Taken once (or not at all, beside a file), then gone from the environment and from the
    // memory that held it, so no later child process or core sees it.
    if (char* value = std::getenv(kPasswordVariable)) {
        std::memset(value, 0, std::strlen(value));
    }
    ::unsetenv(kPasswordVariable);
    // With no password given and no terminal to ask on, nothing could identify the user.
    if (!op.password && !TerminalInput::available()) {
        CliOptions::err(
            QStringLiteral("No terminal to ask the device password on: give "
                           "--device-password-file F or K417RP_DEVICE_PASSWORD."));
        return CliCommands::kUsage;
    }
    // erase-new would otherwise ask its question on a terminal that is not there.
    if (function == Function::EraseNew && !op.yes && !TerminalInput::available()) {
        CliOptions::err(
            QStringLiteral("erase-new asks before the card is erased: give --yes when there is "
                           "no terminal."));
        return CliCommands::kUsage;
    }
    QString problem;
    auto link = LinkCommands::makeLink(linkOptions, problem);
    if (!link) {
        // A link that cannot be built from the options is reported as a usage error.
        return CliCommands::usage(qPrintable(problem));
    }
    CliProgress progress;
    ArchiveControl::Result r;
    {
        ArchiveControl control(*link, progress, op);
        r = control.run(function);
    }
    // Only a password never handed over to an identity is still held here.
    if (op.password) {
        op.password->fill('\0');
    }
    using End = ArchiveControl::End;
    const QString boxText = r.box ? r.box->text : QString();
    // Successful ends exit 0, device refusals kRefused, and bad or missing device data kCorrupted.
    switch (r.end) {
        case End::Confirmed:
            CliOptions::out(r.confirmedText + QStringLiteral("\n"));
            return 0;
        case End::Accepted:
            CliOptions::out(boxText + QStringLiteral("\n"));
            return 0;
        case End::NotConfirmed:
            CliOptions::err(ConfirmationWait::failureText());
            return CliCommands::kRefused;
        case End::StateCode:
            CliOptions::err(boxText);
            return CliCommands::kRefused;
        case End::Refused:
            CliOptions::err(boxText + QStringLiteral("\n") +
                            ResponseCodes::FindResponseCode(r.code));
            return CliCommands::kRefused;
        case End::Unrecognised:
            CliOptions::err(QStringLiteral("Device responded with code ") + r.code +
                            QStringLiteral("."));
            return CliCommands::kRefused;
        case End::LinkFailed:
            // A failure with a box shows its text and exits as a link failure; one without a box
            // shows its status and counts as corruption.
            CliOptions::err(r.failure.box ? r.failure.text : r.failure.status);
            return r.failure.box ? LinkCommands::kLinkFailed : CliCommands::kCorrupted;
        case End::Invalid:
            CliOptions::err(boxText);
            return CliCommands::kCorrupted;
        case End::NoUsers:
            CliOptions::err(ArchiveControl::usersFailedStatus());
            return CliCommands::kCorrupted;
        case End::Cancelled:
            // A cancel caused by the operator, such as an unknown user or a refused password, is a
            // usage error; otherwise nothing was sent.
            if (!op.problem.isEmpty()) {
                CliOptions::err(op.problem);
                return CliCommands::kUsage;
            }
            CliOptions::err(QStringLiteral("Cancelled: nothing was sent."));
            return 1;
    }
    // Reached only if r.end holds a value outside the cases above.
    return 1;
}

}  // namespace k417
