// The commands that write files, from outside: an output never replaces what a command
// reads, a full disk or a file-size limit leaves the earlier file as it was and nothing
// beside it, and runs at the same moment never write into each other's files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QProcess>

#include "Simulator.h"
#include "TestFiles.h"

using k417::FileKind;
using k417::FixtureSpec;
using k417::test::Simulator;
using k417::test::TestFiles;

namespace {

struct Outcome {
    int status = -1;
    QByteArray out, err;
};

// The command line program, optionally under a file-size limit (in blocks of 512 bytes).
QProcess* start(const TestFiles& files, const QStringList& args, int sizeLimit = -1) {
    auto* p = new QProcess;
    const QStringList full = QStringList{"--home", files.path("")} + args;
    if (sizeLimit >= 0) {
        p->start("/bin/sh",
                 QStringList{"-c", QString("ulimit -f %1; exec \"$0\" \"$@\"").arg(sizeLimit),
                             K417RP_CLI} +
                     full);
    } else {
        p->start(K417RP_CLI, full);
    }
    return p;
}

Outcome finish(QProcess* p) {
    Outcome o;
    if (p->waitForFinished(60000) && p->exitStatus() == QProcess::NormalExit) {
        o.status = p->exitCode();
    }
    o.out = p->readAllStandardOutput();
    o.err = p->readAllStandardError();
    delete p;
    return o;
}

Outcome cli(const TestFiles& files, const QStringList& args, int sizeLimit = -1) {
    return finish(start(files, args, sizeLimit));
}

// What a run left in the folder besides the expected files.
QStringList leftovers(const QString& folder, const QStringList& expected) {
    QStringList out;
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!expected.contains(name) && !name.startsWith("K417-RP.")) {
            out << name;
        }
    }
    return out;
}

}  // namespace

TEST(FileSafety, CombineNeverWritesOverTheAttachedFile) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 40);
    const QString basic = files.write("B.txt", spec);
    spec.startSeconds -= 86400;  // older records: dropped if ATTACH were replaced
    const QString attach = files.write("A.txt", spec);
    ASSERT_EQ(::symlink("A.txt", QFile::encodeName(files.path("link.txt")).constData()), 0);
    const QByteArray before = TestFiles::read(attach);
    for (const QString& out :
         {attach, files.path("./A.txt"), files.path("link.txt"), files.path("sub/../A.txt")}) {
        QDir().mkpath(files.path("sub"));
        const Outcome r = cli(files, {"combine", basic, attach, "-o", out});
        EXPECT_EQ(r.status, 73) << qPrintable(out) << r.err.constData();
        EXPECT_EQ(TestFiles::read(attach), before) << qPrintable(out);
    }
    // The basic file may take the result: it is read first.
    const Outcome ok = cli(files, {"combine", basic, attach, "--all", "-o", basic});
    EXPECT_EQ(ok.status, 0) << ok.err.constData();
    EXPECT_EQ(leftovers(files.path(""), {"A.txt", "B.txt", "link.txt", "sub"}), QStringList());
}

TEST(FileSafety, AFileSizeLimitIsAWriteFailureThatLeavesNothing) {
    TestFiles files;
    const QString archive = files.write("m.txt", TestFiles::spec(FileKind::Main, 3000));
    const QString other = files.write("o.txt", [] {
        FixtureSpec s = TestFiles::spec(FileKind::Main, 3000);
        s.startSeconds += 3 * 86400;
        return s;
    }());
    const QByteArray earlier = "an earlier file\r\n";
    struct Case {
        const char* what;
        QStringList args;
    } cases[] = {
        {"export", {"export", archive, "-o", files.path("out")}},
        {"sort", {"sort", archive, "-o", files.path("out")}},
        {"select-dates",
         {"select-dates", archive, "--from", "24-01-01;00:00:00", "--to", "25-01-01;00:00:00", "-o",
          files.path("out")}},
        {"combine", {"combine", archive, other, "--all", "-o", files.path("out")}},
    };
    for (const Case& c : cases) {
        files.write("out", earlier);
        const Outcome r = cli(files, c.args, 64);  // 32 KB
        EXPECT_EQ(r.status, 74) << c.what << " " << r.err.constData();
        EXPECT_TRUE(r.err.contains("File too large")) << c.what << " " << r.err.constData();
        EXPECT_TRUE(r.err.contains("out")) << c.what;
        EXPECT_FALSE(r.err.contains("~tmp")) << c.what << " " << r.err.constData();
        EXPECT_EQ(TestFiles::read(files.path("out")), earlier) << c.what;
        EXPECT_EQ(leftovers(files.path(""), {"m.txt", "o.txt", "out"}), QStringList()) << c.what;
    }
}

TEST(FileSafety, ExportsAtTheSameMomentEachWriteAWholeFile) {
    TestFiles files;
    const QString a = files.write("a.txt", TestFiles::spec(FileKind::Main, 20000));
    FixtureSpec small = TestFiles::spec(FileKind::Main, 7);
    const QString b = files.write("b.txt", small);
    const QString target = files.path("same.csv");
    QProcess* first = start(files, {"export", a, "-o", target});
    QProcess* second = start(files, {"export", b, "-o", target});
    const Outcome r1 = finish(first);
    const Outcome r2 = finish(second);
    ASSERT_EQ(r1.status, 0) << r1.err.constData();
    ASSERT_EQ(r2.status, 0) << r2.err.constData();
    // Whichever came last, the file is that export whole: no NUL, no mix.
    const QByteArray csv = TestFiles::read(target);
    EXPECT_FALSE(csv.contains('\0'));
    const int rows = int(csv.count("\r\n"));
    EXPECT_TRUE(rows == 20001 || rows == 8) << rows;
    EXPECT_EQ(leftovers(files.path(""), {"a.txt", "b.txt", "same.csv"}), QStringList());
}

TEST(FileSafety, LearnLettersRefusesWhatIsNotARegularFile) {
    TestFiles files;
    const QString fifo = files.path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString good = files.write("m.txt", TestFiles::spec(FileKind::Main, 40));
    const Outcome r = cli(files, {"learn-letters", good, fifo});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith("pipe: EMPTY or INVALID")) << r.err.constData();
}

TEST(FileSafety, ACollectionLocksTheFileNotItsSpelling) {
    TestFiles files;
    const QString into = files.path("col.txt");
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 30);
    spec.badCrc = {3, 7};
    Simulator sim({"--tcp", "0", "--archive", files.write("dev.txt", spec)});
    const QStringList link{"--address", "3", "--tcp", "127.0.0.1:" + sim.port};
    // Records that fail their code word are not stored, and the summary says so.
    const Outcome first = cli(files, link + QStringList{"collect", "--into", into});
    ASSERT_EQ(first.status, 0) << first.err.constData();
    EXPECT_TRUE(first.out.startsWith("records added: 28,")) << first.out.constData();
    EXPECT_TRUE(first.out.contains("records refused: 2")) << first.out.constData();
    const Outcome check = cli(files, {"check", into});
    EXPECT_TRUE(check.out.contains("invalidCount: 0")) << check.out.constData();
    // The same file through a symlink waits for the lock of the file itself.
    ASSERT_EQ(::symlink("col.txt", QFile::encodeName(files.path("alias.txt")).constData()), 0);
    {
        QLockFile running(into + ".lock");
        ASSERT_TRUE(running.tryLock(0));
        const Outcome busy =
            cli(files, link + QStringList{"collect", "--into", files.path("alias.txt")});
        EXPECT_EQ(busy.status, 75) << busy.err.constData();
    }
    // A lock that cannot be written is a write failure, not another collection.
    const QByteArray before = TestFiles::read(into);
    const Outcome full = cli(files, link + QStringList{"collect", "--into", into}, 0);
    EXPECT_EQ(full.status, 74) << full.err.constData();
    EXPECT_TRUE(full.err.contains("File too large")) << full.err.constData();
    EXPECT_EQ(TestFiles::read(into), before);
    // A lock that names no process: one just written is a collection starting (busy, and
    // the lock is named); an older one was cut short and is taken over.
    files.write("col.txt.lock", QByteArray());
    const Outcome starting = cli(files, link + QStringList{"collect", "--into", into});
    EXPECT_EQ(starting.status, 75) << starting.err.constData();
    EXPECT_TRUE(starting.err.contains((into + ".lock").toUtf8())) << starting.err.constData();
    QFile stale(into + ".lock");
    ASSERT_TRUE(stale.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stale.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                  QFileDevice::FileModificationTime));
    stale.close();
    const Outcome after = cli(files, link + QStringList{"collect", "--into", into});
    EXPECT_EQ(after.status, 0) << after.err.constData();
    EXPECT_FALSE(QFile::exists(into + ".lock"));
}

// The four reads from the device into a file end alike: a device out of reach, a link lost
// part way and a file-size limit each leave the earlier file as it was, with at most the
// read's ".part" beside it (a collection keeps none: its file is the whole collection).
TEST(FileSafety, EveryDeviceReadEndsAlike) {
    TestFiles files;
    const QString archive = files.write("dev.txt", TestFiles::spec(FileKind::Main, 3000));
    const QString events = files.write("ev.txt", TestFiles::spec(FileKind::Events, 400));
    const QStringList device{"dev.txt", "ev.txt"};
    const QByteArray earlier = "an earlier file\r\n";
    struct Command {
        const char* what;
        QStringList args;  // before the target
        bool keepsPart;
    } commands[] = {
        {"read-archive",
         {"read-archive", "--from", "24-01-01;00:00:00", "--to", "25-01-01;00:00:00", "-o"},
         true},
        {"read-log", {"read-log", "events", "-o"}, true},
        {"read-file", {"read-file", "events", "-o"}, true},
        {"collect", {"collect", "--into"}, false},
    };
    struct Ending {
        const char* what;
        QStringList fault;  // of the simulator; "none": no device at the address
        int sizeLimit;
        int status;
        const char* says;
    } endings[] = {
        {"no device", {"none"}, -1, 69, "Connection with IP address and port has failure."},
        {"link lost", {"--fault", "hangup@9"}, -1, 69, "Connection with IP address has broken."},
        {"size limit", {}, 8, 74, "File too large"},
        {"no folder", {}, -1, 74, "No such file or directory"},
    };
    for (const Ending& e : endings) {
        const bool none = e.fault == QStringList{"none"};
        for (const Command& c : commands) {
            // A fresh device for each: its faults count its answers.
            Simulator sim(QStringList{"--tcp", "0", "--archive", archive, "--events", events} +
                          (none ? QStringList() : e.fault));
            const QString port = none ? QString::number(1) : sim.port;  // nobody listens on 1
            const bool collect = QString(c.what) == "collect";
            QFile::remove(files.path("out"));
            QFile::remove(files.path("out.part"));
            if (!collect) {
                files.write("out", earlier);
            }
            const QString target =
                QString(e.what) == "no folder" ? files.path("gone/out") : files.path("out");
            const Outcome r = cli(files,
                                  QStringList{"--address", "3", "--tcp", "127.0.0.1:" + port} +
                                      c.args + QStringList{target},
                                  e.sizeLimit);
            const QString what = QString("%1, %2: ").arg(c.what, e.what) + r.err;
            EXPECT_EQ(r.status, e.status) << qPrintable(what);
            EXPECT_TRUE(r.err.contains(e.says)) << qPrintable(what);
            if (collect) {
                EXPECT_FALSE(QFile::exists(files.path("out"))) << qPrintable(what);
            } else {
                EXPECT_EQ(TestFiles::read(files.path("out")), earlier) << qPrintable(what);
            }
            // Only a read that got something and then lost its link keeps it.
            QStringList expected = device;
            if (!collect) {
                expected << "out";
            }
            const bool part = c.keepsPart && QString(e.what) == "link lost";
            if (part) {
                expected << "out.part";
                EXPECT_TRUE(r.err.contains("What was read is kept in file:")) << qPrintable(what);
            }
            EXPECT_EQ(leftovers(files.path(""), expected), QStringList()) << qPrintable(what);
            EXPECT_EQ(QFile::exists(files.path("out.part")), part) << qPrintable(what);
        }
    }
    // A part that cannot be kept (a folder stands in its place) still tells why the read
    // ended, and then why nothing was kept.
    Simulator sim({"--tcp", "0", "--events", events, "--fault", "hangup@9"});
    files.write("out", earlier);
    QFile::remove(files.path("out.part"));
    ASSERT_TRUE(QDir(files.path("")).mkdir("out.part"));
    const Outcome r = cli(files, {"--address", "3", "--tcp", "127.0.0.1:" + sim.port, "read-log",
                                  "events", "-o", files.path("out")});
    EXPECT_EQ(r.status, 69) << r.err.constData();
    EXPECT_TRUE(r.err.contains("Connection with IP address has broken.")) << r.err.constData();
    EXPECT_TRUE(r.err.contains("What was read could not be kept in file:\n" +
                               files.path("out.part").toUtf8()))
        << r.err.constData();
    EXPECT_EQ(TestFiles::read(files.path("out")), earlier);
    EXPECT_EQ(leftovers(files.path(""), device + QStringList{"out", "out.part"}), QStringList());
}
