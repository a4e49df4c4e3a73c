/*
 * Drives the archive windows through Qt Test against files that UiFixture writes from a
 * FixtureSpec. Each test sets record counts and faults on the spec, writes the file and opens it
 * with the matching reader (CLSplik, CLSpliksumsred, CLSplikzdarz or CLSplikczynn). It then reads
 * the heading or last set before building the info or check view on that reader. Widgets are found
 * by object name through the small helpers below, so a renamed widget breaks the lookup. Answers
 * to file and message prompts are queued on f.prompts before the click that needs them, and
 * f.prompts.last() then shows what was asked.
 */
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "UiFixture.h"
#include "archive/CLSplik.h"
#include "archive/CLSplikczynn.h"
#include "archive/CLSpliksumsred.h"
#include "archive/CLSplikzdarz.h"
#include "archive/CheckView.h"
#include "archive/TFRMkontrola.h"
#include "archive/TFRMkontrolaZD.h"
#include "archive/TFRMplikczynninfo.h"
#include "archive/TFRMplikinfo.h"
#include "archive/TFRMpliksumsredinfo.h"
#include "archive/TFRMplikzdarzinfo.h"
#include "archive/TFRMsumsredkontrola.h"
#include "shell/Progress.h"
#include "shell/StatusBar.h"

using namespace k417;
using namespace k417::test;

namespace {

// Reads the QLineEdit with this object name and falls back to the QLabel of the same name, so one
// helper serves values shown either way.
QString text(QWidget& view, const char* name) {
    if (auto* e = view.findChild<QLineEdit*>(name)) {
        return e->text();
    }
    return view.findChild<QLabel*>(name)->text();
}

// QTest delivers the click synchronously, so the slot has finished before the next check. A
// disabled button does not react to it.
void click(QWidget& view, const char* name) {
    QTest::mouseClick(view.findChild<QPushButton*>(name), Qt::LeftButton);
}

bool enabled(QWidget& view, const char* name) {
    return view.findChild<QPushButton*>(name)->isEnabled();
}

// Uses isHidden rather than isVisible, so a label counts as shown whenever it was not explicitly
// hidden, even if its window is not on screen.
bool shown(QWidget& view, const char* name) {
    return !view.findChild<QLabel*>(name)->isHidden();
}

}  // namespace

class ArchiveViewsTest : public QObject {
    Q_OBJECT

  private slots:
    void mainInformationView() {
        UiFixture f;
        // Seven records and three channels: Erekd must read 7, and the channel grid SGkan has one
        // row per channel, so 3 rows.
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 7);
        spec.channels = 3;
        CLSplik file(f.write("m.txt", spec));
        QCOMPARE(file.ReadHeading(), 0);
        TFRMplikinfo view(file);
        view.resize(900, 600);
        view.show();
        QCOMPARE(text(view, "Lopis"), QString("Main archive"));
        QCOMPARE(text(view, "Epath"), file.path);
        QCOMPARE(text(view, "Ebajt"), QString::number(file.fileSize));
        QCOMPARE(text(view, "Empi"), QString("K417 v2.05"));
        QCOMPARE(text(view, "Eadres"), QString("03"));
        QCOMPARE(text(view, "Enrser"), QString("1234567"));
        QCOMPARE(text(view, "Erekd"), QString("7"));
        auto* grid = view.findChild<QTableWidget*>("SGkan");
        QCOMPARE(grid->columnCount(), 6);
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->horizontalHeaderItem(4)->text(), QString("Bar 100%"));
        QCOMPARE(grid->columnWidth(4), 80);  // 10 pixels per character of the title
        QCOMPARE(grid->columnWidth(0), 60);
        // ...or wide enough for the longest value.
        QVERIFY(grid->columnWidth(1) >= grid->fontMetrics().horizontalAdvance("Temperature 1"));
        // Row 0's unit and row 2's name check that channel rows follow the spec's channel order;
        // the degree sign needs fromUtf8 to compare equal.
        QCOMPARE(grid->item(0, 2)->text(), QString::fromUtf8("°C"));
        QCOMPARE(grid->item(2, 1)->text(), QString("Flow 1"));
        QVERIFY(view.findChild<QLineEdit*>("Epath")->isReadOnly());
    }

    void mainCheckCountsAndSaves() {
        UiFixture f;
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 40);
        // Forty records with a bad code word at index 5 and breaks after indexes 20 and 30 give
        // the expected 39 good, 1 bad and 2 breaks.
        spec.badCrc = {5};
        spec.gapAfter = {20, 30};
        CLSplik file(f.write("m.txt", spec));
        QCOMPARE(file.ReadHeading(), 0);
        TFRMkontrola view(file);
        view.resize(1000, 700);
        view.show();
        // The three save buttons and the header label LERpa stay off until a check has run.
        for (const char* b : {"BOKScrc", "BERScrc", "NCBzap"}) {
            QVERIFY(!enabled(view, b));
        }
        QVERIFY(!shown(view, "LERpa"));
        click(view, "Bstart");
        QCOMPARE(text(view, "LOKcrc"), QString("39"));
        QCOMPARE(text(view, "LERcrc"), QString("1"));
        QCOMPARE(text(view, "NClicz"), QString("2"));
        for (const char* b : {"BOKScrc", "BERScrc", "NCBzap"}) {
            QVERIFY(enabled(view, b));
        }
        QVERIFY(shown(view, "LERpa"));
        // After the check, LERpa names the device from the file heading, with the same values the
        // info view shows in Empi, Eadres and Enrser.
        QCOMPARE(text(view, "LERpa"), QString("K417 v2.05, address: 03, Serial No.: 1234567"));
        auto* status = view.findChild<StatusBar*>("SBfunkcje");
        QCOMPARE(status->panelText(0), QString(" Operation status "));
        QCOMPARE(status->panelText(1), QString("Check for archive correctness is complete."));
        QCOMPARE(status->color(), QColor(0, 255, 0));
        auto* gauge = view.findChild<QProgressBar*>("CG1");
        // A completed check leaves the gauge at its maximum. The reader's own state agrees: the
        // encryption pass ran, and gapCount equals NClicz.
        QCOMPARE(gauge->value(), gauge->maximum());
        QVERIFY(file.encryptionChecked);
        QCOMPARE(file.gapCount, 2);
        UiFixture::shot(&view, "check-main");

        // The three saves.
        const struct {
            const char* button;
            const char* label;
            const char* fileLabel;
            qint64 records;
        } saves[] = {{"BOKScrc", "L5crc", "LOKFcrc", 39},
                     {"BERScrc", "L6crc", "LERFcrc", 1},
                     {"NCBzap", "NCFop", "NCFpl", 4}};
        // Each save writes one class of records to a new file, which is read back with CLSplik.
        // The counts are 39 good and 1 bad, plus 4 for the two breaks, since each break saves the
        // record on either side, as the places list in the next test shows.
        for (const auto& s : saves) {
            QVERIFY(!shown(view, s.label));
            // The target is named after the button, so the expected file label can be derived from
            // s.button alone.
            const QString target = f.home.filePath(QString(s.button) + ".txt");
            // The path is queued before the click because the save asks for it while handling the
            // click.
            f.prompts.answerFile(target);
            click(view, s.button);
            QCOMPARE(f.prompts.last().text, QString("Save selected data records to file"));
            QCOMPARE(f.prompts.last().filter, QString("Text files (*.txt);;All files (*.*)"));
            QVERIFY(shown(view, s.label));
            QCOMPARE(text(view, s.fileLabel), QString(s.button) + ".txt");
            CLSplik saved(target);
            QCOMPARE(saved.ReadHeading(), 0);
            QCOMPARE(saved.recordCount, s.records);
            // The status says where they went and how many.
            QCOMPARE(view.findChild<StatusBar*>("SBfunkcje")->panelText(1),
                     CheckView::savedText(target, s.records));
            QVERIFY(CheckView::savedText(target, s.records).endsWith(" saved to " + target));
        }

        // The file being checked, reached through "./", is refused.
        const QByteArray before = [&] {
            // Snapshot of the checked file taken before the refused save. It is compared byte for
            // byte afterwards to show nothing was written into it.
            QFile in(file.path);
            in.open(QIODevice::ReadOnly);
            return in.readAll();
        }();
        // This path differs from file.path as text yet names the same file, so the refusal has to
        // compare resolved paths, not strings. The queued Ok answers the error box.
        f.prompts.answerFile(f.home.path() + "/./m.txt");
        f.prompts.answerMessage(Prompts::Ok);
        click(view, "BOKScrc");
        QCOMPARE(f.prompts.last().text,
                 QString("Data cannot be written to file:\nm.txt\nbecause this is file, from "
                         "which\ndata were downloaded."));
        QCOMPARE(f.prompts.last().caption, QString("FILE ERROR !!!"));
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::Error);
        QFile in(file.path);
        in.open(QIODevice::ReadOnly);
        QCOMPARE(in.readAll(), before);

        // Cancelling the save dialog writes nothing.
        f.prompts.answerFile(QString());
        // BERScrc is enabled at this point, so it is the empty answer, not a disabled button, that
        // leaves this click without a file.
        click(view, "BERScrc");
        QVERIFY(f.prompts.allAnswered());
    }

    void theCheckListsWhereItsFaultsAre() {
        UiFixture f;
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 12);
        // Twelve records, with bad code words at indexes 2 and 5 and one break after index 7,
        // yield four places.
        spec.badCrc = {2, 5};
        spec.gapAfter = {7};
        CLSplik file(f.write("faults.txt", spec));
        QCOMPARE(file.ReadHeading(), 0);
        TFRMkontrola view(file);
        auto* places = view.findChild<QTableWidget*>("SGplaces");
        // The places grid stays hidden until the check runs.
        QVERIFY(places->isHidden());
        click(view, "Bstart");
        QVERIFY(!places->isHidden());
        QCOMPARE(places->rowCount(), 4);
        // Numbers are 1-based and six digits wide: index 2 is 000003 at 00:02:00, one minute per
        // record from midnight. Around the break the list pairs 000008 with 000010, so number 9 is
        // the one skipped.
        const struct {
            const char *number, *time, *what;
        } rows[] = {{"000003", "24-01-01 00:02:00", "code word does not match"},
                    {"000006", "24-01-01 00:05:00", "code word does not match"},
                    {"000008", "24-01-01 00:07:00", "break in record numbers"},
                    {"000010", "24-01-01 00:08:00", "break in record numbers"}};
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(places->item(r, 0)->text(), QString(rows[r].number));
            QCOMPARE(places->item(r, 1)->text(), QString(rows[r].time));
            QCOMPARE(places->item(r, 2)->text(), QString(rows[r].what));
        }
        // The summary counts the two kinds separately: the 2 invalid records, and the 2 records at
        // the single break.
        QCOMPARE(view.findChild<QLabel*>("Lplaces")->text(),
                 QString("Where: the first 2 invalid records and 2 records at breaks."));
        view.resize(900, 700);
        UiFixture::shot(&view, "check-places");
    }

    void aLastRecordCutShortIsToldInBothViews() {
        UiFixture f;
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 10);
        // Forty bytes after the tenth record do not form a record: recordCount stays 10, and
        // trailingBytes reports the 40.
        spec.partialBytes = 40;
        CLSplik cut(f.write("cut.txt", spec));
        QCOMPARE(cut.ReadHeading(), 0);
        QCOMPARE(cut.recordCount, qint64(10));
        QCOMPARE(cut.trailingBytes(), qint64(40));
        TFRMplikinfo info(cut);
        QCOMPARE(info.findChild<QLabel*>("Lpartial")->text(),
                 QString("The file ends with 40 bytes that are not a whole record."));
        TFRMkontrola check(cut);
        // For the check view it is enough that the Lpartial label exists; the info view's text is
        // checked above.
        QVERIFY(check.findChild<QLabel*>("Lpartial"));
        CLSplik whole(f.write("whole.txt", UiFixture::spec(FileKind::Main, 10)));
        QCOMPARE(whole.ReadHeading(), 0);
        TFRMplikinfo fine(whole);
        // A file without trailing bytes gets no Lpartial at all, rather than a hidden one, so
        // findChild returns null.
        QVERIFY(!fine.findChild<QLabel*>("Lpartial"));

        // An hourly archive: told while its last set is shown, not for an earlier set.
        FixtureSpec hourly = UiFixture::spec(FileKind::Hourly, 10);
        // Two sets with 30 stray bytes at the end of the file: those bytes belong to the last set,
        // which is the one ReadLastSet loads.
        hourly.sets = 2;
        hourly.partialBytes = 30;
        CLSpliksumsred sets(f.write("cut-hourly.txt", hourly));
        QCOMPARE(sets.ReadLastSet(), 0);
        QCOMPARE(sets.recordCount, qint64(10));
        QCOMPARE(sets.trailingBytes(), qint64(30));
        TFRMpliksumsredinfo hourlyInfo(sets);
        hourlyInfo.show();
        auto* partial = hourlyInfo.findChild<QLabel*>("Lpartial");
        // isVisible holds here only because hourlyInfo was shown above.
        QVERIFY(partial->isVisible());
        QCOMPARE(partial->text(),
                 QString("The file ends with 30 bytes that are not a whole record."));
        TFRMsumsredkontrola hourlyCheck(sets);
        QVERIFY(hourlyCheck.findChild<QLabel*>("Lpartial"));
        // Moving to the first set rereads it, so trailingBytes drops to 0 and the label hides: the
        // note follows the set on screen.
        hourlyInfo.LBsegmClick(0);
        QCOMPARE(sets.trailingBytes(), qint64(0));
        QVERIFY(!partial->isVisible());
    }

    void checkOfAnEmptyArchiveAndAStoppedCheck() {
        UiFixture f;
        // An archive of zero records: the check has nothing to count, so LOKcrc reads 0 and every
        // save button stays disabled.
        CLSplik empty(f.write("e.txt", UiFixture::spec(FileKind::Main, 0)));
        QCOMPARE(empty.ReadHeading(), 0);
        TFRMkontrola view(empty);
        click(view, "Bstart");
        QCOMPARE(text(view, "LOKcrc"), QString("0"));
        for (const char* b : {"BOKScrc", "BERScrc", "NCBzap"}) {
            QVERIFY(!enabled(view, b));
        }
        QVERIFY(empty.continuityChecked);
        // Nothing to check is shown as done: the gauge is full, not a busy indicator.
        auto* gauge = view.findChild<QProgressBar*>("CG1");
        // A maximum above 0 rules out the busy-indicator mode that a 0..0 range gives a
        // QProgressBar.
        QVERIFY(gauge->maximum() > 0);
        QCOMPARE(gauge->value(), gauge->maximum());

        FixtureSpec spec = UiFixture::spec(FileKind::Main, 10);
        // A sequence fault at index 6 stops the check with a warning box instead of letting it
        // count on.
        spec.badSequenceAt = 6;
        CLSplik bad(f.write("b.txt", spec));
        QCOMPARE(bad.ReadHeading(), 0);
        TFRMkontrola stopped(bad);
        f.prompts.answerMessage(Prompts::Ok);
        click(stopped, "Bstart");
        QCOMPARE(f.prompts.last().text,
                 QString("Selected data file:\nb.txt\ncontains corrupted data records."));
        QCOMPARE(f.prompts.last().caption, QString("DEMAGED MAIN ARCHIVE FILE!!!"));
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::Warning);
        auto* status = stopped.findChild<StatusBar*>("SBfunkcje");
        QCOMPARE(status->panelText(1), QString("Check stopped. File contain corrupted records."));
        QCOMPARE(status->color(), QColor(Qt::red));
        // A stopped check leaves the gauge at 0, skips the encryption pass and keeps the save
        // buttons disabled.
        QCOMPARE(stopped.findChild<QProgressBar*>("CG1")->value(), 0);
        QVERIFY(!bad.encryptionChecked);
        QVERIFY(!enabled(stopped, "BOKScrc"));
    }

    void hourlySetSwitching() {
        UiFixture f;
        FixtureSpec spec = UiFixture::spec(FileKind::Hourly, 3);
        // Three hourly sets of three records each. The bad code word at index 1 falls in the first
        // set, which matters once the check runs on that set.
        spec.sets = 3;
        spec.badCrc = {1};
        CLSpliksumsred file(f.write("h.txt", spec));
        QCOMPARE(file.ReadLastSet(), 0);
        TFRMpliksumsredinfo view(file);
        view.resize(1000, 700);
        view.show();
        auto* sets = view.findChild<QListWidget*>("LBsegm");
        QCOMPARE(sets->count(), 3);
        QCOMPARE(sets->item(0)->text(), QString("totalisers / averages 1"));
        // ReadLastSet leaves the list on its last row, index 2, and the fields describe set 3.
        QCOMPARE(sets->currentRow(), 2);
        QCOMPARE(text(view, "Lsegm"), QString("totalisers / averages 3"));
        QCOMPARE(text(view, "Erekd"), QString("3"));
        // With three hourly records per set, set n runs from hour 3(n−1) to 3(n−1)+2: set 3 spans
        // 06:00 to 08:00, and set 1 starts at 00:00.
        QCOMPARE(text(view, "EP"), QString("24-01-01 06:00:00"));
        QCOMPARE(text(view, "EK"), QString("24-01-01 08:00:00"));
        auto* grid = view.findChild<QTableWidget*>("ASG");
        // Seven rows: row 1 holds the total E2.Sum in GJ, row 2 has no items, and the values start
        // at row 3 with Temperature 1.
        QCOMPARE(grid->rowCount(), 2 + 1 + 4);
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), QString("Bar 0%"));
        QCOMPARE(grid->item(1, 0)->text(), QString("E2.Sum"));
        QCOMPARE(grid->item(1, 2)->text(), QString("GJ"));
        QCOMPARE(grid->item(1, 1)->background().color(), QColor(Qt::lightGray));
        QVERIFY(!grid->item(2, 0));  // the empty row
        QCOMPARE(grid->item(3, 1)->text(), QString("Temperature 1"));
        UiFixture::shot(&view, "info-hourly-set3");

        // LBsegmClick is called directly as the list's click handler and moves the reader to set
        // index 0.
        view.LBsegmClick(0);
        QCOMPARE(file.currentSetIndex(), 0);
        QCOMPARE(text(view, "Lsegm"), QString("totalisers / averages 1"));
        QCOMPARE(text(view, "Lwier"), QString("1"));
        QCOMPARE(text(view, "EP"), QString("24-01-01 00:00:00"));

        // The check works on the chosen set; picking the current set reads nothing.
        TFRMsumsredkontrola check(file);
        click(check, "Bstart");
        QCOMPARE(text(check, "LERcrc"), QString("1"));
        QCOMPARE(file.invalidCount, 1);
        // Picking the set already shown does not reread it, so invalidCount keeps the 1 found by
        // the check.
        view.LBsegmClick(0);
        QCOMPARE(file.invalidCount, 1);
        // Picking another set rereads it and resets the check's results: the clean second set
        // gives invalidCount 0 and encryptionChecked false.
        view.LBsegmClick(1);
        QCOMPARE(file.invalidCount, 0);
        QVERIFY(!file.encryptionChecked);
        // Lwier shows segmentLines[1], the reader's value for the second set.
        QCOMPARE(text(view, "Lwier"), QString::number(file.segmentLines[1]));

        // The arrow keys move to a set and read it: what is shown is what is checked.
        sets->setFocus();
        // From row 1, Down reaches row 2 and the reader follows, so keyboard moves read the set
        // just as clicks do.
        QTest::keyClick(sets, Qt::Key_Down);
        QCOMPARE(sets->currentRow(), 2);
        QCOMPARE(file.currentSetIndex(), 2);
        QCOMPARE(text(view, "Lsegm"), QString("totalisers / averages 3"));
        QTest::keyClick(sets, Qt::Key_Up);
        QCOMPARE(file.currentSetIndex(), 1);
    }

    void aSetThatFailsItsHeadingIsReported() {
        UiFixture f;
        // Two hourly sets are generated separately, the first with headingFault 8 and the second
        // intact, and joined by CRLF into one file.
        const QByteArray good = FixtureGenerator(UiFixture::spec(FileKind::Hourly, 2)).bytes();
        FixtureSpec badSpec = UiFixture::spec(FileKind::Hourly, 2);
        badSpec.headingFault = 8;
        const QByteArray bad = FixtureGenerator(badSpec).bytes();
        const QString path = f.home.filePath("h.txt");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bad + "\r\n" + good);
        out.close();
        CLSpliksumsred file(path);
        // ReadLastSet reads only the intact second set, so opening succeeds.
        QCOMPARE(file.ReadLastSet(), 0);
        TFRMpliksumsredinfo view(file);
        f.prompts.answerMessage(Prompts::Ok);
        // Asking for the faulty first set reports the heading's code word error. The reader, its
        // identified state and the list all stay on index 1.
        view.LBsegmClick(0);
        QCOMPARE(f.prompts.last().text, QString("INVALID CRC1 code word in heading."));
        QCOMPARE(f.prompts.last().caption, QString("HOURLY ARCHIVE FILE ERROR!!!"));
        QCOMPARE(file.currentSetIndex(), 1);
        QVERIFY(file.identified);
        QCOMPARE(view.findChild<QListWidget*>("LBsegm")->currentRow(), 1);
    }

    void logGrids() {
        UiFixture f;
        CLSplikzdarz events(f.write("e.txt", UiFixture::spec(FileKind::Events, 12)));
        QCOMPARE(events.ReadHeading(), 0);
        TFRMplikzdarzinfo ev(events);
        ev.resize(1000, 700);
        ev.show();
        auto* grid = ev.findChild<QTableWidget*>("SGZ");
        // The event grid's column titles and widths are fixed; the third title is three spaces.
        const QStringList evColumns = {"Date", "Time", "   ", "Code", "Event", "Ref no."};
        const QList<int> evWidths = {76, 74, 44, 62, 334, 78};
        QCOMPARE(grid->columnCount(), 6);
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(grid->horizontalHeaderItem(c)->text(), evColumns[c]);
            QCOMPARE(grid->columnWidth(c), evWidths[c]);
        }
        // One row per event: 12 records, the last carrying reference number 12.
        QCOMPARE(grid->rowCount(), 12);
        QCOMPARE(text(ev, "Erekd"), QString("12"));
        QCOMPARE(grid->item(0, 0)->text(), QString("24-01-01"));
        QCOMPARE(grid->item(0, 3)->text(), QString("00  T1"));
        QCOMPARE(grid->item(0, 4)->text(), QString("Power on  T1"));
        QCOMPARE(grid->item(11, 5)->text(), QString("12"));
        QCOMPARE(ev.findChild<QPushButton*>("Bprint")->text(), QString("Print events..."));
        UiFixture::shot(&ev, "info-events");

        // An authorization log with no records still builds its seven fixed-width columns, with
        // zero rows.
        CLSplikczynn auth(f.write("a.txt", UiFixture::spec(FileKind::Auth, 0)));
        QCOMPARE(auth.ReadHeading(), 0);
        TFRMplikczynninfo au(auth);
        auto* agrid = au.findChild<QTableWidget*>("SGZ");
        const QList<int> auWidths = {62, 61, 22, 56, 112, 271, 84};
        QCOMPARE(agrid->columnCount(), 7);
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(agrid->columnWidth(c), auWidths[c]);
        }
        QCOMPARE(agrid->horizontalHeaderItem(5)->text(), QString("Command"));
        QCOMPARE(agrid->rowCount(), 0);
        QCOMPARE(text(au, "Erekd"), QString("0"));
        QCOMPARE(au.findChild<QPushButton*>("Bprint")->text(),
                 QString("Print authorization log...  "));
    }

    void logCheck() {
        UiFixture f;
        FixtureSpec spec = UiFixture::spec(FileKind::Events, 9);
        // Nine events, a break after index 3 and a bad code word at index 7 give 8 good, 1 bad and
        // 1 break.
        spec.gapAfter = {3};
        spec.badCrc = {7};
        CLSplikzdarz file(f.write("e.txt", spec));
        QCOMPARE(file.ReadHeading(), 0);
        TFRMkontrolaZD view(file);
        click(view, "Bstart");
        QCOMPARE(text(view, "LOKcrc"), QString("8"));
        QCOMPARE(text(view, "LERcrc"), QString("1"));
        QCOMPARE(text(view, "NClicz"), QString("1"));
        QCOMPARE(view.findChild<StatusBar*>("SBfunkcje")->panelText(1),
                 QString("Check for events correctness is complete."));
        // The records at the break are saved, and the resulting file must open with the events
        // reader, heading included.
        f.prompts.answerFile(f.home.filePath("x.txt"));
        click(view, "NCBzap");
        CLSplikzdarz saved(f.home.filePath("x.txt"));
        QCOMPARE(saved.ReadHeading(), 0);
    }
};

QTEST_MAIN(ArchiveViewsTest)
#include "ArchiveViewsTest.moc"
