#include "CliHelp.h"

#include <QStringList>

namespace k417 {

namespace {

// One command's help. All four fields are static text, and name must match the command word
// exactly.
struct Entry {
    const char* name;
    const char* synopsis;  // one or more lines, each starting with two blanks
    const char* about;
    const char* exits;
};

// The head of the full usage: the global options, followed by the synopses in table order.
const char kHead[] =
    "usage: k417rp-cli [--home DIR] [--user U] [--address NN] [--tcp HOST:PORT |\n"
    "       --serial PORT [--baud B] [--parity none|even|odd] [--crc on|off]] [--timeout S]\n"
    "       COMMAND ...\n";

// The exit text shared by the commands that write a new file: sort, select-dates, select-values,
// aggregate, combine and export.
const char kFileExits[] =
    "0 written, 1 no record qualified, 64 usage, 65 corrupted records, 73 the output would\n"
    "replace an input, 74 a failed write, 1-9 the input's heading code.";
// The exit text of read-archive. The collect entry describes its own codes relative to it.
const char kDeviceExits[] =
    "0 done, 1 stopped (Ctrl-C), 2 the device answered with a state code, 3 ended with\n"
    "records missing (kept in FILE, told on stderr), 64 usage, 65 an answer that cannot be\n"
    "read, 69 the link failed, 74 a failed write.";

// The order of this table is the order in which usage() lists the synopses.
const Entry kEntries[] = {
    {"crc", "  crc TEXT\n", "Prints the four code letters of TEXT.", "0, 64 usage."},
    {"info", "  info [--kind main|hourly|events|auth] [--set N] [--json] FILE\n",
     "Reads the file's heading and prints what it holds (a JSON object with --json).",
     "0 usable, 1-9 the heading's result code (its message on stderr), 64 usage."},
    {"check",
     "  check [--kind main|hourly|events|auth] [--set N] [--json]\n"
     "        [--save-correct F] [--save-invalid F] [--save-gaps F] FILE\n",
     "Checks every record's code word and the continuity of the record numbers; the save "
     "options write the correct records, the invalid ones or those around each break.",
     "0 checked, 65 a record number that is not a number, 73 a save over the file, 74 a "
     "failed write, 64 usage, 1-9 the heading code."},
    {"learn-letters", "  learn-letters FILE... [--save]\n",
     "Learns the device's code letters from its own files; --save keeps them in "
     "K417-RP.cfg.",
     "0 learned, 1 not all letters seen or files that disagree, 64 usage, 74 a failed "
     "write."},
    {"oldest-newest", "  oldest-newest [--json] FILE\n",
     "Finds the eldest and the youngest record.",
     "0 found, 1 no records or a file cut short, 64 usage, 65 corrupted records, 1-9 the "
     "heading code."},
    {"sort", "  sort FILE -o OUT\n", "Writes the records sorted by time.", kFileExits},
    {"select-dates",
     "  select-dates FILE --from \"yy-mm-dd;hh:nn:ss\" --to \"yy-mm-dd;hh:nn:ss\" -o OUT\n",
     "Writes the records of an interval.", kFileExits},
    {"select-values",
     "  select-values FILE --mode MIN|MIN_MAX|pozaMIN_MAX|MAX --choice I [--min X] [--max Y]\n"
     "        [--choice ...] -o OUT\n",
     "Writes the records whose chosen values are below, within, outside or above limits.",
     kFileExits},
    {"aggregate", "  aggregate FILE --func min|max|avg --period minute|hour|day|month -o OUT\n",
     "Writes the minima, maxima or averages of each period.", kFileExits},
    {"combine", "  combine BASIC ATTACH [--all] [--incompatible] -o OUT\n",
     "Attaches the newer (or --all) records of ATTACH to BASIC; OUT may be BASIC, never "
     "ATTACH.",
     kFileExits},
    {"export",
     "  export FILE [--set N] [--from \"yy-mm-dd;hh:nn:ss\" --to \"yy-mm-dd;hh:nn:ss\"]\n"
     "        [--valid-only] -o OUT.csv\n",
     "Writes an archive or a log as CSV (UTF-8, ISO 8601 times, RFC 4180); the last column "
     "\"valid\" is 1 when a record's code word is right. --valid-only leaves out records whose "
     "code word fails and, of archives, records whose status carries no data (C, E).",
     kFileExits},
    {"plot",
     "  plot FILE --value I [--value I ...] [--set N] [--page P] [--size WxH] [--user U]\n"
     "        -o OUT.png|OUT.pdf\n",
     "Draws the graph of the chosen values as the graph window does.",
     "0 drawn, 1 the file ends before its last record, 64 usage, 73 over FILE, 74 a failed "
     "write, 1-9 the heading code."},
    {"report",
     "  report graph|table|totals|events|auth FILE [--value I ...] [--set N]\n"
     "        [--from \"yy-mm-dd;hh:nn:ss\" --to \"yy-mm-dd;hh:nn:ss\"] [--description TEXT]\n"
     "        [--user U] -o OUT.pdf\n",
     "Writes a print preview's report as PDF: the graph, the data table, the totals of an "
     "hourly archive, or a log.",
     "0 written, 1 no record in the range, 64 usage and the interval messages, 73 over FILE, "
     "74 a failed write, 1-9 the heading code."},
    {"raw", "  raw WORD [PARAM ...]      (device commands: need --address)\n",
     "Sends one request to the device and prints its answer; the archive control words are "
     "refused.",
     "0 answered, 64 usage, 65 a wrong check byte, 69 the link failed."},
    {"archive-info", "  archive-info\n", "Prints the device's archive information by name.",
     "0 read, 2 a state code, 64 usage, 65 an invalid answer, 69 the link failed."},
    {"status", "  status [--json]\n", "Prints the archive and card status fields.",
     "0 read, 2 a state code, 64 usage, 65 an invalid answer, 69 the link failed (nothing on "
     "stdout)."},
    {"control",
     "  control start|start-add|stop|new|erase-new|reset-usage --device-user U [--yes]\n"
     "        [--device-password-file F]   (else K417RP_DEVICE_PASSWORD, else asked)\n",
     "Runs an archive control function as device user U.",
     "0 done, 1 the erase question not answered OK, 2 refused, 64 usage, 65 an answer that "
     "cannot be read, 69 the link failed."},
    {"poll", "  poll [--period S] [--count N] [--json]\n",
     "Reads the current values every S seconds, N times or until Ctrl-C.",
     "0, 64 usage, 65 a reading with fewer values than captions, 69 the link failed, 74 an "
     "exchange file could not be written."},
    {"read-archive",
     "  read-archive --from \"yy-mm-dd;hh:nn:ss\" --to \"yy-mm-dd;hh:nn:ss\" -o FILE\n",
     "Reads the device's main archive of an interval into FILE (a failed read keeps what it "
     "got in FILE.part).",
     kDeviceExits},
    {"collect", "  collect --into FILE\n",
     "Adds the device's records newer than FILE's newest to FILE.",
     "As read-archive (3: nothing added); 74 also for a lock that is not a regular file; 75 "
     "another collection holds FILE."},
    {"read-log", "  read-log events|auth -o FILE\n",
     "Reads the device's event or authorization register into a log file.",
     "0 done, 1 stopped (Ctrl-C), 2 the device answered with a state code, 64 usage, 69 the "
     "read failed, 74 a failed write."},
    {"file-sizes", "  file-sizes\n", "Prints the sizes of the card's files.",
     "0, 2 a state code, 64 usage, 65 an invalid answer, 69 the link failed."},
    {"read-file", "  read-file events|auth|hourly -o FILE\n",
     "Copies a file from the device's card.",
     "0 complete, 1 no such file or stopped, 2 a state code, 64 usage, 65 an invalid answer, "
     "69 the link failed, 74 a failed write."},
};

// A linear, case-sensitive search in which the first entry with that name wins. An unknown name
// gives nullptr.
const Entry* find(const QString& name) {
    for (const Entry& e : kEntries) {
        if (name == QLatin1String(e.name)) {
            return &e;
        }
    }
    return nullptr;
}

// A function-local static, created on first use. It is empty until setCurrent is called, and is
// shared by setCurrent and current.
QString& currentName() {
    static QString name;
    return name;
}

}  // namespace

// Joins kHead, every synopsis in table order and a closing line that points to per-command help.
QString CliHelp::usage() {
    QString text = QLatin1String(kHead);
    for (const Entry& e : kEntries) {
        text += QLatin1String(e.synopsis);
    }
    return text + QStringLiteral(
                      "k417rp-cli COMMAND --help tells what a command does and its exit codes.\n");
}

// An unknown name gives an empty string, which CliCommands::usage takes as a cue to print the full
// usage. For example, "crc" gives the general line, "  crc TEXT" and "k417rp-cli crc --help tells
// more."
QString CliHelp::synopsis(const QString& name) {
    const Entry* e = find(name);
    return e ? QStringLiteral("usage: k417rp-cli [--home DIR] [LINK OPTIONS] COMMAND ...\n") +
                   QLatin1String(e->synopsis) +
                   QStringLiteral("k417rp-cli %1 --help tells more.\n").arg(name)
             : QString();
}

// The long help is the synopsis, the about text, the exit codes and the link options. An unknown
// name gives an empty string, leaving the caller to decide what to print.
QString CliHelp::command(const QString& name) {
    const Entry* e = find(name);
    if (!e) {
        return QString();
    }
    return QStringLiteral("usage: k417rp-cli [--home DIR] [LINK OPTIONS] COMMAND ...\n") +
           QLatin1String(e->synopsis) + QLatin1Char('\n') + QLatin1String(e->about) +
           QStringLiteral("\n\nExit status: ") + QLatin1String(e->exits) +
           QStringLiteral(
               "\n\nLINK OPTIONS (device commands): --user U --address NN\n"
               "  --tcp HOST:PORT | --serial PORT [--baud B] "
               "[--parity none|even|odd] [--crc on|off], --timeout S\n");
}

// The version comes from the K417RP_VERSION macro, which is set at build time.
QString CliHelp::version() {
    return QStringLiteral("k417rp-cli " K417RP_VERSION "\n");
}

// Records the command being run, so that a later usage error shows that command's synopsis.
void CliHelp::setCurrent(const QString& name) {
    currentName() = name;
}

// Returns a copy of the name stored by setCurrent, which is empty if it was never called.
QString CliHelp::current() {
    return currentName();
}

}  // namespace k417
