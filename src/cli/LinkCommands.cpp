/*
 * Builds the device link from the link options and the configuration, and runs two direct requests
 * over it. raw sends one word with its parameters and prints the answer; archive-info sends H_INFO
 * and prints its eight fields and the check byte. makeLink reads the "USER NN" section of
 * K417-RP.cfg and lets each given option override it. Both commands go through send, which turns
 * an exchange with no answer into kLinkFailed. archiveInfoStatus maps an archive information
 * result to an exit status.
 */
#include "LinkCommands.h"

#include <cstdio>
#include <memory>

#include "CliCommands.h"
#include "CliOptions.h"
#include "link/CardFileRead.h"
#include "link/Frame.h"
#include "link/RSN485.h"
#include "link/ResponseCodes.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"

namespace k417 {

namespace {

void out(const QString& text) {
    CliOptions::out(text);
}

// The response with its check byte in hex and CR shown as \r.
QString printable(const QByteArray& response) {
    QString s;
    for (int i = 0; i < response.size(); ++i) {
        const auto c = uchar(response[i]);
        // Bytes below 0x20 and from 0x7F upward are shown as upper-case hex in angle brackets, so
        // 0x1B shows as <1B>. CR shows as \r.
        if (i == response.size() - 2 && c >= 0x80) {
            s += QStringLiteral("<%1>").arg(c, 2, 16, QLatin1Char('0')).toUpper();
        } else if (c == '\r') {
            s += QStringLiteral("\\r");
        } else if (c < 0x20 || c >= 0x7F) {
            s += QStringLiteral("<%1>").arg(c, 2, 16, QLatin1Char('0')).toUpper();
        } else {
            s += QChar(c);
        }
    }
    return s;
}

// A link from the options, else from the section "USER NN" of K417-RP.cfg.
}  // namespace

std::unique_ptr<RSN485> LinkCommands::makeLink(const QStringList& given, QString& problem) {
    CliOptions o;
    if (!o.parse(given, {}, LinkCommands::linkOptions())) {
        problem = o.problem();
        return nullptr;
    }
    // Without --user the section is looked up for ADMIN.
    const QString user = o.has("--user") ? o.value("--user") : QStringLiteral("ADMIN");
    bool ok = false;
    const int n = o.value("--address").toInt(&ok);
    // A missing --address gives an empty text, which toInt rejects, so --address is required.
    if (!ok || n < 0 || n > 99) {
        problem = QStringLiteral("--address takes a device address 0..99");
        return nullptr;
    }
    // The user, a space and the address in two digits: --user ADMIN --address 5 gives the section
    // "ADMIN 05".
    const QString section =
        user + QLatin1Char(' ') + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    LinkSettings settings = LinkSettings::read(IniFile(ProgramFolder::configFile()), section);
    // Each option that was given overrides what the section read from the configuration set.
    for (const auto& [name, v] : o.options) {
        if (name == QLatin1String("--tcp")) {
            const int colon = int(v.lastIndexOf(QLatin1Char(':')));
            settings.mode = QStringLiteral("TCP/IP");
            settings.ipAddress = colon > 0 ? v.left(colon) : v;
            settings.ipPort = colon > 0 ? v.mid(colon + 1) : QStringLiteral("502");
        } else if (name == QLatin1String("--serial")) {
            settings.mode = QStringLiteral("COM");
            settings.portName = v;
        } else if (name == QLatin1String("--baud")) {
            settings.baudRate = v;
        } else if (name == QLatin1String("--parity")) {
            settings.parity = v;
        } else if (name == QLatin1String("--crc")) {
            // Any value other than "off" turns the check byte control on.
            settings.crcControl = v != QLatin1String("off");
        } else if (name == QLatin1String("--timeout")) {
            // One --timeout sets both the serial and the TCP timeout.
            settings.portTimeout = v;
            settings.ipTimeout = v;
        }
    }
    auto link = std::make_unique<RSN485>("K417", section, settings);
    return link;
}

namespace {

// Sends body; prints the link's failure and returns its exit status, or 0.
int send(RSN485& link, const QByteArray& body) {
    // A non-empty response counts as answered even when the exchange was not Ok. The caller then
    // checks the check byte itself.
    if (link.exchange(body) == RSN485::Outcome::Ok ||
        !link.response.isEmpty()) {  // a wrong check byte still shows the response
        return 0;
    }
    std::fprintf(stderr, "%s\n", qPrintable(link.errorText()));
    return LinkCommands::kLinkFailed;
}

}  // namespace

const QStringList& LinkCommands::linkOptions() {
    static const QStringList names{"--user", "--address", "--tcp", "--serial",
                                   "--baud", "--parity",  "--crc", "--timeout"};
    return names;
}

bool LinkCommands::isLinkOption(const QString& a) {
    return linkOptions().contains(a);
}

int LinkCommands::raw(const QStringList& options, const QStringList& args) {
    if (args.isEmpty()) {
        return CliCommands::usage("raw WORD [PARAM ...]");
    }
    // Archive control carries a device password and can erase the card: it goes through
    // "control", which asks before it acts and never takes a password as an argument.
    static const QStringList controlWords{"H_START", "H_STARTU", "H_STOP",
                                          "H_NEW",   "H_NEWC",   "H_CLR"};
    for (const QString& a : args) {
        // Each argument is one piece of the request: a ";" would add pieces (and words).
        if (a.contains(QLatin1Char(';')) || a.contains(QLatin1Char('\r')) ||
            a.contains(QChar(0x1B))) {
            CliOptions::err(QStringLiteral("raw takes WORD and PARAM without \";\", CR or ESC."));
            return CliCommands::kUsage;
        }
    }
    // The word is trimmed and upper-cased before the compare, so " h_stop" is refused too.
    if (controlWords.contains(args[0].trimmed().toUpper())) {
        CliOptions::err(QStringLiteral("raw does not send ") + args[0] +
                        QStringLiteral(": archive control goes through \"control\"."));
        return CliCommands::kUsage;
    }
    QString problem;
    auto link = makeLink(options, problem);
    if (!link) {
        return CliCommands::usage(qPrintable(problem));
    }
    QList<QByteArray> params;
    // The parameters keep their order after the word and are sent as Latin-1.
    for (int i = 1; i < args.size(); ++i) {
        params << args[i].toLatin1();
    }
    if (const int status = send(*link, Frame::body(link->address, args[0].toLatin1(), params))) {
        return status;
    }
    // The exit status follows the configured check. The printed verdict always checks the byte
    // (true), so it is shown even with --crc off.
    const bool right = Frame::CheckResponseCrc(link->response, link->settings.crcControl);
    out(printable(link->response) + QStringLiteral("\ncheck byte: ") +
        (Frame::CheckResponseCrc(link->response, true) ? QStringLiteral("right")
                                                       : QStringLiteral("WRONG")) +
        QStringLiteral("\n"));
    const QByteArray code = Frame::stateCode(link->response);
    // A meaning is printed only when the response carries a state code.
    if (!code.isEmpty()) {
        out(ResponseCodes::FindResponseCode(QString::fromLatin1(code)) + QStringLiteral("\n"));
    }
    return right ? 0 : CliCommands::kCorrupted;
}

int LinkCommands::archiveInfo(const QStringList& options, const QStringList& args) {
    if (!args.isEmpty()) {
        return CliCommands::usage("archive-info takes no arguments");
    }
    QString problem;
    auto link = makeLink(options, problem);
    if (!link) {
        return CliCommands::usage(qPrintable(problem));
    }
    if (const int status = send(*link, Frame::body(link->address, "H_INFO"))) {
        return status;
    }
    // Here the configured check decides, and a wrong check byte stops the command before any field
    // is read.
    if (!Frame::CheckResponseCrc(link->response, link->settings.crcControl)) {
        std::fputs("Invalid CRC at received data.\n", stderr);
        return CliCommands::kCorrupted;
    }
    const QByteArray code = Frame::stateCode(link->response);
    const QString entry = ResponseCodes::FindResponseCode(QString::fromLatin1(code));
    // A state code found in ResponseCodes means the device refused: its entry is told and the exit
    // status is kRefused.
    if (!entry.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(entry));
        return CliCommands::kRefused;
    }
    const QList<QByteArray> p = Frame::splitDroppingEmpty(link->response);
    // A state code with no entry, or any field count other than nine (eight named values and the
    // check byte), is invalid data.
    if (!code.isEmpty() || p.size() != 9) {
        std::fputs(
            "Received data from device are invalid\nand they can not be interpreted "
            "correctly.\n",
            stderr);
        return CliCommands::kCorrupted;
    }
    static const char* const names[] = {"deviceWord",   "recordLength", "resetDate",
                                        "resetTime",    "eldestDate",   "eldestTime",
                                        "youngestDate", "youngestTime"};
    for (int i = 0; i < 8; ++i) {
        out(QStringLiteral("%1: %2\n").arg(QLatin1String(names[i]), QString::fromLatin1(p[i])));
    }
    out(QStringLiteral("checkByte: %1\n").arg(printable(p[8])));
    return 0;
}

int LinkCommands::archiveInfoStatus(const ArchiveRead::Info& info) {
    switch (info.status) {
        case ArchiveRead::InfoStatus::Read:
            return 0;
        case ArchiveRead::InfoStatus::LinkFailed:
            // box chooses the message and the status: the box text with kLinkFailed, otherwise the
            // status text with kCorrupted.
            CliOptions::err(info.failure.box ? info.failure.text : info.failure.status);
            return info.failure.box ? kLinkFailed : CliCommands::kCorrupted;
        case ArchiveRead::InfoStatus::StateCode:
            CliOptions::err(info.entry);
            return CliCommands::kRefused;
        case ArchiveRead::InfoStatus::Invalid:
            CliOptions::err(CardFileRead::invalidMessage());
            return CliCommands::kCorrupted;
    }
    return CliCommands::kCorrupted;
}

}  // namespace k417
