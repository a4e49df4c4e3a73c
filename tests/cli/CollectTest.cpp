// k417rp-cli collect: a growing archive file brought up to date from the simulator.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include "Simulator.h"
#include "TestFiles.h"

using k417::FileKind;
using k417::FixtureGenerator;
using k417::test::Simulator;
using k417::test::TestFiles;

namespace {

struct Collected {
    int exit = -1;
    QString out, err;
};

Collected collect(const TestFiles& files, const Simulator& sim, const QString& into) {
    QProcess p;
    p.start(QStringLiteral(K417RP_CLI), {"--home", files.path(""), "--address", "3", "--tcp",
                                         "127.0.0.1:" + sim.port, "collect", "--into", into});
    Collected c;
    if (p.waitForFinished(120000)) {
        c.exit = p.exitCode();
        c.out = QString::fromUtf8(p.readAllStandardOutput());
        c.err = QString::fromUtf8(p.readAllStandardError());
    }
    return c;
}

QList<QByteArray> records(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    QList<QByteArray> out;
    for (const QByteArray& l : lines) {
        if (l.size() > 20 && l[2] == '-' && l[8] == ';') {
            out << l;
        }
    }
    return out;
}

}  // namespace

TEST(Collect, GrowsTheFileWithEveryRecordOnce) {
    TestFiles files;
    const QString into = files.path("collected.txt");
    const QString first = files.write("dev1.txt", TestFiles::spec(FileKind::Main, 300));
    const QString later = files.write("dev2.txt", TestFiles::spec(FileKind::Main, 520));
    {
        Simulator sim({"--tcp", "0", "--archive", first});
        const Collected c = collect(files, sim, into);
        ASSERT_EQ(c.exit, 0) << qPrintable(c.err);
        EXPECT_TRUE(c.out.startsWith("records added: 300")) << qPrintable(c.out);
        const Collected again = collect(files, sim, into);
        EXPECT_EQ(again.exit, 0);
        EXPECT_EQ(again.out, "records added: 0\n");
    }
    const QByteArray before = TestFiles::read(into);
    {
        // The device has more records, but the connection breaks during the read: the file
        // stays exactly as it was.
        Simulator sim({"--tcp", "0", "--archive", later, "--fault", "drop@40"});
        const Collected c = collect(files, sim, into);
        EXPECT_EQ(c.exit, 69) << qPrintable(c.out + c.err);
        EXPECT_TRUE(c.err.startsWith("1. ")) << qPrintable(c.err);  // the read's attempt log
        EXPECT_EQ(TestFiles::read(into), before);
        EXPECT_FALSE(QFile::exists(into + ".collect~"));
    }
    {
        Simulator sim({"--tcp", "0", "--archive", later});
        const Collected c = collect(files, sim, into);
        ASSERT_EQ(c.exit, 0) << qPrintable(c.err);
        EXPECT_TRUE(c.out.startsWith("records added: 220")) << qPrintable(c.out);
    }
    // Every record of the device exactly once, and the file checks clean.
    EXPECT_EQ(records(TestFiles::read(into)), records(TestFiles::read(later)));
    QProcess check;
    check.start(QStringLiteral(K417RP_CLI), {"check", into});
    ASSERT_TRUE(check.waitForFinished(30000));
    const QByteArray result = check.readAllStandardOutput();
    EXPECT_TRUE(result.contains("correctCount: 520")) << result.constData();
    EXPECT_TRUE(result.contains("invalidCount: 0"));
    EXPECT_TRUE(result.contains("gapCount: 0"));
}

TEST(Collect, EndsOnADeviceThatArchivesWhileItIsRead) {
    // A full ring that gains a record for every packet answered, numbered by its records:
    // each collection ends, and every record is in the file once.
    TestFiles files;
    const QString into = files.path("collected.txt");
    Simulator sim({"--tcp", "0", "--archive",
                   files.write("ring.txt", TestFiles::spec(FileKind::Main, 50)), "--archiving", "1",
                   "--numbering", "records"});
    for (int run = 0; run < 2; ++run) {
        const Collected c = collect(files, sim, into);
        ASSERT_EQ(c.exit, 0) << qPrintable(c.err);
    }
    const QList<QByteArray> got = records(TestFiles::read(into));
    ASSERT_GE(got.size(), 50);
    for (int i = 1; i < got.size(); ++i) {
        const QByteArray a = got[i - 1].trimmed();
        const QByteArray b = got[i].trimmed();
        ASSERT_EQ(b.mid(b.size() - 11, 6).toInt(), a.mid(a.size() - 11, 6).toInt() + 1) << i;
    }
}

TEST(Collect, OneCollectionOfAFileAtATime) {
    TestFiles files;
    const QString into = files.path("collected.txt");
    Simulator sim({"--tcp", "0"});
    QLockFile running(into + ".lock");
    ASSERT_TRUE(running.tryLock(0));
    const Collected c = collect(files, sim, into);
    EXPECT_EQ(c.exit, 75);
    EXPECT_TRUE(c.err.contains("Another collection of")) << qPrintable(c.err);
    EXPECT_FALSE(QFile::exists(into));
    running.unlock();
    EXPECT_EQ(collect(files, sim, into).exit, 0);
}

TEST(Collect, ALockThatIsNoRegularFileIsRefusedAtOnceAndAFutureDateIsNoAge) {
    TestFiles files;
    Simulator sim(
        {"--tcp", "0", "--archive", files.write("dev.txt", TestFiles::spec(FileKind::Main, 20))});
    const QString into = files.path("collected.txt");
    const QString lock = into + ".lock";
    // A pipe (reading it would wait for a writer for ever), a folder, a symlink to nothing.
    const QList<std::function<bool()>> odd{
        [&] { return ::mkfifo(QFile::encodeName(lock).constData(), 0600) == 0; },
        [&] { return QDir().mkdir(lock); },
        [&] { return QFile::link(files.path("nowhere"), lock); }};
    for (int i = 0; i < odd.size(); ++i) {
        ASSERT_TRUE(odd[i]()) << i;
        QElapsedTimer took;
        took.start();
        const Collected c = collect(files, sim, into);
        EXPECT_EQ(c.exit, 74) << i << qPrintable(c.err);
        EXPECT_TRUE(c.err.contains(lock + ") is not a regular file")) << qPrintable(c.err);
        EXPECT_LT(took.elapsed(), 20000) << i;
        EXPECT_FALSE(QFile::exists(into));
        QFileInfo(lock).isDir() ? QDir().rmdir(lock) : QFile::remove(lock);
    }
    // A lock naming no process, dated a day ahead: its date says nothing of its age.
    files.write("collected.txt.lock", QByteArray());
    QFile future(lock);
    ASSERT_TRUE(future.open(QIODevice::ReadWrite));
    ASSERT_TRUE(future.setFileTime(QDateTime::currentDateTime().addDays(1),
                                   QFileDevice::FileModificationTime));
    future.close();
    const Collected c = collect(files, sim, into);
    EXPECT_EQ(c.exit, 0) << qPrintable(c.err);
    EXPECT_FALSE(QFile::exists(lock));
}

TEST(Collect, ADeviceWhoseYoungestIsNoDateAddsNothingAndSaysSo) {
    // The last record carries month 13: its time tells nothing of what is new, so the
    // collection is refused as an invalid answer rather than "records added: 0".
    TestFiles files;
    QByteArray bytes = FixtureGenerator(TestFiles::spec(FileKind::Main, 20)).bytes();
    const int last = int(bytes.lastIndexOf("\n24-01-01;")) + 1;
    bytes.replace(last, 8, "24-13-01");
    Simulator sim({"--tcp", "0", "--archive", files.write("dev.txt", bytes)});
    const QString into = files.path("collected.txt");
    const Collected c = collect(files, sim, into);
    EXPECT_EQ(c.exit, 65) << qPrintable(c.out + c.err);
    EXPECT_TRUE(c.err.contains("Received data from device are invalid")) << qPrintable(c.err);
    EXPECT_FALSE(QFile::exists(into));
}
