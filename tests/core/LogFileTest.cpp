/*
 * Tests how headings of event log files (read by CLSplikzdarz) and authorization log files (read
 * by CLSplikczynn) are read from fixtures made by the test file generator, and how entry rows and
 * code fields become text. ReadHeading returns 0 when a heading is accepted and a fault code
 * otherwise. HeadingMessages turns a file kind and code into the message and caption shown for
 * that fault.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "archive/CLSplikczynn.h"
#include "archive/CLSplikzdarz.h"
#include "archive/HeadingMessages.h"
#include "archive/LogEntries.h"
#include "archive/LogTexts.h"

using namespace k417;
using k417::test::TestFiles;

// An events file with 3 entries has a 5-line heading, and its data starts right after the heading.
// The identification joins device name and version, address and serial number.
TEST(LogFile, ReadsBothLogHeadings) {
    TestFiles files;
    const QString events = files.write("e.txt", TestFiles::spec(FileKind::Events, 3));
    CLSplikzdarz e(events);
    ASSERT_EQ(e.ReadHeading(), 0);
    EXPECT_EQ(e.title, "Event log\r\n");
    EXPECT_EQ(e.heading.count('\n'), 5);
    EXPECT_EQ(e.dataStart, e.heading.size());
    EXPECT_TRUE(e.identified);
    EXPECT_EQ(e.identification, "K417 v2.05, address: 03, Serial No.: 1234567");
    EXPECT_EQ(LogEntries::count(events), 3);

    CLSplikczynn a(files.write("a.txt", TestFiles::spec(FileKind::Auth, 0)));
    ASSERT_EQ(a.ReadHeading(), 0);
    EXPECT_EQ(LogEntries::count(a.path), 0);
}

// Code 3 marks a file of the wrong kind. The events reader refuses main and authorization files,
// and the authorization reader refuses events files but accepts its own.
TEST(LogFile, EachKindRefusesTheOthers) {
    TestFiles files;
    const QString main = files.write("m.txt", TestFiles::spec(FileKind::Main, 2));
    const QString events = files.write("e.txt", TestFiles::spec(FileKind::Events, 2));
    const QString auth = files.write("a.txt", TestFiles::spec(FileKind::Auth, 2));
    EXPECT_EQ(CLSplikzdarz(main).ReadHeading(), 3);
    EXPECT_EQ(CLSplikzdarz(auth).ReadHeading(), 3);
    EXPECT_EQ(CLSplikczynn(events).ReadHeading(), 3);
    EXPECT_EQ(CLSplikczynn(auth).ReadHeading(), 0);
}

// Each listed fault code planted by the generator through headingFault must come back unchanged
// from the matching reader, and each must have a non-empty message.
TEST(LogFile, EveryHeadingFaultHasItsCode) {
    TestFiles files;
    for (const FileKind kind : {FileKind::Events, FileKind::Auth}) {
        for (const int code : {1, 2, 3, 4, 5, 7, 8, 9}) {
            FixtureSpec spec = TestFiles::spec(kind, 2);
            spec.headingFault = code;
            const QString path = files.write("f.txt", spec);
            const int got = kind == FileKind::Events ? CLSplikzdarz(path).ReadHeading()
                                                     : CLSplikczynn(path).ReadHeading();
            EXPECT_EQ(got, code) << "fault " << code;
            EXPECT_FALSE(HeadingMessages::message(kind, code).isEmpty());
        }
    }
    EXPECT_EQ(HeadingMessages::message(FileKind::Events, 1),
              "EMPTY or INVALID event log file.\nChoose correct event log file to open.");
    EXPECT_EQ(HeadingMessages::message(FileKind::Auth, 3),
              "UNRECOGNIZED format of authorization log file.");
    EXPECT_EQ(HeadingMessages::caption(FileKind::Auth), "AUTHORIZATION LOG FILE ERROR!!!");
}

// Lowercasing the R of "Read:" gives code 9, while changing one digit of the serial gives code 8,
// so these two parts of the heading are covered by different checks.
TEST(LogFile, CodeWordsCoverTheHeading) {
    TestFiles files;
    const QByteArray good = FixtureGenerator(TestFiles::spec(FileKind::Events, 2)).bytes();
    QByteArray line3 = good;
    line3[line3.indexOf("Read:")] = 'r';
    EXPECT_EQ(CLSplikzdarz(files.write("a", line3)).ReadHeading(), 9);
    QByteArray serial = good;
    serial.replace(";1234567;", ";1234568;");
    EXPECT_EQ(CLSplikzdarz(files.write("b", serial)).ReadHeading(), 8);
}

// The appended entry has seven fields; only six are returned, and each is trimmed at both ends
// while inner spaces stay, as in "41  Q1".
TEST(LogFile, EntriesAreTheTrimmedFieldsFromLineSix) {
    TestFiles files;
    const QString path =
        files.write("e.txt", FixtureGenerator(TestFiles::spec(FileKind::Events, 0)).bytes() +
                                 "24-05-06;07:08:09;0;41  Q1 ;Set the totaliser   Q1 ;12;ABCD\r\n");
    const auto rows = LogEntries::read(path);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (QList<QByteArray>{"24-05-06", "07:08:09", "0", "41  Q1",
                                          "Set the totaliser   Q1", "12"}));
}

// The first two characters choose a text, and the rest of the field is appended. The event and
// action tables differ: "00" has an event text but no action text, so the action is the parameter
// alone. Codes outside both tables, or not two digits, leave only the characters after the first
// two, as "99abcde" gives "abcde". A field shorter than two characters gives empty text.
TEST(LogTexts, CodeFieldBecomesText) {
    struct Case {
        QByteArray field;
        QByteArray event;
        QByteArray action;
    } cases[] = {
        {"41  Q1 ", "Set the totaliser   Q1 ", "Set the totaliser   Q1 "},
        {"00ABCDE", "Power onABCDE", "ABCDE"},
        {"05 x   ", " x   ", " x   "},  // no entry: the parameter alone
        {"50 T1  ", "Min, max and avg reset for  T1  ",
         "Min, max and avg reset for all process values  T1  "},
        {"78Q2   ", "The threshold 4 released by Q2   ", "Q2   "},
        {"81 I3  ", "Close input  I3  ", " I3  "},
        {"10     ", "     ", "A new archive file created with deleting the entire card     "},
        {"99abcde", "abcde", "abcde"},  // outside both tables
        {"6xabcde", "abcde", "abcde"},  // not two digits
        {" 1abcde", "abcde", "abcde"},
        {"4", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogTexts::eventText(c.field), c.event) << c.field.constData();
        EXPECT_EQ(LogTexts::actionText(c.field), c.action) << c.field.constData();
    }
}
