// k417rp-cli report: the print preview's reports written to PDF without a screen.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>

#include "TestFiles.h"

using k417::FileKind;
using k417::FixtureSpec;
using k417::test::TestFiles;

namespace {

struct ReportRun {
    int exit = -1;
    QString err;
};

// Runs the CLI's report subcommand with --home set to the fixture folder, so settings are read
// from and written to that temporary folder only. It waits up to 120 s. Exit code and stderr are
// filled in only if the program finishes in that time; otherwise exit stays -1 and err stays
// empty, so an ASSERT on exit 0 fails instead of reading a half-finished run.
ReportRun report(const TestFiles& files, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(K417RP_CLI), QStringList{"--home", files.path(""), "report"} + args);
    ReportRun r;
    if (p.waitForFinished(120000)) {
        r.exit = p.exitCode();
        r.err = QString::fromUtf8(p.readAllStandardError());
    }
    return r;
}

// Extracts the PDF's text with pdftotext, keeping the layout and writing to stdout ("-"). The fi
// and fl ligature characters are turned back into plain letters so that expected words such as
// "file name" match. The result is empty if pdftotext gives no output within 30 s.
QString text(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

}  // namespace

// Writes one fixture of each kind and renders each report kind to its own PDF. Each run must exit
// 0, carry a Title and a K417-RP Creator, and contain every expected piece of text.
TEST(ReportCommand, EveryKindToPdf) {
    TestFiles files;
    const QString main = files.write("m.txt", TestFiles::spec(FileKind::Main, 300));
    const QString hourly = files.write("h.txt", TestFiles::spec(FileKind::Hourly, 48));
    const QString events = files.write("e.txt", TestFiles::spec(FileKind::Events, 40));
    const QString auth = files.write("a.txt", TestFiles::spec(FileKind::Auth, 30));
    // Each case pairs the arguments with substrings the PDF text must contain. For example, the
    // table from 01:00:00 to 02:00:00 must list a row stamped 24-01-01 01:59:00, which lies inside
    // that range.
    const struct {
        QStringList args;
        QStringList expected;
    } cases[] = {
        {{"graph", main, "--value", "0", "--value", "1", "--description", "Line 4"},
         {"Main archive file name: m.txt", "LEGEND", "Description: Line 4", "Report date: "}},
        {{"table", main, "--value", "0", "--value", "2", "--from", "24-01-01;01:00:00", "--to",
          "24-01-01;02:00:00"},
         {"Data value from 24-01-01 01:00:00 to 24-01-01 02:00:00", "24-01-01 01:59:00",
          "RECORD STATUS", "Date time", "Status"}},
        {{"totals", hourly, "--value", "0", "--value", "1", "--from", "24-01-01;02:00:00", "--to",
          "24-01-01;05:00:00"},
         {"REPORT from...to... create: ", "SUBTRACTION", "7,5000", "Archive file name: h.txt",
          "E1.Tot"}},
        {{"events", events},
         {"Events log file name: e.txt", "Control of events continuity: NOT EXECUTED"}},
        {{"auth", auth},
         {"Autorization log file name: a.txt", "Control of autorization log continuity: "}},
    };
    // The counter names the outputs r0.pdf to r4.pdf, so a case that writes nothing cannot pass on
    // a file left by an earlier case.
    int n = 0;
    for (const auto& c : cases) {
        const QString out = files.path(QStringLiteral("r%1.pdf").arg(n++));
        const ReportRun r = report(files, c.args + QStringList{"-o", out});
        ASSERT_EQ(r.exit, 0) << qPrintable(c.args.join(' ') + "\n" + r.err);
        // Even with exit 0, any stderr that mentions QStandardPaths fails the case.
        EXPECT_FALSE(r.err.contains("QStandardPaths")) << qPrintable(r.err);  // ours alone
        QProcess info;
        info.start("pdfinfo", {out});
        info.waitForFinished(30000);
        const QString meta = QString::fromUtf8(info.readAllStandardOutput());
        // The regex needs at least one non-space character after "Title:" and its padding, so an
        // empty title fails.
        EXPECT_TRUE(meta.contains(QRegularExpression("Title: +\\S"))) << qPrintable(meta);
        EXPECT_TRUE(meta.contains(QRegularExpression("Creator: +K417-RP"))) << qPrintable(meta);
        const QString t = text(out);
        // Each expected text is checked on its own, and a failure names the subcommand and the
        // text that was missing.
        for (const QString& e : c.expected) {
            EXPECT_TRUE(t.contains(e)) << qPrintable(c.args[0] + ": " + e);
        }
    }
}

// Each bad request must give its own exit code and stderr text, and must leave no output file
// behind.
TEST(ReportCommand, ErrorsAndNothingToPrint) {
    TestFiles files;
    const QString main = files.write("m.txt", TestFiles::spec(FileKind::Main, 50));
    const QString hourly = files.write("h.txt", TestFiles::spec(FileKind::Hourly, 24));
    // A five-record main archive whose heading is damaged by headingFault 8; the table case for it
    // expects exit 8.
    FixtureSpec broken = TestFiles::spec(FileKind::Main, 5);
    broken.headingFault = 8;
    const QString bad = files.write("bad.txt", broken);
    // One output path serves every case. It is removed before each run so that the exists check
    // sees only this run's result.
    const QString out = files.path("out.pdf");
    // Examples: a table over 2025, outside the fixture's dates, exits 1 with "No record"; totals
    // on the main archive, a range whose end comes before its start, or value 2 on the hourly file
    // exit 64; graph without any --value gets the usage text.
    const struct {
        QStringList args;
        int exit;
        QString err;
    } cases[] = {
        {{"table", main, "--value", "0", "--from", "25-01-01;00:00:00", "--to",
          "25-01-02;00:00:00"},
         1,
         "No record"},
        {{"totals", hourly, "--value", "0"}, 64, "needs --from and --to"},
        {{"totals", main, "--value", "0", "--from", "24-01-01;00:00:00", "--to",
          "24-01-01;02:00:00"},
         64,
         "is a main archive"},
        {{"totals", hourly, "--value", "0", "--from", "24-01-01;10:00:00", "--to",
          "24-01-01;09:00:00"},
         64,
         "BEGINNING TIME must be"},
        {{"totals", hourly, "--value", "2", "--from", "24-01-01;01:00:00", "--to",
          "24-01-01;09:00:00"},
         64,
         "No totalisers"},
        {{"table", bad, "--value", "0"}, 8, ""},
        {{"graph", main}, 64, "usage"},
        {{"table", main, "--value", "0", "--from", "x", "--to", "y"}, 64, "yy-mm-dd"},
    };
    for (const auto& c : cases) {
        QFile::remove(out);
        const ReportRun r = report(files, c.args + QStringList{"-o", out});
        EXPECT_EQ(r.exit, c.exit) << qPrintable(c.args.join(' ') + "\n" + r.err);
        // An empty expected text is contained in any stderr, so the damaged-file case checks only
        // the exit code and the missing file.
        EXPECT_TRUE(r.err.contains(c.err)) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out)) << qPrintable(c.args.join(' '));
    }
    // The report never goes over its source.
    EXPECT_EQ(report(files, {"table", main, "--value", "0", "-o", main}).exit, 73);
}

// Export writes CSV files for a main archive, an hourly archive and an authorisation log. It exits
// 1 and writes no file when the range holds no record, exits 73 when the output would overwrite
// the source, and exits 64 on a bad date.
TEST(ExportCommand, CsvOfArchivesAndLogs) {
    TestFiles files;
    const QString main = files.write("m.txt", TestFiles::spec(FileKind::Main, 100));
    const QString hourly = files.write("h.txt", TestFiles::spec(FileKind::Hourly, 10));
    const QString auth = files.write("a.txt", TestFiles::spec(FileKind::Auth, 5));
    // Works like report() but runs the export subcommand with a 60 s wait, and returns only the
    // exit code.
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(K417RP_CLI), QStringList{"--home", files.path(""), "export"} + args);
        p.waitForFinished(60000);
        return p.exitCode();
    };
    EXPECT_EQ(run({main, "--from", "24-01-01;00:10:00", "--to", "24-01-01;00:19:00", "-o",
                   files.path("m.csv")}),
              0);
    // Lines end in CRLF, so counting "\r\n" counts lines: 11 for the 00:10 to 00:19 slice of the
    // 100-record fixture.
    EXPECT_EQ(TestFiles::read(files.path("m.csv")).count("\r\n"), 11);
    EXPECT_EQ(run({hourly, "-o", files.path("h.csv")}), 0);
    // The commas on both sides put the hourly totaliser's column, with its unit, between two other
    // columns.
    EXPECT_TRUE(TestFiles::read(files.path("h.csv")).contains(",E1.Tot [m3],"));
    EXPECT_EQ(run({auth, "-o", files.path("a.csv")}), 0);
    EXPECT_EQ(run({main, "--from", "30-01-01;00:00:00", "--to", "30-01-02;00:00:00", "-o",
                   files.path("none.csv")}),
              1);
    EXPECT_FALSE(QFile::exists(files.path("none.csv")));
    EXPECT_EQ(run({main, "-o", main}), 73);
    EXPECT_EQ(run({main, "--from", "x", "-o", files.path("x.csv")}), 64);
}

// The generator writes a device file with its own code letters. Checking it with the program's
// letters fails with a hint. learn-letters --save prints and stores the device's letters, and
// after that all 300 records check correct.
TEST(LearnLetters, FromTheDevicesFilesToTheSetting) {
    TestFiles files;
    const QString device = files.path("device.txt");
    QProcess gen;
    // The generator writes a 300-record main archive using the letters given after --letters.
    gen.start(QStringLiteral(K417_GEN),
              {"main", "-o", device, "--records", "300", "--letters", "QWERTYUIOPASDFGH"});
    ASSERT_TRUE(gen.waitForFinished(30000));
    // Runs the CLI in the same home folder. out and err are read only when their pointers are
    // given.
    auto cli = [&](const QStringList& args, QString* out = nullptr, QString* err = nullptr) {
        QProcess p;
        p.start(QStringLiteral(K417RP_CLI), QStringList{"--home", files.path("")} + args);
        p.waitForFinished(30000);
        if (out) {
            *out = QString::fromUtf8(p.readAllStandardOutput());
        }
        if (err) {
            *err = QString::fromUtf8(p.readAllStandardError());
        }
        return p.exitCode();
    };
    QString out;
    QString err;
    // With the program's letters the file fails, and the hint says why that may be.
    EXPECT_EQ(cli({"check", device}, &out, &err), 8);
    EXPECT_TRUE(err.contains("The code letters may not be this device's")) << qPrintable(err);
    // --save stores the learned letters in the settings under --home, and the next check in the
    // same home reads them.
    EXPECT_EQ(cli({"learn-letters", device, "--save"}, &out), 0);
    EXPECT_EQ(out, "QWERTYUIOPASDFGH\n");
    EXPECT_EQ(cli({"check", device}, &out), 0);
    EXPECT_TRUE(out.contains("correctCount: 300"));
    // A file too short to show every nibble: the missing ones are named.
    const QString few = files.write("few.txt", TestFiles::spec(FileKind::Main, 2));
    // With only two records some nibbles never appear, so learning exits 1 and stderr names the
    // missing ones.
    EXPECT_EQ(cli({"learn-letters", few}, &out, &err), 1);
    EXPECT_TRUE(err.contains("Nibbles never seen"));
}

TEST(ReportCommand, ShowsItsPagesGoingOutOnATerminalOnly) {
    TestFiles files;
    const QString main = files.write("m.txt", TestFiles::spec(FileKind::Main, 3000));
    const QString out = files.path("t.pdf");
    // Not a terminal: no progress line.
    ReportRun plain = report(files, {"table", main, "--value", "0", "-o", out});
    ASSERT_EQ(plain.exit, 0) << qPrintable(plain.err);
    EXPECT_FALSE(plain.err.contains("Printing")) << qPrintable(plain.err);
    // On a terminal: a progress line that ends at 100 % and is cleared.
    int master = -1;
    // The strings are converted before forking, so the child only calls execl and _exit.
    const QByteArray cli = K417RP_CLI;
    const QByteArray home = files.path("").toLocal8Bit();
    const QByteArray source = main.toLocal8Bit();
    const QByteArray target = files.path("tty.pdf").toLocal8Bit();
    // forkpty gives the child a pseudo-terminal as its terminal and stdio; the parent reads
    // everything the child writes from master.
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    // If execl fails, the child leaves with 127 through _exit and runs none of the parent's exit
    // handlers or test teardown.
    if (pid == 0) {
        ::execl(cli.constData(), cli.constData(), "--home", home.constData(), "report", "table",
                source.constData(), "--value", "0", "-o", target.constData(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    QByteArray seen;
    QElapsedTimer clock;
    clock.start();
    // Reads in 200 ms polls for at most 60 s; a read of zero or less means the child's side has
    // closed, which ends the loop.
    while (clock.elapsed() < 60000) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 200) > 0) {
            char buf[512];
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) {
                break;  // the program ended and the terminal closed
            }
            seen.append(buf, int(n));
        }
    }
    int status = 0;
    // If the child is still running after the loop ran out of time, it is killed and reaped so
    // that status holds a real exit state.
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ::close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen.constData();
    EXPECT_TRUE(seen.contains("Printing report")) << seen.constData();
    EXPECT_TRUE(seen.contains("100%")) << seen.constData();
    // The output must end with a carriage return followed by the ANSI erase-to-end-of-line
    // sequence, so the last thing written clears the progress line.
    EXPECT_TRUE(seen.endsWith("\r\033[K")) << seen.constData();
}
