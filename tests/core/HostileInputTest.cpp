// Files that are not what they claim: refused at once or read within bounds, never a hang,
// a crash or memory that a number in the file decides.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>

#include "TestFiles.h"
#include "archive/ArchiveCheck.h"
#include "archive/CLSpliksumsred.h"
#include "archive/FileKindProbe.h"
#include "selection/SelectionSource.h"
#include "selection/TimeSort.h"
#include "shell/Progress.h"

using namespace k417;
using k417::test::TestFiles;

// Each path is something no archive can be read from: a FIFO with no writer, an endless device and
// a folder. Every archive kind must get code 1 from open, and detect must say no. Opening a FIFO
// for reading blocks until a writer comes, so a failure here shows up as a test that never ends.
TEST(HostileInput, WhatIsNotARegularFileIsRefusedAtOnce) {
    TestFiles files;
    const QString fifo = files.path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(files.path("folder")));
    for (const QString& path : {fifo, QString("/dev/zero"), files.path("folder")}) {
        for (FileKind kind : {FileKind::Main, FileKind::Hourly, FileKind::Events, FileKind::Auth}) {
            int code = -1;
            // Preset to -1 so that a call that never sets the code fails the check instead of
            // passing on it.
            FileKindProbe::open(kind, path, CodeAlphabet(), code);
            EXPECT_EQ(code, 1) << qPrintable(path);
        }
        FileKind kind = FileKind::Main;
        EXPECT_FALSE(FileKindProbe::detect(path, kind)) << qPrintable(path);
    }
}

TEST(HostileInput, LineOneHasABound) {
    TestFiles files;
    const QByteArray valid = FixtureGenerator(TestFiles::spec(FileKind::Main, 2)).bytes();
    struct Case {
        const char* what;
        QByteArray bytes;
        int code;
    } cases[] = {
        {"a megabyte without a line end", QByteArray(1 << 20, 'K'), 2},
        {"a long line 1 with its line end", QByteArray(100000, ';') + "\r\n" + valid, 2},
        {"a line 1 just past the bound", QByteArray(5000, ';') + "\r\n" + valid, 2},
        {"a short file without a line end", "K417;03", 1},
        {"the valid file", valid, 0},
    };
    for (const Case& c : cases) {
        int code = -1;
        FileKindProbe::open(FileKind::Main, files.write("f.txt", c.bytes), CodeAlphabet(), code);
        EXPECT_EQ(code, c.code) << c.what;
    }
}

TEST(HostileInput, AHugeFirstRecordReservesNothingInProportion) {
    // An hourly archive whose first record line is 300 000 bytes long, followed by 100 000
    // short lines: the length times the count would be 30 GB.
    TestFiles files;
    const QByteArray valid = FixtureGenerator(TestFiles::spec(FileKind::Hourly, 1)).bytes();
    CLSpliksumsred probe(files.write("probe.txt", valid));
    ASSERT_EQ(probe.ReadLastSet(), 0);
    // dataStart of a valid one-record file is the length of an intact heading; one 300 000-byte
    // record and 100 000 short ones follow it.
    QByteArray bytes = valid.left(int(probe.dataStart)) + QByteArray(300000, '1') + "\r\n";
    for (int i = 0; i < 100000; ++i) {
        bytes += "1\r\n";
    }
    CLSpliksumsred file(files.write("h.txt", bytes));
    ASSERT_EQ(file.ReadLastSet(), 0);
    Progress p;
    ArchiveCheck check;
    EXPECT_NO_THROW(check.run(file, p));
    SelectionSource source;
    SelectionSource::from(file, source);
    SelectionResult r;
    EXPECT_NO_THROW(r = TimeSort::run(source, files.path("sorted.txt"), p));
    // Besides not throwing, the sort must decline to write a result from such records.
    EXPECT_FALSE(r.written());
}
