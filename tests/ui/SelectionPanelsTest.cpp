/*
 * UI tests for the selection, check and combine panels, each run on a real archive that UiFixture
 * writes into its home folder and that a Host opens in place of the main window. A test queues
 * answers on f.prompts in the order the panel will ask, clicks a button found by object name, then
 * checks the recorded prompt, labels, status bar, written files and host.replaced. Several tests
 * also run the command-line program on the same input and require byte-identical output, holding
 * the panels and the command line to one result.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include "UiFixture.h"
#include "archive/CLSplik.h"
#include "archive/FileKindProbe.h"
#include "archive/TFRMkontrola.h"
#include "selection/TFRMdatatodata.h"
#include "selection/TFRMmaksima.h"
#include "selection/TFRMminima.h"
#include "selection/TFRMoldnew.h"
#include "selection/TFRMplikpolacz.h"
#include "selection/TFRMsortczas.h"
#include "selection/TFRMsortwartosci.h"
#include "selection/TFRMsrednie.h"
#include "shell/OpenFileHost.h"
#include "shell/StatusBar.h"

using namespace k417;
using namespace k417::test;

namespace {

// The main window's part in a selection: the open file and its replacement.
struct Host : OpenFileHost {
    // Owns the open archive, which panels reach only through openFile().
    std::unique_ptr<ArchiveFile> file;
    // Every path a panel handed over as the new open file, in order. An empty list means no
    // selection replaced the open file.
    QStringList replaced;

    ArchiveFile* openFile() const override { return file.get(); }
    // Reopens with the kind of the file being replaced, so the archive kind carries over. The open
    // code is not checked here, unlike in open(), and a file must already be open.
    void replaceOpenFile(const QString& path) override {
        replaced << path;
        int code = 0;
        file = FileKindProbe::open(file->kind(), path, CodeAlphabet(), code);
    }
    void open(FileKind kind, const QString& path) {
        int code = 0;
        file = FileKindProbe::open(kind, path, CodeAlphabet(), code);
        // The test stops unless the fixture opened with code 0.
        QCOMPARE(code, 0);
    }
};

// Reads the whole file so two outputs can be compared byte for byte.
QByteArray read(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Panels' buttons and fields are located by object name throughout these tests.
void click(QWidget& w, const char* name) {
    QTest::mouseClick(w.findChild<QPushButton*>(name), Qt::LeftButton);
}

QString label(QWidget& w, const char* name) {
    return w.findChild<QLabel*>(name)->text();
}

// Starts the command-line program named by K417RP_CLI, waits up to 60 seconds and returns its exit
// code. The tests expect 0.
int cli(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(K417RP_CLI), args);
    p.waitForFinished(60000);
    return p.exitCode();
}

}  // namespace

// Each slot makes its own UiFixture and uses that fixture's prompts and home folder.
class SelectionPanelsTest : public QObject {
    Q_OBJECT

  private slots:
    // Each refusal is a message box answered OK, and its text shows which check stopped the panel:
    // no file open, averages asked of an hourly archive, then an archive with no records.
    void panelsWithoutAnArchiveSayWhy() {
        UiFixture f;
        Host host;
        TFRMsortczas sort(host);
        f.prompts.answerMessage(Prompts::Ok);
        click(sort, "Bstart");
        QCOMPARE(f.prompts.last().text, QString("There is no data file open.\nOpen file and then "
                                                "start function."));
        // The sort panel built earlier sees this new file on its next click, because the panel
        // asks the host for the open file when it runs.
        host.open(FileKind::Hourly, f.write("h.txt", UiFixture::spec(FileKind::Hourly, 3)));
        TFRMsrednie averages(host, "SRD_godz");
        f.prompts.answerMessage(Prompts::Ok);
        click(averages, "Bstart");
        QCOMPARE(f.prompts.last().text, QString("MIN/MAX/AVERAGE functions are not available\nfor "
                                                "HOURLY ARCHIVE file."));
        host.open(FileKind::Main, f.write("e.txt", UiFixture::spec(FileKind::Main, 0)));
        f.prompts.answerMessage(Prompts::Ok);
        click(sort, "Bstart");
        QCOMPARE(f.prompts.last().text, QString("Selected data file\ncontains no data records."));
        // The searching functions run on an empty archive into their own message.
        TFRMdatatodata dates(host);
        dates.findChild<QDateEdit*>("DPcp")->setDate({2024, 1, 1});
        dates.findChild<QDateEdit*>("DKcp")->setDate({2024, 2, 1});
        // The search panels ask for an output path before they find nothing, so a file answer is
        // queued ahead of the message answer.
        f.prompts.answerFile(f.home.filePath("d.txt"));
        f.prompts.answerMessage(Prompts::Ok);
        click(dates, "Bstart");
        QCOMPARE(f.prompts.last().text, QString("No records with data were found,\nwhich fulfil "
                                                "criteria\nused function."));
        TFRMsrednie daily(host, "SRD_dob");
        f.prompts.answerFile(f.home.filePath("s.txt"));
        f.prompts.answerMessage(Prompts::Ok);
        click(daily, "Bstart");
        QVERIFY(f.prompts.last().text.startsWith("No data records which"));
        QVERIFY(f.prompts.allAnswered());
        // Nothing found means no output file is left behind.
        QVERIFY(!QFile::exists(f.home.filePath("d.txt")));
    }

    void eldestAndYoungestOfAWrappedArchive() {
        UiFixture f;
        // Builds a wrapped archive: three records of a run starting an hour later, then the two
        // records of a run at the base time. The eldest record therefore sits in the middle of the
        // file.
        FixtureSpec newer = UiFixture::spec(FileKind::Main, 3);
        newer.startSeconds += 3600;
        FixtureSpec older = UiFixture::spec(FileKind::Main, 2);
        const QByteArray a = FixtureGenerator(newer).bytes();
        const QByteArray b = FixtureGenerator(older).bytes();
        // heading is the offset just past the line break before the first record line starting
        // 24-01-01. b.mid(heading) is the older run without its heading, appended after the newer
        // file.
        const int heading = static_cast<int>(a.indexOf("\r\n24-01-01") + 2);
        const QString path = f.home.filePath("w.txt");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(a + b.mid(heading));
        out.close();
        Host host;
        host.open(FileKind::Main, path);
        TFRMoldnew view(host);
        view.resize(900, 500);
        view.show();
        // GBzaw stays hidden until a search has run.
        QVERIFY(view.findChild<QGroupBox*>("GBzaw")->isHidden());
        click(view, "Bstart");
        QCOMPARE(view.findChild<QLineEdit*>("DT_P")->text(), QString("2024-01-01"));
        QCOMPARE(view.findChild<QLineEdit*>("TM_P")->text(), QString("00:00:00"));
        QCOMPARE(view.findChild<QLineEdit*>("TM_K")->text(), QString("01:02:00"));
        // lines counts the heading lines. The newer records are lines+1 to lines+3 and the older
        // ones lines+4 and lines+5, so the eldest is lines+4 and the youngest lines+3.
        const int lines = static_cast<int>(a.left(heading).count("\r\n"));
        QCOMPARE(view.findChild<QLineEdit*>("PO_P")->text(), QString::number(lines + 4));
        QCOMPARE(view.findChild<QLineEdit*>("PO_K")->text(), QString::number(lines + 3));
        // GBzaw appears for this out-of-order file; after sorting it stays hidden.
        QVERIFY(!view.findChild<QGroupBox*>("GBzaw")->isHidden());
        // The search stores the eldest time on the open file, and the date-to-date panel below
        // starts from that stored interval.
        QCOMPARE(host.file->oldestTime, QByteArray("00:00:00"));
        UiFixture::shot(&view, "panel-eldest");

        // The date-to-date panel starts from the stored interval.
        TFRMdatatodata dates(host);
        QCOMPARE(dates.findChild<QDateEdit*>("DPcp")->date(), QDate(2024, 1, 1));
        QCOMPARE(dates.findChild<QTimeEdit*>("TKcp")->time(), QTime(1, 2, 0));

        // Sorted, the same search shows no warning.
        TFRMsortczas sort(host);
        f.prompts.answerFile(f.home.filePath("sorted.txt"));
        click(sort, "Bstart");
        // Sorting replaces the open file with its output, so view's next search runs on the sorted
        // file.
        QCOMPARE(host.replaced, QStringList{f.home.filePath("sorted.txt")});
        // The panel's own text, then where the records went: now the open file.
        QCOMPARE(sort.findChild<StatusBar*>("SBfunkcje")->panelText(1),
                 QString("Sort of archive file is complete.  5 records written to ") +
                     f.home.filePath("sorted.txt") + ", now the open file.");
        click(view, "Bstart");
        QVERIFY(view.findChild<QGroupBox*>("GBzaw")->isHidden());
        // Once sorted, the eldest record is the first record line.
        QCOMPARE(view.findChild<QLineEdit*>("PO_P")->text(), QString::number(lines + 1));
    }

    void sortRefusesTheOpenFileAndCancelChangesNothing() {
        UiFixture f;
        Host host;
        const QString path = f.write("a.txt", UiFixture::spec(FileKind::Main, 3));
        host.open(FileKind::Main, path);
        const QByteArray before = read(path);
        TFRMsortczas sort(host);
        // The answered path names the open file through a /./ segment, so the refusal has to match
        // the file itself, not the literal string.
        f.prompts.answerFile(f.home.path() + "/./a.txt");
        f.prompts.answerMessage(Prompts::Ok);
        click(sort, "Bstart");
        QCOMPARE(f.prompts.last().text, QString("Data cannot be written to file:\na.txt\nbecause "
                                                "this is file, from which\ndata will be read."));
        QCOMPARE(f.prompts.last().caption, QString("FILE ERROR !!!"));
        // The refused attempt leaves the open file byte-for-byte unchanged.
        QCOMPARE(read(path), before);
        // An empty path is a cancelled save dialog: nothing is written and the open file is not
        // replaced.
        f.prompts.answerFile(QString());
        click(sort, "Bstart");
        QVERIFY(host.replaced.isEmpty());
        QVERIFY(f.prompts.allAnswered());
    }

    void dateToDatePanelStartsAtTheFilesOwnSpan() {
        UiFixture f;
        Host host;
        host.open(FileKind::Main, f.write("a.txt", UiFixture::spec(FileKind::Main, 10)));
        // oldestDate stays empty until a search fills it, so the span the panel shows here comes
        // from the file's own records.
        QVERIFY(host.file->oldestDate.isEmpty());  // no search has run
        TFRMdatatodata view(host);
        QCOMPARE(view.findChild<QDateEdit*>("DPcp")->date(), QDate(2024, 1, 1));
        QCOMPARE(view.findChild<QTimeEdit*>("TPcp")->time(), QTime(0, 0, 0));
        // Ten records a minute apart from midnight end at 00:09:00.
        QCOMPARE(view.findChild<QTimeEdit*>("TKcp")->time(), QTime(0, 9, 0));
        // EXECUTE as shown selects every record.
        f.prompts.answerFile(f.home.filePath("all.txt"));
        click(view, "Bstart");
        // LFRi holds the count of records selected, here all ten.
        QCOMPARE(view.findChild<QLabel*>("LFRi")->text(), QString("10"));
        QVERIFY(f.prompts.allAnswered());
    }

    void theCheckOfComputedRecordsSaysWhatTheyAre() {
        UiFixture f;
        const QString source = f.write("m.txt", UiFixture::spec(FileKind::Main, 600));
        const QString hourly = f.home.filePath("hourly-averages.txt");
        // Hourly averages of 600 minute records give ten computed records.
        QCOMPARE(cli({"aggregate", source, "--func", "avg", "--period", "hour", "-o", hourly}), 0);
        CLSplik computed(hourly);
        QCOMPARE(computed.ReadHeading(), 0);
        TFRMkontrola check(computed);
        click(check, "Bstart");
        // The counts stay; the hint about code letters gives way to what the records are.
        QCOMPARE(label(check, "LOKcrc"), QString("0"));
        // All ten computed records land in the LERcrc count, and none in LOKcrc.
        QCOMPARE(label(check, "LERcrc"), QString("10"));
        QVERIFY(check.findChild<QLabel*>("Lletters")->isHidden());
        QVERIFY(!check.findChild<QLabel*>("Lcomputed")->isHidden());
        // Records the device wrote, with letters not this program's: the hint.
        FixtureSpec foreign = UiFixture::spec(FileKind::Main, 5);
        // All five indexes are listed in badCrc, so every record of this device-written file fails
        // the check. The panel then shows the Lletters hint, not Lcomputed.
        foreign.badCrc = {0, 1, 2, 3, 4};
        CLSplik device(f.write("foreign.txt", foreign));
        QCOMPARE(device.ReadHeading(), 0);
        TFRMkontrola hint(device);
        click(hint, "Bstart");
        QVERIFY(!hint.findChild<QLabel*>("Lletters")->isHidden());
        QVERIFY(hint.findChild<QLabel*>("Lcomputed")->isHidden());
    }

    void dateToDateMessages() {
        UiFixture f;
        Host host;
        host.open(FileKind::Main, f.write("a.txt", UiFixture::spec(FileKind::Main, 10)));
        TFRMdatatodata view(host);
        auto* dp = view.findChild<QDateEdit*>("DPcp");
        auto* tp = view.findChild<QTimeEdit*>("TPcp");
        auto* dk = view.findChild<QDateEdit*>("DKcp");
        auto* tk = view.findChild<QTimeEdit*>("TKcp");
        // Each case is a span the panel must refuse with its own warning caption: equal ends, a
        // start time after the end time on the same day, and a start date after the end date.
        const struct {
            QDate d1;
            QTime t1;
            QDate d2;
            QTime t2;
            const char* caption;
        } cases[] = {{{2024, 1, 1}, {0, 3}, {2024, 1, 1}, {0, 3}, "TIME INTERVAL ERROR !!!"},
                     {{2024, 1, 1}, {0, 5}, {2024, 1, 1}, {0, 3}, "TIME SETTING ERROR !!!"},
                     {{2099, 1, 1}, {0, 0}, {2000, 1, 1}, {0, 3}, "DATE SETTING ERROR !!!"}};
        for (const auto& c : cases) {
            dp->setDate(c.d1);
            tp->setTime(c.t1);
            dk->setDate(c.d2);
            tk->setTime(c.t2);
            f.prompts.answerMessage(Prompts::Ok);
            click(view, "Bstart");
            QCOMPARE(f.prompts.last().caption, QString(c.caption));
            QCOMPARE(f.prompts.last().icon, Prompts::Icon::Warning);
        }
        // The span from 00:03 to 00:06 holds four of the ten records, both ends included.
        dp->setDate({2024, 1, 1});
        tp->setTime({0, 3});
        dk->setDate({2024, 1, 1});
        tk->setTime({0, 6});
        f.prompts.answerFile(f.home.filePath("d.txt"));
        click(view, "Bstart");
        QCOMPARE(label(view, "LFRi"), QString("4"));
        // The output has become the open file, and its record count matches the label.
        QCOMPARE(static_cast<CLSplik*>(host.file.get())->recordCount, 4);
    }

    void valueSelectionInputs() {
        UiFixture f;
        Host host;
        host.open(FileKind::Main, f.write("a.txt", UiFixture::spec(FileKind::Main, 20)));
        TFRMsortwartosci view(host, "MM_przedzial");
        view.resize(900, 500);
        view.show();
        QCOMPARE(label(view, "Label1"), QString("Data selection / data records with value between "
                                                "MIN and MAX for selected process value"));
        QCOMPARE(label(view, "LWo"), QString("Select archived process value:"));
        QVERIFY(view.findChild<QWidget*>("IM_przedzial"));
        auto* box = view.findChild<QCheckBox*>("CBK1");
        QCOMPARE(box->text(), QString("P1 [kPa] Pressure 1"));
        auto* min = view.findChild<QLineEdit*>("EKM1");
        auto* max = view.findChild<QLineEdit*>("EKX1");
        // The border fields stay disabled until their value's box is ticked.
        QVERIFY(!min->isEnabled());
        QCOMPARE(min->maxLength(), 7);

        f.prompts.answerMessage(Prompts::Ok);
        click(view, "Bstart");
        QCOMPARE(f.prompts.last().text, QString("Select at least one archived value data\nto "
                                                "conduct selection."));

        // The click lands near the box's left edge, where the tick indicator is.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QVERIFY(min->isEnabled() && max->isEnabled());
        // Traced through the key filter, "-x1-2a,5.+" keeps its digits, the leading minus and the
        // comma, and drops x, the second minus, a, the dot and the plus, leaving "-12,5".
        QTest::keyClicks(min, "-x1-2a,5.+");
        QCOMPARE(min->text(), QString("-12,5"));
        f.prompts.answerMessage(Prompts::Ok);
        click(view, "Bstart");
        QCOMPARE(f.prompts.last().text, QString("Wrong border values for selection\nor no values "
                                                "entered.\nCorrect proper items to execute "
                                                "function."));
        // The empty max field is the one marked yellow.
        QCOMPARE(max->palette().color(QPalette::Base), QColor(Qt::yellow));

        max->setText("-13");
        f.prompts.answerMessage(Prompts::Ok);
        click(view, "Bstart");
        QCOMPARE(f.prompts.last().text,
                 QString("Border values for selection are NOT set correctly.\nMINIMAL value have "
                         "to be smaller than MAXIMUM value.\nCorrect proper items to execute "
                         "function."));
        // With min above max, the min field is marked.
        QCOMPARE(min->palette().color(QPalette::Base), QColor(Qt::yellow));

        // A pasted "12a5" gets past the key filter, not past the border check.
        min->setText("1");
        max->setText("12a5");
        f.prompts.answerMessage(Prompts::Ok);
        click(view, "Bstart");
        QCOMPARE(max->palette().color(QPalette::Base), QColor(Qt::yellow));
        QVERIFY(f.prompts.last().text.startsWith("Wrong border values for selection"));

        // The panel and the command line write the same bytes.
        min->setText("60");
        max->setText("85,5");
        const QString panelOut = f.home.filePath("panel.txt");
        const QString source = host.file->path;
        f.prompts.answerFile(panelOut);
        click(view, "Bstart");
        // LWprz holds the number of records selected.
        QVERIFY(label(view, "LWprz").toInt() > 0);
        QCOMPARE(host.replaced, QStringList{panelOut});
        const QString cliOut = f.home.filePath("cli.txt");
        QCOMPARE(cli({"select-values", source, "--mode", "MIN_MAX", "--choice", "1", "--min", "60",
                      "--max", "85,5", "-o", cliOut}),
                 0);
        QCOMPARE(read(panelOut), read(cliOut));
        UiFixture::shot(&view, "panel-values");
    }

    void hourlyValueChoices() {
        UiFixture f;
        Host host;
        FixtureSpec spec = UiFixture::spec(FileKind::Hourly, 5);
        // With one totaliser and one channel, CBK0 is the totaliser, CBK2 the channel's average
        // and CBK4 its time.
        spec.totalisers = 1;
        spec.channels = 1;
        host.open(FileKind::Hourly, f.write("h.txt", spec));
        TFRMsortwartosci view(host, "MM_wieksze");
        QCOMPARE(label(view, "LWo"),
                 QString("Select archived totalisers or data values (min, average, max):"));
        QVERIFY(label(view, "Label1").endsWith("totalisers, min, average, max or time value"));
        QCOMPARE(view.findChild<QCheckBox*>("CBK0")->text(), QString("E1.Tot [m3] "));
        QCOMPARE(view.findChild<QCheckBox*>("CBK2")->text(),
                 QString::fromUtf8("T1 average [°C] Temperature 1"));
        QCOMPARE(view.findChild<QCheckBox*>("CBK4")->text(), QString("T1 time [s] Temperature 1"));
        // This panel gives CBK0 no EKM field, only an EKX field with room for 12 characters,
        // against 7 for a process value.
        QVERIFY(!view.findChild<QLineEdit*>("EKM0"));
        QCOMPARE(view.findChild<QLineEdit*>("EKX0")->maxLength(), 12);
    }

    void periodPanelsWriteWhatTheCommandLineWrites() {
        UiFixture f;
        Host host;
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 200);
        // At 700 seconds apart, 200 records span about 39 hours. Each minute then holds at most
        // one record, while hours, days and the month group them differently.
        spec.interval = 700;
        const QString source = f.write("a.txt", spec);
        const struct {
            const char* item;
            const char* func;
            const char* period;
            const char* title;
        } cases[] = {
            {"MIN_godz", "min", "hour", "Minimum value / minimal data value in hourly range"},
            {"MAX_doba", "max", "day", "Maximum value / maximal data value in daily range"},
            {"SRD_min", "avg", "minute", "Averaging data / averages from minutely periods"},
            {"SRD_mies", "avg", "month", "Averaging data / averages from monthly periods"},
        };
        for (const auto& c : cases) {
            // Reopened each round so every panel reads the same source rather than the previous
            // panel's output.
            host.open(FileKind::Main, source);
            std::unique_ptr<QWidget> view;
            const QString item = c.item;
            if (item.startsWith("MIN")) {
                // The item name picks the panel class and is passed on to it.
                view = std::make_unique<TFRMminima>(host, item);
            } else if (item.startsWith("MAX")) {
                view = std::make_unique<TFRMmaksima>(host, item);
            } else {
                view = std::make_unique<TFRMsrednie>(host, item);
            }
            QCOMPARE(label(*view, "Label1"), QString(c.title));
            const QString panelOut = f.home.filePath(item + "-panel.txt");
            f.prompts.answerFile(panelOut);
            click(*view, "Bstart");
            // Averaging panels report their count in LWsrd, the minimum and maximum panels in
            // LWmin.
            const char* count = item.startsWith("SRD") ? "LWsrd" : "LWmin";
            QVERIFY(label(*view, count).toInt() > 0);
            const QString cliOut = f.home.filePath(item + "-cli.txt");
            QCOMPARE(
                cli({"aggregate", source, "--func", c.func, "--period", c.period, "-o", cliOut}),
                0);
            QCOMPARE(read(panelOut), read(cliOut));
        }
        // Averages of records without data: their own message.
        FixtureSpec none = UiFixture::spec(FileKind::Main, 2);
        // Status letters C and E on the two records make them records without data, which leaves
        // averaging with nothing to write.
        none.status = {{0, 'C'}, {1, 'E'}};
        host.open(FileKind::Main, f.write("none.txt", none));
        TFRMsrednie averages(host, "SRD_doba");
        f.prompts.answerFile(f.home.filePath("avg.txt"));
        f.prompts.answerMessage(Prompts::Ok);
        click(averages, "Bstart");
        QCOMPARE(f.prompts.last().text, QString("No data records which\ncome from calculating "
                                                "averages for\nselected time intervals."));
        QCOMPARE(f.prompts.last().caption, QString("WARNING!!"));
        // No output file is created when there is nothing to write.
        QVERIFY(!QFile::exists(f.home.filePath("avg.txt")));
    }

    void combiningFiles() {
        UiFixture f;
        Host host;
        FixtureSpec basicSpec = UiFixture::spec(FileKind::Main, 5);
        host.open(FileKind::Main, f.write("basic.txt", basicSpec));
        FixtureSpec later = UiFixture::spec(FileKind::Main, 5);
        later.startSeconds += 180;  // two records overlap the basic file
        const QString attach = f.write("attach.txt", later);
        TFRMplikpolacz view(host);
        view.resize(900, 600);
        view.show();
        // Erekd1 shows the basic file's record count.
        QCOMPARE(view.findChild<QLineEdit*>("Erekd1")->text(), QString("5"));

        f.prompts.answerMessage(Prompts::Ok);
        // Combining before any file is picked only asks for one.
        click(view, "Bpolaczpliki");
        QCOMPARE(f.prompts.last().text, QString("There is no selected file to combine.\nOpen file "
                                                "to attach and then start combine function."));

        f.prompts.answerFile(attach);
        // Picking a file checks it: a compatible file turns the status bar green and fills Erekd2
        // with its record count.
        click(view, "Bwybierzplik");
        auto* status = view.findChild<StatusBar*>("SBstatus");
        QCOMPARE(status->panelText(1), QString("Selected file is OK and can be attached to basic "
                                               "data file. Press key COMBINE FILES..."));
        QCOMPARE(status->color(), QColor(0, 255, 0));
        QCOMPARE(view.findChild<QLineEdit*>("Erekd2")->text(), QString("5"));

        // Cancelling the save dialog removes the work files.
        f.prompts.answerFile(QString());
        click(view, "Bpolaczpliki");
        // Neither work file is left in the home folder after the cancel.
        QVERIFY(!QFile::exists(f.home.filePath("~temp_file_0.~tmp")));
        QVERIFY(!QFile::exists(f.home.filePath("~temp_file_1.~tmp")));
        QVERIFY(host.replaced.isEmpty());

        const QString out = f.home.filePath("combined.txt");
        f.prompts.answerFile(out);
        click(view, "Bpolaczpliki");
        // Basic records are at 0 to 240 seconds and attached ones at 180 to 420. Two overlap, so
        // three are new and the basic count goes from 5 to 8.
        QCOMPARE(host.replaced, QStringList{out});
        QCOMPARE(status->panelText(1),
                 QString("Combining archive files finished. Saved 3 new data records. File: ") +
                     out + ", now the open file.");
        QCOMPARE(view.findChild<QLineEdit*>("Erekd1")->text(), QString("8"));
        // The attach field is cleared after a successful combine.
        QVERIFY(view.findChild<QLineEdit*>("Eplik2")->text().isEmpty());
        UiFixture::shot(&view, "panel-combine");

        // An incompatible file asks first.
        FixtureSpec foreign = UiFixture::spec(FileKind::Main, 2);
        // A different format prefix makes the file incompatible, and the status turns red.
        foreign.formatPrefix = "Z";
        f.prompts.answerFile(f.write("foreign.txt", foreign));
        click(view, "Bwybierzplik");
        QCOMPARE(status->color(), QColor(Qt::red));
        // Cancel at the compatibility question stops the combine, so replaced still holds only the
        // earlier output.
        f.prompts.answerMessage(Prompts::Cancel);
        click(view, "Bpolaczpliki");
        QCOMPARE(f.prompts.last().caption, QString("Archive files are not compatible."));
        QCOMPARE(f.prompts.last().buttons, int(Prompts::Ok | Prompts::Cancel));
        QCOMPARE(host.replaced.size(), 1);
        QVERIFY(f.prompts.allAnswered());
    }
};

QTEST_MAIN(SelectionPanelsTest)
#include "SelectionPanelsTest.moc"
