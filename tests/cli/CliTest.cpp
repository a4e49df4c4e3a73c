#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "TestFiles.h"
#include "archive/CrcText.h"
#include "archive/HeadingMessages.h"

using namespace k417;
using k417::test::TestFiles;

namespace {

struct Outcome {
    int status;
    QByteArray out;
    QByteArray err;
};

Outcome run(const char* program, const QStringList& args) {
    QProcess p;
    p.start(QString::fromLocal8Bit(program), args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

Outcome cli(const QStringList& args) {
    return run(K417RP_CLI, args);
}

QJsonObject json(const QByteArray& out) {
    return QJsonDocument::fromJson(out).object();
}

}  // namespace

TEST(Cli, CrcPrintsTheCodeLetters) {
    const Outcome r = cli({"crc", "123456789"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, CrcText::fromCrc(0x4B37) + "\n");
    EXPECT_EQ(cli({"crc"}).status, 64);
    EXPECT_EQ(cli({"bogus"}).status, 64);
}

TEST(Cli, GeneratorWritesEveryKind) {
    TestFiles files;
    for (const char* kind : {"main", "hourly", "events", "auth"}) {
        const QString path = files.path(QString(kind) + ".txt");
        ASSERT_EQ(run(K417_GEN, {kind, "-o", path, "--records", "3"}).status, 0) << kind;
        const Outcome r = cli({"info", "--json", path});
        EXPECT_EQ(r.status, 0) << kind;
        EXPECT_EQ(json(r.out)["kind"].toString(), kind);
        EXPECT_EQ(json(r.out)["recordCount"].toInteger(), 3);
    }
    EXPECT_EQ(run(K417_GEN, {"events", "-o", files.path("x"), "--heading-fault", "6"}).status, 64);
    EXPECT_EQ(run(K417_GEN, {"nothing", "-o", files.path("x")}).status, 64);
}

TEST(Cli, InfoExitsWithTheHeadingCodeAndItsMessage) {
    TestFiles files;
    const struct {
        FileKind kind;
        const char* name;
    } kinds[] = {{FileKind::Main, "main"},
                 {FileKind::Hourly, "hourly"},
                 {FileKind::Events, "events"},
                 {FileKind::Auth, "auth"}};
    for (const auto& k : kinds) {
        for (int code = 1; code <= 9; ++code) {
            if (code == 6 && (k.kind == FileKind::Events || k.kind == FileKind::Auth)) {
                continue;
            }
            FixtureSpec spec = TestFiles::spec(k.kind, 2);
            spec.headingFault = code;
            const QString path = files.write("f.txt", spec);
            const Outcome r = cli({"info", "--kind", k.name, path});
            EXPECT_EQ(r.status, code) << k.name << " " << code;
            EXPECT_EQ(QString::fromUtf8(r.err), HeadingMessages::message(k.kind, code) + "\n")
                << k.name << " " << code;
            EXPECT_TRUE(r.out.isEmpty());
        }
    }
    const Outcome missing = cli({"info", files.path("missing.txt")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "EMPTY or INVALID main archive file.\nChoose correct main archive file to open.\n");
}

TEST(Cli, KindComesFromTheFileOrFromTheOption) {
    TestFiles files;
    const QString hourly = files.write("h.txt", TestFiles::spec(FileKind::Hourly, 2));
    EXPECT_EQ(cli({"info", hourly}).status, 0);
    const Outcome asMain = cli({"info", "--kind", "main", hourly});
    EXPECT_EQ(asMain.status, 3);
    EXPECT_EQ(asMain.err, "UNRECOGNIZED format of main archive file.\n");
    const QString events = files.write("e.txt", TestFiles::spec(FileKind::Events, 2));
    EXPECT_EQ(cli({"info", "--kind", "auth", events}).status, 3);
    EXPECT_EQ(cli({"info", "--kind", "weird", events}).status, 64);
}

TEST(Cli, InfoJsonCarriesTheFileObject) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 4);
    spec.channels = 2;
    const QString path = files.write("m.txt", spec);
    const QJsonObject o = json(cli({"info", "--json", path}).out);
    EXPECT_EQ(o["name"].toString(), "m.txt");
    EXPECT_EQ(o["path"].toString(), path);
    EXPECT_EQ(o["deviceAddress"].toString(), "03");
    EXPECT_EQ(o["serialNumber"].toString(), "1234567");
    EXPECT_EQ(o["title"].toString(), "Main archive\r\n");
    EXPECT_EQ(o["recordCount"].toInteger(), 4);
    EXPECT_EQ(o["identification"].toString(), "TK417 v2.05, address: 03, Serial No.: 1234567");
    for (const char* field :
         {"fileSize", "formatCode", "crc1", "heading", "dataStart", "recordLength", "deviceName"}) {
        EXPECT_TRUE(o.contains(field)) << field;
    }
    const QJsonArray channels = o["channels"].toArray();
    ASSERT_EQ(channels.size(), 2);
    EXPECT_EQ(channels[0].toObject()["unit"].toString(), QString::fromUtf8("°C"));
    EXPECT_EQ(channels[1].toObject()["bar100"].toString(), "200");

    FixtureSpec h = TestFiles::spec(FileKind::Hourly, 3);
    h.sets = 3;
    const QString hourly = files.write("h.txt", h);
    const QJsonObject last = json(cli({"info", "--json", hourly}).out);
    EXPECT_EQ(last["currentSet"].toInt(), 3);
    ASSERT_EQ(last["sets"].toArray().size(), 3);
    EXPECT_EQ(last["sets"].toArray()[0].toObject()["line"].toInt(), 1);
    EXPECT_EQ(last["totalisers"].toArray().size(), 2);
    EXPECT_EQ(last["averages"].toArray().size(), 4);
    EXPECT_EQ(last["firstTime"].toString(), "24-01-01 06:00:00");
    const QJsonObject first = json(cli({"info", "--json", "--set", "1", hourly}).out);
    EXPECT_EQ(first["currentSet"].toInt(), 1);
    EXPECT_EQ(first["lastTime"].toString(), "24-01-01 02:00:00");
    EXPECT_EQ(cli({"info", "--set", "4", hourly}).status, 64);
    EXPECT_EQ(cli({"info", "--set", "1", path}).status, 64);
}

TEST(Cli, CheckCountsSavesAndExitCodes) {
    TestFiles files;
    FixtureSpec spec = TestFiles::spec(FileKind::Main, 30);
    spec.badCrc = {1, 2};
    spec.gapAfter = {20};
    const QString path = files.write("m.txt", spec);
    const Outcome r =
        cli({"check", "--json", "--save-correct", files.path("ok.txt"), "--save-invalid",
             files.path("bad.txt"), "--save-gaps", files.path("gaps.txt"), path});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();  // no progress line off a terminal
    const QJsonObject o = json(r.out);
    EXPECT_EQ(o["correctCount"].toInteger(), 28);
    EXPECT_EQ(o["invalidCount"].toInteger(), 2);
    EXPECT_EQ(o["gapCount"].toInteger(), 1);
    EXPECT_EQ(json(cli({"info", "--json", files.path("ok.txt")}).out)["recordCount"].toInteger(),
              28);
    EXPECT_EQ(json(cli({"info", "--json", files.path("gaps.txt")}).out)["recordCount"].toInteger(),
              2);
    EXPECT_EQ(cli({"check", path}).out, "correctCount: 28\ninvalidCount: 2\ngapCount: 1\n");

    const QByteArray before = TestFiles::read(path);
    const Outcome refused = cli({"check", "--save-correct", files.path("./m.txt"), path});
    EXPECT_EQ(refused.status, 73);
    EXPECT_EQ(refused.err,
              "Data cannot be written to file:\nm.txt\nbecause this is file, from "
              "which\ndata were downloaded.\n");
    EXPECT_EQ(TestFiles::read(path), before);

    FixtureSpec corrupt = TestFiles::spec(FileKind::Hourly, 5);
    corrupt.badSequenceAt = 2;
    const Outcome stopped = cli({"check", files.write("h.txt", corrupt)});
    EXPECT_EQ(stopped.status, 65);
    EXPECT_EQ(stopped.err, "Selected data file\nh.txt\ncontains corrupted data records.\n");
    EXPECT_TRUE(stopped.out.isEmpty());

    FixtureSpec badHeading = TestFiles::spec(FileKind::Events, 5);
    badHeading.headingFault = 8;
    EXPECT_EQ(cli({"check", files.write("e.txt", badHeading)}).status, 8);
}
