// The archive control functions against the simulator: users and password, the card check,
// the device's refusals and the confirmation wait; and the command line.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "Simulator.h"
#include "TestFiles.h"
#include "link/ArchiveControl.h"
#include "link/ConfirmationWait.h"
#include "link/LinkSettings.h"
#include "link/RSN485.h"
#include "link/ResponseCodes.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::Simulator;
using k417::test::TestFiles;
using End = ArchiveControl::End;
using Function = ArchiveControl::Function;

namespace {

// Keeps every status text and its tone in call order at matching indexes, so tests can check the
// first, the last or the whole sequence.
struct Recorder : Progress {
    QStringList statuses;
    QList<Tone> tones;
    void setStatus(const QString& text, Tone tone) override {
        statuses << text;
        tones << tone;
    }
};

struct ScriptedOperator : ArchiveControl::Operator {
    bool erase = true;
    // Defaults to ADMIN with 1111, which the simulator accepts unless a test gives it other users;
    // resetting the optional answers the identification with Cancel.
    std::optional<ArchiveControl::Identity> who = ArchiveControl::Identity{"ADMIN", "1111"};
    int erasesAsked = 0;
    QList<QByteArray> users;
    QString name;
    QList<int> ticks;  // busy answers so far, at each tick

    bool confirmErase(const ArchiveControl::Box& question) override {
        // Counted and checked for its caption, so a test can prove the erase question came once,
        // with that caption.
        ++erasesAsked;
        EXPECT_EQ(question.caption, "ERASING CARD !!!");
        return erase;
    }
    std::optional<ArchiveControl::Identity> identify(const QString& functionName,
                                                     const QList<QByteArray>& list) override {
        // The function name and user list are recorded for the test; an empty optional is returned
        // as the Cancel answer.
        name = functionName;
        users = list;
        return who;
    }
    bool awaitConfirmation(const QString&, ConfirmationWait& wait) override {
        // Runs the real wait and records, at each tick, how many busy answers have come so far.
        return wait.run([this](int busy) { ticks << busy; });
    }
};

struct ControlRun {
    ArchiveControl::Result result;
    Recorder progress;
    QList<QByteArray> requests;  // as the simulator logged them
    QByteArray lastRequest;      // the link's last frame after the function ended
};

// Each run gets its own files and simulator: a 20-record main archive, a request log and a TCP
// server on port 0, whose real port sim.port hands to the link.
void control(Function function, const QStringList& simArgs, ScriptedOperator& op, ControlRun& run) {
    TestFiles files;
    const QString archive = files.write("a.txt", TestFiles::spec(FileKind::Main, 20));
    const QString log = files.path("requests.log");
    Simulator sim(QStringList{"--tcp", "0", "--archive", archive, "--log", log} + simArgs);
    LinkSettings s;
    s.mode = "TCP/IP";
    s.ipPort = sim.port;
    RSN485 link("K417", "ADMIN 03", s);
    // A 5 ms confirmation interval keeps runs with up to 60 polls short.
    link.pace.confirmationIntervalMs = 5;
    // The link outlives run(), so lastRequest shows what it still held after the function ended.
    run.result = ArchiveControl(link, run.progress, op).run(function);
    run.lastRequest = link.request;
    // One request per log line; the empty piece after the final line end is dropped.
    run.requests = TestFiles::read(log).split('\n');
    run.requests.removeAll(QByteArray());
}

}  // namespace

TEST(ArchiveControl, StartIsConfirmedAfterTenBusyAnswers) {
    ScriptedOperator op;
    ControlRun run;
    control(Function::Start, {"--state", "16", "--busy", "10"}, op, run);
    EXPECT_EQ(run.result.end, End::Confirmed);
    EXPECT_EQ(run.result.code, "00");
    EXPECT_EQ(op.name, "Start write archive");
    EXPECT_EQ(op.users, (QList<QByteArray>{"ADMIN", "SERVICE", "OPERATOR"}));
    // One tick a second: ten busy answers, then the saving state.
    EXPECT_EQ(op.ticks, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // 13 requests: the user list, the start, and 11 status polls, ten busy and the one that
    // confirms.
    ASSERT_EQ(run.requests.size(), 13);
    EXPECT_EQ(run.requests[0], "03;USERS;1;");
    // The logged request has *** where the password goes.
    EXPECT_EQ(run.requests[1], "03;H_START;ADMIN;***;");
    EXPECT_EQ(run.requests.count("03;H_STATUS;"), 11);
    EXPECT_EQ(run.progress.statuses.first(), "Starting write archive.Wait...");
    EXPECT_TRUE(run.progress.statuses.last().isEmpty());  // cleared after the wait
    // The password is not left in the link once the function is done.
    EXPECT_FALSE(run.lastRequest.contains("1111"));
}

// Each case gives the end and how many status polls the wait made before it.
TEST(ArchiveControl, TheConfirmationWait) {
    struct Case {
        Function function;
        QStringList sim;
        End end;
        int polls;
    } cases[] = {
        // Start with adding the buffer's records.
        {Function::StartAdding, {"--state", "17"}, End::Confirmed, 1},
        // Stop answered with 15 is no refusal: the wait decides by the state.
        {Function::Stop, {"--state", "15", "--code", "H_STOP:15"}, End::NotConfirmed, 1},
        {Function::Stop, {"--state", "16", "--code", "H_STOP:15"}, End::Confirmed, 1},
        // Busy for ever: 60 busy answers, then failure.
        {Function::Stop, {"--busy", "100"}, End::NotConfirmed, 60},
        // Anything but busy or a state ends the wait at once.
        {Function::Start, {"--state", "16", "--fault", "unknown@3"}, End::NotConfirmed, 1},
        {Function::Start, {"--state", "16", "--fault", "silence@3"}, End::NotConfirmed, 1},
    };
    for (const Case& c : cases) {
        ScriptedOperator op;
        ControlRun run;
        control(c.function, c.sim, op, run);
        // The simulator's arguments name the case in failure messages.
        const QString name = c.sim.join(' ');
        EXPECT_EQ(run.result.end, c.end) << qPrintable(name);
        EXPECT_EQ(run.requests.count("03;H_STATUS;"), c.polls) << qPrintable(name);
        // None of these ends brings a message box.
        EXPECT_FALSE(run.result.box) << qPrintable(name);
    }
}

TEST(ArchiveControl, ABusyStartOrStopTellsTheStateItEndsIn) {
    // The start or stop itself answered busy: the device may not have taken it, so a state
    // that confirms is told as what it is, never a bare "Operation is successful".
    struct Case {
        Function function;
        QStringList sim;
        QString text;
    } cases[] = {
        {Function::Start,
         {"--state", "15", "--code", "H_START:19"},
         "DEVICE WAS BUSY\nArchive state: SAVING"},
        {Function::Stop,
         {"--state", "16", "--code", "H_STOP:90"},
         "DEVICE WAS BUSY\nArchive state: STOP"},
        {Function::Start, {"--state", "16"}, "OK\nOperation is successful."},
    };
    for (const Case& c : cases) {
        ScriptedOperator op;
        ControlRun run;
        control(c.function, c.sim, op, run);
        EXPECT_EQ(run.result.end, End::Confirmed) << qPrintable(c.sim.join(' '));
        EXPECT_EQ(run.result.confirmedText, c.text) << qPrintable(c.sim.join(' '));
    }
}

// Refusals: each ends before any status poll, with its code, its box caption and a final status in
// the Done tone.
TEST(ArchiveControl, RefusalsAreReportedWithTheirCodes) {
    struct Case {
        Function function;
        QStringList sim;
        ArchiveControl::Identity who;
        End end;
        QString code, caption, status;
    } cases[] = {
        {Function::Start,
         {},
         {"ADMIN", "1112"},
         End::StateCode,
         "22",
         "STATE OR ERROR CODE !!!",
         "State or error code: 22 at response from device."},
        {Function::Start,
         {},
         {"NOBODY", "1111"},
         End::StateCode,
         "21",
         "STATE OR ERROR CODE !!!",
         "State or error code: 21 at response from device."},
        {Function::Start,
         {"--state", "15"},
         {"ADMIN", "1111"},
         End::StateCode,
         "15",
         "STATE OR ERROR CODE !!!",
         "State or error code: 15 at response from device."},
        {Function::Stop,
         {"--state", "16"},
         {"ADMIN", "1111"},
         End::StateCode,
         "16",
         "STATE OR ERROR CODE !!!",
         "State or error code: 16 at response from device."},
        {Function::NewArchive,
         {},
         {"ADMIN", "1119"},
         End::Refused,
         "22",
         "New archive file...",
         "Request not executed. Wrong user or password."},
        {Function::EraseNew,
         {"--state", "15"},
         {"ADMIN", "1111"},
         End::Refused,
         "15",
         "Erase and new archive file...",
         "Request not executed. Saving archive in progress."},
        {Function::NewArchive,
         {"--code", "H_NEW:45"},
         {"ADMIN", "1111"},
         End::Refused,
         "45",
         "New archive file...",
         "Request not executed. 45 - unrecognisable function code."},
        {Function::ResetUsage,
         {"--code", "H_CLR:18"},
         {"ADMIN", "1111"},
         End::StateCode,
         "18",
         "State or Error code !!!",
         "State or error code: 18 at response from device."},
    };
    for (const Case& c : cases) {
        ScriptedOperator op;
        op.who = c.who;
        ControlRun run;
        control(c.function, c.sim, op, run);
        const QString name = c.sim.join(' ') + " " + c.code;
        EXPECT_EQ(run.result.end, c.end) << qPrintable(name);
        EXPECT_EQ(run.result.code, c.code) << qPrintable(name);
        ASSERT_TRUE(run.result.box) << qPrintable(name);
        EXPECT_EQ(run.result.box->caption, c.caption) << qPrintable(name);
        EXPECT_EQ(run.progress.statuses.last(), c.status) << qPrintable(name);
        EXPECT_EQ(run.progress.tones.last(), Progress::Tone::Done) << qPrintable(name);
        // In every case here the function ends before the confirmation wait.
        EXPECT_EQ(run.requests.count("03;H_STATUS;"), 0) << qPrintable(name);
    }
    // A state code's box carries the whole entry of the code table.
    ScriptedOperator op;
    op.who = ArchiveControl::Identity{"ADMIN", "1112"};
    ControlRun run;
    // Stop with the wrong password 1112 gets code 22, whose table entry fills the box text.
    control(Function::Stop, {}, op, run);
    EXPECT_EQ(run.result.box->text,
              "Device responded with\nstate or error code, number: 22\nInvalid archive password.");
    EXPECT_EQ(run.result.box->icon, ArchiveControl::Box::Icon::Warning);
}

// Both card-checking functions send H_CARD before the function word and stop there when the card
// answer refuses.
TEST(ArchiveControl, NewArchiveFileChecksTheCardFirst) {
    struct Case {
        Function function;
        QStringList sim;
        End end;
        QString code, caption;
    } cases[] = {
        // No card, as the card answer tells it and as a state reply.
        {Function::NewArchive, {"--card", "none"}, End::StateCode, "11", "STATE OR ERROR CODE !!!"},
        {Function::NewArchive,
         {"--code", "H_CARD:11"},
         End::StateCode,
         "11",
         "STATE OR ERROR CODE !!!"},
        {Function::EraseNew,
         {"--code", "H_CARD:12"},
         End::StateCode,
         "12",
         "State or Error code !!!"},
        {Function::EraseNew, {"--code", "H_CARD:24"}, End::Invalid, "", "RESPONSE ERROR !!!"},
    };
    for (const Case& c : cases) {
        ScriptedOperator op;
        ControlRun run;
        control(c.function, c.sim, op, run);
        const QString name = c.sim.join(' ');
        EXPECT_EQ(run.result.end, c.end) << qPrintable(name);
        EXPECT_EQ(run.result.code, c.code) << qPrintable(name);
        ASSERT_TRUE(run.result.box);
        EXPECT_EQ(run.result.box->caption, c.caption) << qPrintable(name);
        EXPECT_EQ(run.requests.last(), "03;H_CARD;") << qPrintable(name);  // nothing after it
    }
    // With a card: the card check goes without credentials, the function with them.
    for (const char* card : {"used", "empty"}) {
        ScriptedOperator op;
        ControlRun run;
        control(Function::NewArchive, {"--card", card, "--state", "16"}, op, run);
        // Accepted, not Confirmed: no status poll follows the new-archive request.
        EXPECT_EQ(run.result.end, End::Accepted);
        EXPECT_EQ(run.requests,
                  (QList<QByteArray>{"03;USERS;1;", "03;H_CARD;", "03;H_NEW;ADMIN;***;"}));
        EXPECT_EQ(run.result.box->text,
                  "Request correctly recognise and accepted to execute.\n\nRemember to start "
                  "archive");
        EXPECT_EQ(run.result.box->icon, ArchiveControl::Box::Icon::Information);
        EXPECT_EQ(run.progress.statuses.last(),
                  "Creating new archive - function accepted to execute.");
    }
}

// A no to the erase question ends the function as Cancelled before any request, leaving a single
// empty status.
TEST(ArchiveControl, EraseAsksFirstAndListsTheRightUsers) {
    ScriptedOperator cancel;
    cancel.erase = false;
    ControlRun cancelled;
    control(Function::EraseNew, {}, cancel, cancelled);
    EXPECT_EQ(cancelled.result.end, End::Cancelled);
    EXPECT_TRUE(cancelled.requests.isEmpty());
    EXPECT_EQ(cancelled.progress.statuses, QStringList{QString()});

    ScriptedOperator op;
    op.who = ArchiveControl::Identity{"SERVICE", "2222"};
    ControlRun run;
    // SERVICE may erase; the list is fetched with level 3, and the card check still comes first.
    control(Function::EraseNew, {"--state", "17"}, op, run);
    EXPECT_EQ(op.erasesAsked, 1);
    EXPECT_EQ(op.name, "ERASING CARD\nand creating new archive file");
    EXPECT_EQ(op.users, (QList<QByteArray>{"ADMIN", "SERVICE"}));  // level 3 only
    EXPECT_EQ(run.result.end, End::Accepted);
    EXPECT_EQ(run.requests,
              (QList<QByteArray>{"03;USERS;3;", "03;H_CARD;", "03;H_NEWC;SERVICE;***;"}));
    EXPECT_EQ(run.result.box->caption, "Erase and new archive file...");
    EXPECT_EQ(run.progress.statuses.first(), "ERASING CARD and creating new archive file. Wait...");
}

// Ends that come from the operator, from the device's user list or from a broken answer.
TEST(ArchiveControl, UsersAndAnswersThatEndTheFunction) {
    {
        // "Cancel" in the identification: nothing more is sent, the status is cleared.
        ScriptedOperator op;
        // An empty identity answers Cancel, so only the user list was sent.
        op.who.reset();
        ControlRun run;
        control(Function::Stop, {}, op, run);
        EXPECT_EQ(run.result.end, End::Cancelled);
        EXPECT_EQ(run.requests, QList<QByteArray>{"03;USERS;1;"});
        EXPECT_TRUE(run.progress.statuses.last().isEmpty());
    }
    {
        // A user list without ADMIN.
        ScriptedOperator op;
        ControlRun run;
        control(Function::Start, {"--device-user", "JAN:1234"}, op, run);
        EXPECT_EQ(run.result.end, End::NoUsers);
        EXPECT_TRUE(op.name.isEmpty());  // never asked
        EXPECT_EQ(run.progress.statuses.last(), ArchiveControl::usersFailedStatus());
        EXPECT_EQ(run.progress.tones.last(), Progress::Tone::Failed);
    }
    struct Case {
        Function function;
        QStringList sim;
        End end;
        QString status;
        bool box;
    } cases[] = {
        // A third item that is no number.
        {Function::Start,
         {"--fault", "unknown@2"},
         End::Invalid,
         "Received data are invalid.",
         true},
        {Function::ResetUsage,
         {"--fault", "unknown@2"},
         End::Invalid,
         "Received data are invalid.",
         true},
        {Function::Stop,
         {"--fault", "crc@2"},
         End::LinkFailed,
         "Invalid CRC at received data.",
         false},
        {Function::NewArchive,
         {"--fault", "silence@2"},
         End::LinkFailed,
         "No data or received data are corrupted.",
         true},
        {Function::ResetUsage, {"--code", "H_CLR:45"}, End::Unrecognised, "", false},
    };
    // Each case checks the last status and whether a box came; the CRC failure and the
    // unrecognised code bring none.
    for (const Case& c : cases) {
        ScriptedOperator op;
        ControlRun run;
        control(c.function, c.sim, op, run);
        const QString name = c.sim.join(' ');
        EXPECT_EQ(run.result.end, c.end) << qPrintable(name);
        EXPECT_EQ(run.progress.statuses.last(), c.status) << qPrintable(name);
        EXPECT_EQ(bool(run.result.box), c.box) << qPrintable(name);
    }
}

TEST(ArchiveControl, ResetUsageIndicator) {
    ScriptedOperator op;
    ControlRun run;
    // Reset usage goes straight from the user list to its request: no card check and no status
    // poll.
    control(Function::ResetUsage, {}, op, run);
    EXPECT_EQ(run.result.end, End::Accepted);
    EXPECT_EQ(run.requests, (QList<QByteArray>{"03;USERS;1;", "03;H_CLR;ADMIN;***;"}));
    EXPECT_EQ(run.result.box->caption, "Resetting usage indicator ...");
    EXPECT_EQ(run.result.box->text,
              "Reset usage indicator.\nRequest correctly recognise\nand accepted to execute.\n");
    EXPECT_EQ(run.progress.statuses.last(),
              "Reset usage indicator - function accepted to execute.");
}

namespace {

// exit keeps -1 when the program does not finish in time.
struct CliRun {
    int exit = -1;
    QString out, err;
    QList<QByteArray> requests;
};

// A null password leaves K417RP_DEVICE_PASSWORD unset and an empty one sets it to nothing; the
// password checks below rely on the difference.
CliRun cli(const QStringList& args, const QStringList& simArgs, const QString& password,
           const QString& passwordFile = QString()) {
    TestFiles files;
    const QString log = files.path("requests.log");
    Simulator sim(QStringList{"--tcp", "0", "--log", log} + simArgs);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("K417RP_DEVICE_PASSWORD");
    if (!password.isNull()) {
        env.insert("K417RP_DEVICE_PASSWORD", password);
    }
    p.setProcessEnvironment(env);
    // No controlling terminal, as under cron or CI.
    p.setChildProcessModifier([] { ::setsid(); });
    QStringList all{"--home", files.path(""),          "--address", "3",
                    "--tcp",  "127.0.0.1:" + sim.port, "control"};
    all += args;
    if (!passwordFile.isEmpty()) {
        // The file gets the text exactly as given, line end included.
        all << "--device-password-file" << files.write("pw", passwordFile.toLatin1());
    }
    p.start(QStringLiteral(K417RP_CLI), all);
    // Standard input is closed at once, so a prompt reading it meets end of input instead of
    // waiting.
    p.closeWriteChannel();
    CliRun r;
    // On a timeout r keeps exit -1 and no requests.
    if (!p.waitForFinished(60000)) {
        return r;
    }
    r.exit = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    r.requests = TestFiles::read(log).split('\n');
    r.requests.removeAll(QByteArray());
    return r;
}

}  // namespace

TEST(ArchiveControl, TheCommandLine) {
    // Started and confirmed at the first poll (about a second).
    CliRun started = cli({"start", "--device-user", "ADMIN"}, {"--state", "16"}, "1111");
    EXPECT_EQ(started.exit, 0) << qPrintable(started.err);
    EXPECT_EQ(started.out, "OK\nOperation is successful.\n");
    // The password from a file (its line end is not part of it).
    CliRun reset = cli({"reset-usage", "--device-user", "SERVICE"}, {}, QString(), "2222\n");
    EXPECT_EQ(reset.exit, 0) << qPrintable(reset.err);
    EXPECT_TRUE(reset.out.startsWith("Reset usage indicator.\n"));
    // Refused by the device: its code and table entry.
    CliRun wrong = cli({"stop", "--device-user", "ADMIN"}, {}, "1112");
    EXPECT_EQ(wrong.exit, 2);
    EXPECT_TRUE(wrong.err.contains("22\nInvalid archive password.")) << qPrintable(wrong.err);
    // No card: code 11 and no H_NEW.
    CliRun noCard = cli({"new", "--device-user", "ADMIN"}, {"--card", "none"}, "1111");
    EXPECT_EQ(noCard.exit, 2);
    EXPECT_TRUE(noCard.err.contains("11\nNo MMC/SD card in device."));
    EXPECT_EQ(noCard.requests.last(), "03;H_CARD;");
    // The link fails.
    CliRun silent = cli({"start", "--device-user", "ADMIN"}, {"--fault", "silence"}, "1111");
    EXPECT_EQ(silent.exit, 69);
    // Erase without a terminal needs --yes; with it, the card is erased.
    CliRun asked = cli({"erase-new", "--device-user", "ADMIN"}, {}, "1111");
    EXPECT_EQ(asked.exit, 64);
    // Not even the user list is sent before the refusal.
    EXPECT_TRUE(asked.requests.isEmpty());
    CliRun erased =
        cli({"erase-new", "--device-user", "ADMIN", "--yes"}, {"--state", "16"}, "1111");
    EXPECT_EQ(erased.exit, 0) << qPrintable(erased.err);
    // The erase request follows the card check, its password masked in the log.
    EXPECT_EQ(erased.requests.last(), "03;H_NEWC;ADMIN;***;");
    // A device user whose name has Windows-1250 letters.
    CliRun polish =
        cli({"start", "--device-user", "ŁUKASZ"},
            {"--state", "16", "--device-user", "ADMIN:1111:3", "--device-user", "ŁUKASZ:4444:3"},
            "4444");
    EXPECT_EQ(polish.exit, 0) << qPrintable(polish.err);
}

// Every attempt must end with exit 64 and the log must stay empty, so no part of any of these
// requests reaches the device.
TEST(ArchiveControl, RawNeverSendsAControlWord) {
    TestFiles files;
    const QString log = files.path("requests.log");
    Simulator sim({"--tcp", "0", "--log", log});
    // A control word, however written, or smuggled in as pieces of another argument.
    const QList<QStringList> requests{
        {"H_NEWC", "ADMIN", "1111"}, {"H_START", "ADMIN", "1111"},
        {"h_clr", "ADMIN", "1111"},  {" H_STOP", "ADMIN", "1111"},
        {"H_NEWC;ADMIN;1111"},       {"USERS", "1;H_NEWC;ADMIN;1111"}};
    for (const QStringList& request : requests) {
        QProcess p;
        p.start(QStringLiteral(K417RP_CLI), QStringList{"--home", files.path(""), "--address", "3",
                                                        "--tcp", "127.0.0.1:" + sim.port, "raw"} +
                                                request);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 64) << qPrintable(request.join(' '));
    }
    // The simulator logged nothing over all six attempts.
    EXPECT_TRUE(TestFiles::read(log).isEmpty());
}

// Padded or blank-led codes come out in two-digit form: 000 and 0 read as 00, 011 and " 11" as 11,
// 015 as 15.
TEST(ArchiveControl, CodesAreOneFormHoweverTheDeviceWritesThem) {
    struct Case {
        Function function;
        QStringList sim;
        End end;
        QString code;
    } cases[] = {
        {Function::ResetUsage, {"--code", "H_CLR:000"}, End::Accepted, "00"},
        {Function::ResetUsage, {"--code", "H_CLR:0"}, End::Accepted, "00"},
        {Function::Stop, {"--code", "H_STOP:011"}, End::StateCode, "11"},
        {Function::Stop, {"--code", "H_STOP: 11"}, End::StateCode, "11"},
        {Function::NewArchive, {"--code", "H_NEW:015"}, End::Refused, "15"},
    };
    for (const Case& c : cases) {
        ScriptedOperator op;
        ControlRun run;
        control(c.function, c.sim, op, run);
        EXPECT_EQ(run.result.end, c.end) << qPrintable(c.sim.join(' '));
        EXPECT_EQ(run.result.code, c.code) << qPrintable(c.sim.join(' '));
        if (c.end == End::StateCode) {
            ASSERT_TRUE(run.result.box.has_value());
            // The box text must hold the table entry found by the normalised code.
            EXPECT_TRUE(run.result.box->text.contains(ResponseCodes::FindResponseCode(c.code)))
                << qPrintable(run.result.box->text);
        }
    }
}

TEST(ArchiveControl, TrailingBytesAndLateAnswersBelongToNoLaterRequest) {
    // A second frame after the user list, an answer to the start after its time limit: the
    // start still gets its own answer, and the wait its states.
    for (const QStringList& faults :
         {QStringList{"--fault", "double@1"}, QStringList{"--fault", "late@2"}}) {
        ScriptedOperator op;
        ControlRun run;
        control(Function::Start, QStringList{"--state", "16"} + faults, op, run);
        // A trailing frame after the user list does not spoil the run, which still confirms; an
        // answer to the start that comes too late leaves the link failed instead of being taken as
        // the answer to a later request.
        EXPECT_EQ(run.result.end, faults.last() == "double@1" ? End::Confirmed : End::LinkFailed)
            << qPrintable(faults.join(' '));
    }
}

// Bad passwords and users are refused with exit 64 after at most the user list, and the password
// never appears on standard output.
TEST(ArchiveControl, TheCommandLineChecksThePasswordAndUser) {
    struct Case {
        QStringList args;
        QString password;
        QString err;
        int requests;
    } cases[] = {
        {{"start", "--device-user", "ADMIN"}, "", "No user password entered !!!", 1},
        {{"start", "--device-user", "ADMIN"}, "1234567", "Entered password is incorrect !!!", 1},
        {{"start", "--device-user", "ADMIN"}, "1230", "digits from 1 to 9", 1},
        {{"start", "--device-user", "ADMIN"}, "12345678", "digits from 1 to 9", 1},
        {{"erase-new", "--device-user", "OPERATOR", "--yes"},
         "3333",
         "not on the device's list",
         1},
        // Not set, no terminal: nothing is sent.
        {{"start", "--device-user", "ADMIN"}, QString(), "K417RP_DEVICE_PASSWORD", 0},
        // A password is never taken from an argument.
        {{"start", "--device-user", "ADMIN", "--device-password", "1111"}, "1111", "usage", 0},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args, {}, c.password);
        EXPECT_EQ(r.exit, 64) << qPrintable(c.args.join(' ') + " " + c.password);
        EXPECT_TRUE(r.err.contains(c.err)) << qPrintable(r.err);
        EXPECT_EQ(r.requests.size(), c.requests) << qPrintable(c.password);
        // An empty needle would always be found, so an empty or null password is checked as "\x01"
        // instead.
        EXPECT_FALSE(r.out.contains(c.password.isEmpty() ? "\x01" : c.password));
    }
}

namespace {

// How often text stands in the writable memory of a running process; -1 when it cannot be
// read (no /proc, or no right to it).
int copiesIn(qint64 pid, const QByteArray& text) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    QFile mem(QStringLiteral("/proc/%1/mem").arg(pid));
    // mem is opened unbuffered, so each read fetches just the range asked for.
    if (!maps.open(QIODevice::ReadOnly) || !mem.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return -1;
    }
    int copies = 0;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        // Only writable mappings are read; the second field of a maps line holds the permissions,
        // such as rw-p.
        if (f.size() < 2 || !f[1].startsWith("rw")) {
            continue;
        }
        const QList<QByteArray> range = f[0].split('-');
        bool ok1 = false;
        bool ok2 = false;
        const qulonglong from = range.value(0).toULongLong(&ok1, 16);
        const qulonglong to = range.value(1).toULongLong(&ok2, 16);
        // Regions over 256 MiB (256 << 20 bytes), unparsable lines and offsets that cannot be
        // sought are skipped instead of failing the count.
        if (!ok1 || !ok2 || to <= from || to - from > (256u << 20) || !mem.seek(qint64(from))) {
            continue;
        }
        // Counts every occurrence inside one region; a copy split across two regions is not found.
        copies += int(mem.read(qint64(to - from)).count(text));
    }
    return copies;
}

}  // namespace

// The program must hold no copy of the password while it waits for confirmation, whether the
// password came from the environment or from a file.
TEST(ArchiveControl, NoCopyOfThePasswordStaysInMemoryWhileTheDeviceIsAwaited) {
    const QByteArray password = "9876543";
    for (const bool fromFile : {false, true}) {
#ifdef K417_SANITIZED
        if (!fromFile) {
            continue;  // the sanitizer's runtime keeps a copy of the environment of its own
        }
#endif
        TestFiles files;
        const QString log = files.path("requests.log");
        // --busy 30 keeps the device answering busy, so the program is still waiting when its
        // memory is read.
        Simulator sim({"--tcp", "0", "--state", "16", "--busy", "30", "--device-user",
                       "ADMIN:9876543:3", "--log", log});
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("K417RP_DEVICE_PASSWORD");
        QStringList args{
            "--home",  files.path(""), "--address",     "3",    "--tcp", "127.0.0.1:" + sim.port,
            "control", "start",        "--device-user", "ADMIN"};
        if (fromFile) {
            args << "--device-password-file" << files.write("pw", password + "\n");
        } else {
            env.insert("K417RP_DEVICE_PASSWORD", QString::fromLatin1(password));
        }
        p.setProcessEnvironment(env);
        p.setChildProcessModifier([] { ::setsid(); });
        p.start(QStringLiteral(K417RP_CLI), args);
        ASSERT_TRUE(p.waitForStarted());
        // The start is out; the program waits for the device to confirm it.
        for (int i = 0; i < 100 && TestFiles::read(log).count("H_STATUS") < 2; ++i) {
            QThread::msleep(50);
        }
        ASSERT_GE(TestFiles::read(log).count("H_STATUS"), 2);
        // Memory is read while the process still runs; it is killed afterwards, without waiting
        // for its normal end.
        const int copies = copiesIn(p.processId(), password);
        p.kill();
        p.waitForFinished();
        // Unreadable memory skips the test instead of passing or failing it.
        if (copies < 0) {
            GTEST_SKIP() << "the memory of another process cannot be read here";
        }
        EXPECT_EQ(copies, 0) << (fromFile ? "file" : "environment");
    }
}

// The program gets a real terminal through forkpty, asks for the password there and must not echo
// it.
TEST(ArchiveControl, ThePasswordIsAskedOnTheTerminalWithoutEcho) {
    TestFiles files;
    const QString log = files.path("requests.log");
    Simulator sim({"--tcp", "0", "--state", "16", "--log", log});
    const QByteArray home = files.path("").toLocal8Bit();
    const QByteArray tcp = "127.0.0.1:" + sim.port.toLatin1();
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    // In the child: without the variable the program has to prompt, and _exit(127) ends the child
    // if exec fails.
    if (pid == 0) {
        ::unsetenv("K417RP_DEVICE_PASSWORD");
        const char* argv[] = {K417RP_CLI,    "--home",        home.constData(), "--address",
                              "3",           "--tcp",         tcp.constData(),  "control",
                              "reset-usage", "--device-user", "ADMIN",          nullptr};
        ::execv(K417RP_CLI, const_cast<char**>(argv));
        ::_exit(127);
    }
    QByteArray transcript;
    // Reads with a time limit: a program that stops answering fails the test, not CI.
    auto readSome = [&] {
        pollfd pfd{master, POLLIN, 0};
        if (::poll(&pfd, 1, 20000) <= 0) {
            return false;
        }
        char buf[512];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0) {
            transcript.append(buf, int(n));
        }
        return n > 0;
    };
    // Reads until the end of the prompt appears or 20 s pass without output.
    while (!transcript.contains("(digits from 1 to 9): ") && readSome()) {
    }
    // The terminal turns the program's line ends into \r\n.
    EXPECT_TRUE(transcript.contains("Reset usage indicator\r\nPassword of device user ADMIN"));
    // The password and Enter are typed into the terminal, five bytes in all.
    ASSERT_EQ(::write(master, "1111\n", 5), 5);
    // Drains output until the program closes the terminal or stays silent for 20 s.
    while (readSome()) {
    }
    int status = 0;
    pid_t done = 0;
    // Up to 200 × 50 ms = 10 s for the program to end; if it has not, it is killed and the test
    // fails.
    for (int i = 0; i < 200 && (done = ::waitpid(pid, &status, WNOHANG)) == 0; ++i) {
        ::usleep(50000);
    }
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the program did not end";
    }
    ::close(master);
    EXPECT_EQ(WEXITSTATUS(status), 0) << transcript.constData();
    // With echo off, the typed 1111 never comes back in the transcript.
    EXPECT_FALSE(transcript.contains("1111")) << transcript.constData();
    EXPECT_TRUE(transcript.contains("accepted to execute.")) << transcript.constData();
    EXPECT_TRUE(TestFiles::read(log).contains("03;H_CLR;ADMIN;***;"));
}
