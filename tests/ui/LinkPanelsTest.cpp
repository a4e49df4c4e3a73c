/*
 * Qt Test cases that drive the device-link panels through real clicks and check what the user
 * would see. Each test makes a UiFixture, which gives it a home folder holding the config file and
 * a Prompts object. Prompts takes the answers to message boxes and file dialogs in advance through
 * answerMessage and answerFile, records each call in calls and last, and runs whileAsked while a
 * box is up. A Simulator serves archive, event and authorization files, optionally with faults,
 * and useSimulator points address 03 of ADMIN at its port. Panels are opened through TFRMrsodczyt
 * or TODCZYT_RS485 with a DeviceHost, whose menuShown list records each time the main menu is
 * hidden or shown again. Answers must be queued before the click that raises the box, and
 * allAnswered then shows that every queued answer was used.
 */
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "DeviceHost.h"
#include "Simulator.h"
#include "UiFixture.h"
#include "link/DevicePanel.h"
#include "link/RequestFailureView.h"
#include "link/TFRMrsodczyt.h"
#include "link/TODCZYT_RS485.h"
#include "link/TRS485param.h"
#include "link/TRS485plik.h"
#include "shell/IniFile.h"
#include "shell/OpenFileHost.h"
#include "shell/StatusBar.h"
#include "shell/ViewProgress.h"

using namespace k417;
using namespace k417::test;

namespace {

using Host = DeviceHost;

// Builds a new IniFile on K417-RP.cfg in the fixture's home at every call, so a test can read back
// what a panel has saved in the meantime, as the settings test does after switching functions.
IniFile cfg(const UiFixture& f) {
    return IniFile(f.home.filePath("K417-RP.cfg"));
}

// Address 03 of the user ADMIN on the simulator.
bool useSimulator(const UiFixture& f, const Simulator& sim) {
    // The section name is the user, a space and the two-digit address, the same form passed to
    // TRS485param. The result of save() is returned so that callers can QVERIFY it before any
    // panel reads the file.
    IniFile ini = cfg(f);
    ini.writeString("ADMIN 03", "USTodcz", "TCP/IP");
    ini.writeString("ADMIN 03", "TCP/IP_port", sim.port);
    return ini.save();
}

}  // namespace

// Each private slot is one test case, and each starts with its own UiFixture. Tests that need a
// device start their own Simulator and rewrite the "ADMIN 03" section first.
class LinkPanelsTest : public QObject {
    Q_OBJECT

  private slots:
    // The address list offers only the current user's sections, skips the first section in the
    // file, and always ends with the other-address entry. With the sections written below, ADMIN
    // 01 is first and is dropped, Jan 05 belongs to another user, and 03 and 07 remain, giving
    // three items with the other-address entry at index 2.
    void addressList() {
        UiFixture f;
        Host host;
        {
            // This view is built before any config is written, so its list holds only the
            // other-address item and the free address field is enabled.
            TFRMrsodczyt none(host);
            auto* box = none.findChild<QComboBox*>("CBadres");
            QCOMPARE(box->count(), 1);
            QCOMPARE(box->itemText(0), QString("OTHER ADDRESS"));
            QVERIFY(none.findChild<QLineEdit*>("EadresRS")->isEnabled());
        }
        {
            // The block scope saves the config and releases this IniFile before the second view
            // reads the file.
            IniFile ini = cfg(f);
            ini.writeString("ADMIN 01", "USTodcz", "COM");  // the first section: not offered
            ini.writeString("ADMIN 03", "USTodcz", "COM");
            ini.writeString("Jan 05", "USTodcz", "COM");
            ini.writeString("ADMIN 07", "USTodcz", "TCP/IP");
            QVERIFY(ini.save());
        }
        TFRMrsodczyt view(host);
        auto* box = view.findChild<QComboBox*>("CBadres");
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QString("03"));
        QCOMPARE(box->itemText(1), QString("07"));
        auto* other = view.findChild<QLineEdit*>("EadresRS");
        // The free address field is enabled only while the other-address item is selected. At
        // first it is disabled because item 0, "03", is current.
        QVERIFY(!other->isEnabled());
        box->setCurrentIndex(2);
        QVERIFY(other->isEnabled());
        // The field accepts digits only: of the typed "a5x", only "5" stays.
        QTest::keyClicks(other, "a5x");
        QCOMPARE(other->text(), QString("5"));
        UiFixture::shot(&view, "device-selection");
    }

    void otherAddressAndFirstUse() {
        UiFixture f;
        Host host;
        TFRMrsodczyt view(host);
        view.resize(900, 600);
        view.show();
        // The warning comes from inside the click, so its Ok answer is queued before the click.
        // With an empty address, no panel is hosted.
        f.prompts.answerMessage(Prompts::Ok);
        QTest::mouseClick(view.findChild<QPushButton*>("Bodczytarch"), Qt::LeftButton);
        QCOMPARE(f.prompts.last().text,
                 QString("Wrong device address entered\nor address field is empty."));
        QCOMPARE(f.prompts.last().caption, QString("WARNING!!"));
        QVERIFY(!view.hostPanel());

        auto* other = view.findChild<QLineEdit*>("EadresRS");
        other->setText("5");
        QTest::mouseClick(view.findChild<QPushButton*>("Bodczytarch"), Qt::LeftButton);
        // The click pads the entered address to two digits, "5" to "05". That value also names the
        // config section "ADMIN 05" that is saved later.
        QCOMPARE(other->text(), QString("05"));
        QVERIFY(view.hostPanel());
        // While a panel is hosted, the host holds the view's menu. Return clears it again, as
        // checked at the end of the first half.
        QCOMPARE(host.menu, static_cast<QWidget*>(view.menu()));
        // Not configured yet: the settings come first.
        QCOMPARE(view.hostPanel()->panelCode(), QString("param"));
        // The menu item of the panel that is showing is disabled. After switching to arch, MMarch
        // is disabled and MMparam is enabled again.
        QVERIFY(!view.menu()->findChild<QAction*>("MMparam")->isEnabled());
        auto* param = view.hostPanel()->findChild<TRS485param*>();
        QCOMPARE(param->findChild<QLabel*>("LRSadr")->text(), QString("05"));
        // With no saved section, the settings show defaults: even parity and address 127.0.0.1.
        QCOMPARE(param->findChild<QComboBox*>("CBparz")->currentText(), QString("even"));
        QCOMPARE(param->findChild<QLineEdit*>("Eip")->text(), QString("127.0.0.1"));
        // Choosing the network transport hides the serial group and shows the network group.
        param->findChild<QRadioButton*>("RBnet")->click();
        QVERIFY(param->findChild<QGroupBox*>("GBcom")->isHidden());
        QVERIFY(!param->findChild<QGroupBox*>("GBnet")->isHidden());
        UiFixture::shot(&view, "transmission-settings");
        param->findChild<QLineEdit*>("Eport")->setText("5020");

        // Another menu item closes the settings and saves them; now the function opens.
        view.menu()->findChild<QAction*>("MMarch")->trigger();
        // Both values come from a freshly built IniFile, so they prove that switching to another
        // menu item wrote the settings to disk.
        QCOMPARE(cfg(f).readString("ADMIN 05", "USTodcz", ""), QString("TCP/IP"));
        QCOMPARE(cfg(f).readString("ADMIN 05", "TCP/IP_port", ""), QString("5020"));
        QCOMPARE(view.hostPanel()->panelCode(), QString("arch"));
        QVERIFY(!view.menu()->findChild<QAction*>("MMarch")->isEnabled());
        QVERIFY(view.menu()->findChild<QAction*>("MMparam")->isEnabled());
        // Return closes the hosted panel and takes the menu off the host.
        view.Return();
        QVERIFY(!view.hostPanel());
        QVERIFY(!host.menu);

        // Another user's section of the same address is not used.
        Host jan;
        // The user name on the host decides the section: "Jan 05" has no entries, even though
        // "ADMIN 05" was just saved.
        jan.user = "Jan";
        TFRMrsodczyt janView(jan);
        janView.findChild<QLineEdit*>("EadresRS")->setText("05");
        // functionClick opens a function without the mouse. As with a click, an address without
        // settings shows the settings panel first.
        janView.functionClick("stat");
        QCOMPARE(janView.hostPanel()->panelCode(), QString("param"));
    }

    // Each empty field is refused by checkField with its own message, the caption "WARNING !!!"
    // and a yellow background. The IP and port fields filter the keys typed into them.
    void settingsFieldChecks() {
        UiFixture f;
        // Built directly from a section name and not hosted, so checkField can be called on it by
        // itself.
        TRS485param param("ADMIN 03");
        const struct {
            const char* field;
            const char* text;
            const char* message;
        } cases[] = {{"Eip", "", "IP address field is empty."},
                     {"Eport", "", "Wrong definition of port\nor field is empty."},
                     {"TMall", "", "Error additional delay time value\nor field is empty."},
                     {"Etmt", "", "Error additional delay time value\nor field is empty."}};
        // Ok is queued inside the loop because each failed check raises one warning. The same
        // delay-time message serves both TMall and Etmt.
        for (const auto& c : cases) {
            auto* e = param.findChild<QLineEdit*>(c.field);
            e->setText(c.text);
            f.prompts.answerMessage(Prompts::Ok);
            QVERIFY(!param.checkField(e));
            QCOMPARE(f.prompts.last().text, QString(c.message));
            QCOMPARE(f.prompts.last().caption, QString("WARNING !!!"));
            QCOMPARE(e->palette().color(QPalette::Base), QColor(Qt::yellow));
        }
        auto* ip = param.findChild<QLineEdit*>("Eip");
        ip->clear();
        QTest::keyClicks(ip, "192.168.a0.1");
        QCOMPARE(ip->text(), QString("192.168.0.1"));
        auto* port = param.findChild<QLineEdit*>("Eport");
        port->clear();
        // The port field keeps digits only: "50.2" becomes "502".
        QTest::keyClicks(port, "50.2");
        QCOMPARE(port->text(), QString("502"));
        auto* ports = param.findChild<QComboBox*>("CBport");
        // Checks both ends of the serial port list, COM1 and COM99.
        QVERIFY(ports->findText("COM1") >= 0);
        QVERIFY(ports->findText("COM99") >= 0);
    }

    // RequestFailureView::show writes the failure's status text into panel 1 of the status bar. It
    // raises a warning box only when box is set, using the failure's caption and text.
    void aFailedRequestShowsItsStatusAndBox() {
        UiFixture f;
        QWidget panel;
        QProgressBar gauge;
        StatusBar status("SBfunkcje", {200, 300});
        // ViewProgress joins the gauge and the status bar, and show reports through it.
        ViewProgress progress(&gauge, &status);
        RequestFailure failure;
        failure.status = RequestFailure::exchangeStatus();
        failure.box = true;
        failure.caption = "DATA TRANSMISSION ERROR !!!";
        failure.text = "No data received from device.";
        f.prompts.answerMessage(Prompts::Ok);
        RequestFailureView::show(&panel, failure, progress);
        QCOMPARE(status.panelText(1), QString("No data or received data are corrupted."));
        QCOMPARE(f.prompts.last().caption, QString("DATA TRANSMISSION ERROR !!!"));
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::Warning);
        failure.status = RequestFailure::crcStatus();
        failure.box = false;
        // Without box, only the status bar changes. The count of prompt calls staying at 1 proves
        // that no second box was raised.
        RequestFailureView::show(&panel, failure, progress);  // no box: none answered
        QCOMPARE(status.panelText(1), QString("Invalid CRC at received data."));
        QCOMPARE(f.prompts.calls.size(), 1);
    }

    // The file panel's start button stays off until BPpliki has read the file list. Each radio
    // button then shows its file's size in bytes, and the chosen file is copied byte for byte into
    // the answered path.
    void cardFilesPanelReadsAFile() {
        UiFixture f;
        const QString events = f.write("card-events.txt", UiFixture::spec(FileKind::Events, 40));
        Simulator sim({"--tcp", "0", "--events", events});
        // The simulator serves an event log of 40 entries. Its port goes into "ADMIN 03" before
        // the device reads the config.
        QVERIFY(useSimulator(f, sim));
        Host host;
        TODCZYT_RS485 device("ADMIN", "03", {}, nullptr, &host);
        // open selects the panel by its code, here "plik". device.panel() then returns it.
        device.open("plik");
        device.resize(800, 600);
        device.show();
        auto* panel = qobject_cast<TRS485plik*>(device.panel());
        QVERIFY(panel);
        auto* start = panel->findChild<QPushButton*>("BSTarch");
        QVERIFY(!start->isEnabled());
        QTest::mouseClick(panel->findChild<QPushButton*>("BPpliki"), Qt::LeftButton);
        // The size of the source file is the number every later check expects: in the radio label,
        // in ELR and at the end of the box text.
        const qint64 size = QFileInfo(events).size();
        auto* er = panel->findChild<QRadioButton*>("RBer");
        QCOMPARE(panel->findChild<StatusBar*>("SBfunkcje")->panelText(1),
                 QString("Reading information about files complited."));
        QCOMPARE(er->text(), QString("event log file (%1)").arg(size));
        QVERIFY(er->isEnabled());
        QVERIFY(!panel->findChild<QRadioButton*>("RBvr")->isEnabled());
        QCOMPARE(panel->findChild<QRadioButton*>("RBhta")->text(),
                 QString("hourly archive file (0)"));
        QVERIFY(start->isEnabled());
        // Starting with no file chosen raises the FILE NOT SELECTED warning and needs an Ok
        // answer, but no file dialog.
        f.prompts.answerMessage(Prompts::Ok);
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(f.prompts.last().caption, QString("FILE NOT SELECTED !!!"));
        QCOMPARE(panel->findChild<StatusBar*>("SBfunkcje")->panelText(1),
                 QString("NO FILE SELECTED TO OPEN"));
        er->setChecked(true);
        const QString copy = f.home.filePath("copy.txt");
        // Two answers for one click: the save dialog takes the path first, then the end box takes
        // Ok.
        f.prompts.answerFile(copy);
        f.prompts.answerMessage(Prompts::Ok);
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(f.prompts.last().text, QString("Reading selected file\nhas been finished.\n\n") +
                                            DevicePanel::writtenText(copy));
        QVERIFY(f.prompts.last().text.endsWith(QString(" (%1 bytes)").arg(size)));
        QCOMPARE(f.prompts.last().caption, QString("END OF READING FILE ..."));
        QCOMPARE(panel->findChild<QLineEdit*>("ELR")->text(), QString::number(size));
        QCOMPARE(panel->findChild<StatusBar*>("SBfunkcje")->panelText(1),
                 QString("Reading file has been completed."));
        QCOMPARE(UiFixture::read(copy), UiFixture::read(events));
        // Removed while the sizes were asked and while reading.
        QCOMPARE(host.menuShown, (QList<bool>{false, true, false, true}));
        QVERIFY(start->isEnabled());
        QVERIFY(!panel->findChild<QPushButton*>("BSParch")->isEnabled());
        QVERIFY(f.prompts.allAnswered());
        UiFixture::shot(panel, "card-files");
    }

    // Reading the archive information fills the first and last record times and moves the date and
    // time pickers to that range. Only then can a read start. The spec file's 60 records run from
    // 00:00:00 to 00:59:00, so TK moves from its start value of 23:59:59 to 00:59:00.
    void archivePanelReadsAnInterval() {
        UiFixture f;
        const QString archive = f.write("device-archive.txt", UiFixture::spec(FileKind::Main, 60));
        Simulator sim({"--tcp", "0", "--archive", archive});
        QVERIFY(useSimulator(f, sim));
        Host host;
        TODCZYT_RS485 device("ADMIN", "03", {}, nullptr, &host);
        device.resize(900, 650);
        device.show();
        device.open("arch");
        auto* panel = device.panel();
        QCOMPARE(panel->objectName(), QString("TRS485arch"));
        auto* start = panel->findChild<QPushButton*>("BSTarch");
        QVERIFY(!start->isEnabled());
        QVERIFY(!panel->findChild<QDateEdit*>("DP")->isEnabled());
        QCOMPARE(panel->findChild<QTimeEdit*>("TK")->time(), QTime(23, 59, 59));
        QTest::mouseClick(panel->findChild<QPushButton*>("BAdaty"), Qt::LeftButton);
        QCOMPARE(panel->findChild<QLineEdit*>("ERSpocz")->text(), QString("24-01-01   00:00:00"));
        QCOMPARE(panel->findChild<QLineEdit*>("ERSkonc")->text(), QString("24-01-01   00:59:00"));
        QVERIFY(start->isEnabled());
        QCOMPARE(panel->findChild<QDateEdit*>("DP")->date(), QDate(2024, 1, 1));
        QCOMPARE(panel->findChild<QTimeEdit*>("TK")->time(), QTime(0, 59, 0));
        // A begin after the end: refused before anything is asked.
        panel->findChild<QTimeEdit*>("TP")->setTime(QTime(1, 0, 0));
        f.prompts.answerMessage(Prompts::Ok);
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(f.prompts.last().caption, QString("TIME SETTING ERROR !!!"));
        QCOMPARE(panel->findChild<StatusBar*>("SBfunkcje")->panelText(1),
                 QString("READING DATA INTERVAL ERROR"));
        panel->findChild<QTimeEdit*>("TP")->setTime(QTime(0, 0, 0));
        const QString copy = f.home.filePath("read.txt");
        f.prompts.answerFile(copy);
        f.prompts.answerMessage(Prompts::Ok);
        // The end box comes while the read's state still shows: only Stop acts then.
        bool pickersEnabled = true;
        // The flag is reset, then ORed with every picker's enabled state. It stays false only if
        // all four are disabled while the end box shows.
        f.prompts.whileAsked = [&] {
            pickersEnabled = false;
            for (const char* name : {"DP", "DK"}) {
                pickersEnabled = pickersEnabled || panel->findChild<QDateEdit*>(name)->isEnabled();
            }
            for (const char* name : {"TP", "TK"}) {
                pickersEnabled = pickersEnabled || panel->findChild<QTimeEdit*>(name)->isEnabled();
            }
        };
        QTest::mouseClick(start, Qt::LeftButton);
        f.prompts.whileAsked = nullptr;
        // The pickers are off while the end box shows and on again once it closes.
        QVERIFY(!pickersEnabled);
        QVERIFY(panel->findChild<QDateEdit*>("DP")->isEnabled());  // and back afterwards
        QCOMPARE(f.prompts.last().caption, QString("END OF READING ARCHIVE ..."));
        // The end box says which it was: what was written, and its times.
        QVERIFY2(f.prompts.last().text.endsWith(
                     "\n\n60 records written, from 24-01-01 00:00:00 to 24-01-01 00:59:00.\n\n" +
                     DevicePanel::writtenText(copy)),
                 qPrintable(f.prompts.last().text));
        // ELR counts records here, 60, whereas the file panel shows bytes.
        QCOMPARE(panel->findChild<QLineEdit*>("ELR")->text(), QString("60"));
        QCOMPARE(panel->findChild<StatusBar*>("SBfunkcje")->panelText(1),
                 QString("Archive reading has been completed."));
        QCOMPARE(UiFixture::read(copy), UiFixture::read(archive));
        // Removed while the archive information was asked and while reading.
        QCOMPARE(host.menuShown, (QList<bool>{false, true, false, true}));
        QVERIFY(f.prompts.allAnswered());
        UiFixture::shot(panel, "archive-readout");
        // The next read's dialog starts where this one went.
        f.prompts.answerFile(QString());
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(f.prompts.last().kind, QString("save"));
        QCOMPARE(f.prompts.last().folder, QFileInfo(copy).absolutePath());
    }

    // A request that finds no device (the port closed): the panel's buttons and the main menu
    // come back whatever the request's end, and the link's box tells why.
    void aRequestWithNoDeviceGivesTheControlsBack() {
        UiFixture f;
        {
            Simulator gone({"--tcp", "0"});
            QVERIFY(useSimulator(f, gone));
        }
        const struct {
            const char* code;
            const char* button;  // the one that asks the device
        } panels[] = {{"arch", "BAdaty"}, {"plik", "BPpliki"}, {"stat", "Binformacje"}};
        for (const auto& p : panels) {
            Host host;
            TODCZYT_RS485 device("ADMIN", "03", {}, nullptr, &host);
            device.show();
            device.open(p.code);
            auto* panel = device.panel();
            auto* button = panel->findChild<QPushButton*>(p.button);
            // Each check carries the panel code as its message, so a failure names the panel where
            // it happened.
            QVERIFY2(button && button->isEnabled(), p.code);
            f.prompts.answerMessage(Prompts::Ok);
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(f.prompts.allAnswered(), p.code);
            QCOMPARE(f.prompts.last().caption, QString("ERROR CONNECTION WITH IP ADDRESS"));
            QVERIFY2(button->isEnabled(), p.code);
            // The last entry being true means the menu was shown again after the failed request.
            QVERIFY2(!host.menuShown.isEmpty() && host.menuShown.last(), p.code);
        }
    }

    // A device that overwrites records before they are read: the panel's end says records are
    // missing (a warning, the status in red), keeps the file, and never says "completed". The
    // gauge stays at 0 after the information, and a read's start clears the status to the
    // button face.
    void archivePanelSaysWhenRecordsAreMissing() {
        UiFixture f;
        const QString archive = f.write("device-archive.txt", UiFixture::spec(FileKind::Main, 200));
        // The archive holds 200 records. The --archiving option makes the simulator overwrite
        // records during the read, as the comment above describes.
        Simulator sim({"--tcp", "0", "--archive", archive, "--archiving", "40"});
        QVERIFY(useSimulator(f, sim));
        Host host;
        TODCZYT_RS485 device("ADMIN", "03", {}, nullptr, &host);
        device.resize(900, 650);
        device.show();
        device.open("arch");
        auto* panel = device.panel();
        auto* gauge = panel->findChild<QProgressBar*>("CGA");
        auto* status = panel->findChild<StatusBar*>("SBfunkcje");
        QTest::mouseClick(panel->findChild<QPushButton*>("BAdaty"), Qt::LeftButton);
        QCOMPARE(status->panelText(1), QString("Reading information about archive."));
        QCOMPARE(gauge->value(), 0);
        // A window from 01:00 to 02:00, within the 200 records served.
        panel->findChild<QTimeEdit*>("TP")->setTime(QTime(1, 0, 0));
        panel->findChild<QTimeEdit*>("TK")->setTime(QTime(2, 0, 0));
        // A start whose file dialog is cancelled leaves the status cleared: no text, and the
        // button face rather than the lime of the information read.
        f.prompts.answerFile(QString());
        QTest::mouseClick(panel->findChild<QPushButton*>("BSTarch"), Qt::LeftButton);
        QCOMPARE(status->panelText(1), QString());
        // The cleared color is the default palette's button color, not a fixed value.
        QCOMPARE(status->color(), QPalette().color(QPalette::Button));
        const QString copy = f.home.filePath("read.txt");
        f.prompts.answerFile(copy);
        f.prompts.answerMessage(Prompts::Ok);
        // The picture is taken while the end box is up, so it shows the red status.
        f.prompts.whileAsked = [&] { UiFixture::shot(panel, "archive-records-missing"); };
        QTest::mouseClick(panel->findChild<QPushButton*>("BSTarch"), Qt::LeftButton);
        f.prompts.whileAsked = nullptr;
        QCOMPARE(f.prompts.last().caption, QString("RECORDS MISSING !!!"));
        QCOMPARE(f.prompts.last().icon, Prompts::Icon::Warning);
        QVERIFY2(f.prompts.last().text.contains("records are missing"),
                 qPrintable(f.prompts.last().text));
        QVERIFY2(f.prompts.last().text.endsWith(DevicePanel::writtenText(copy)),
                 qPrintable(f.prompts.last().text));
        QCOMPARE(status->panelText(1), QString("Archive reading has ended with records missing."));
        QCOMPARE(status->color(), QColor(Qt::red));
        // Unlike a broken link, a read with missing records leaves its data in the chosen file
        // itself.
        QVERIFY(!UiFixture::read(copy).isEmpty());
        QVERIFY(f.prompts.allAnswered());
    }

    // The window closed while a request waits for a device that does not answer: the panel
    // stays until its read has ended (stopped at the next request), then goes; the menu
    // comes back and nothing is touched that was deleted.
    void closingTheWindowWhileARequestWaits() {
        UiFixture f;
        const QString archive = f.write("device-archive.txt", UiFixture::spec(FileKind::Main, 60));
        Simulator sim({"--tcp", "0", "--archive", archive, "--fault", "silence"});
        QVERIFY(useSimulator(f, sim));
        for (const char* code : {"arch", "stat"}) {
            Host host;
            // Made on the heap because the timer deletes it in the middle of the click.
            auto* device = new TODCZYT_RS485("ADMIN", "03", {}, nullptr, &host);
            device->show();
            device->open(code);
            // The QPointer becomes null when the panel is deleted, so the checks after deletion
            // never reach a freed widget.
            QPointer<QWidget> panel = device->panel();
            bool waited = false;
            bool stayedWhileWaiting = false;
            // The timer fires inside mouseClick, because the request waiting on a silent device
            // lets events run. waited being true right after the click proves this.
            QTimer::singleShot(300, [&] {
                waited = true;
                delete device;  // the window goes while the answer is awaited
                // Right after the window is deleted, the panel must still exist, hidden and
                // without a parent, while its request ends.
                stayedWhileWaiting = panel && !panel->isVisible() && !panel->parent();
            });
            QElapsedTimer clock;
            clock.start();
            // Each panel's request button: BAdaty on the archive panel, Binformacje on the status
            // panel.
            const char* button = QByteArray(code) == "arch" ? "BAdaty" : "Binformacje";
            auto* start = panel->findChild<QPushButton*>(button);
            QVERIFY2(start, button);
            QTest::mouseClick(start, Qt::LeftButton);
            QVERIFY2(waited, code);
            QVERIFY2(stayedWhileWaiting, code);
            // QTRY_VERIFY2 keeps processing events until the panel deletes itself, or until the
            // check times out.
            QTRY_VERIFY2(panel.isNull(), code);
            QCOMPARE(host.menuShown, (QList<bool>{false, true}));
            // Logs the time only for information. Nothing checks it.
            qInfo("%s: read ended %lld ms after it began", code, qint64(clock.elapsed()));
        }
        QVERIFY(f.prompts.allAnswered());
    }

    void aFailedArchiveReadLeavesTheEarlierFileAndKeepsWhatCame() {
        UiFixture f;
        const QString archive = f.write("device-archive.txt", UiFixture::spec(FileKind::Main, 60));
        // Three wrong check bytes in a row while the heading lines come.
        Simulator sim({"--tcp", "0", "--archive", archive, "--fault", "crc@8", "--fault", "crc@9",
                       "--fault", "crc@10"});
        QVERIFY(useSimulator(f, sim));
        Host host;
        TODCZYT_RS485 device("ADMIN", "03", {}, nullptr, &host);
        device.show();
        device.open("arch");
        auto* panel = device.panel();
        QTest::mouseClick(panel->findChild<QPushButton*>("BAdaty"), Qt::LeftButton);
        const QString copy = f.home.filePath("read.txt");
        // A file already at the target path is used to prove that a failed read leaves it as it
        // was.
        QFile earlier(copy);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier read\r\n");
        earlier.close();
        f.prompts.answerFile(copy);
        f.prompts.answerMessage(Prompts::Ok);
        QTest::mouseClick(panel->findChild<QPushButton*>("BSTarch"), Qt::LeftButton);
        QVERIFY(
            f.prompts.last().text.endsWith("What was read is kept in file:\n" + copy + ".part"));
        QCOMPARE(UiFixture::read(copy), QByteArray("an earlier read\r\n"));
        const QByteArray part = UiFixture::read(copy + ".part");
        QVERIFY(!part.isEmpty());
        // The .part file holds what arrived before the failure, in order, so it is a prefix of the
        // served archive.
        QVERIFY(UiFixture::read(archive).startsWith(part));
        QVERIFY(f.prompts.allAnswered());
    }

    void statusPanelFillsItsFields() {
        UiFixture f;
        // The simulator has no card, which E41 later shows as "No card".
        Simulator sim({"--tcp", "0", "--card", "none", "--fault", "busy19@3"});
        QVERIFY(useSimulator(f, sim));
        Host host;
        TODCZYT_RS485 device("ADMIN", "03", {}, nullptr, &host);
        device.resize(900, 600);
        device.show();
        device.open("stat");
        auto* panel = device.panel();
        QCOMPARE(panel->objectName(), QString("TRS485archstat"));
        // The third answer (H_PREDICT) is busy: the question, answered "Yes". While it is
        // asked, the fields already read show, and the status and fields are not greyed.
        f.prompts.answerMessage(Prompts::Yes);
        QString seenState;
        QString seenYoungest;
        bool statusEnabled = false;
        // Both flags start with the values the checks reject, so a box that never appears makes
        // the test fail.
        bool buttonEnabled = true;
        f.prompts.whileAsked = [&] {
            seenState = panel->findChild<QLineEdit*>("E11")->text();
            seenYoungest = panel->findChild<QLineEdit*>("E24")->text();
            statusEnabled = panel->findChild<StatusBar*>("SBfunkcje")->isEnabled() &&
                            panel->findChild<QLineEdit*>("E11")->isEnabled();
            buttonEnabled = panel->findChild<QPushButton*>("Binformacje")->isEnabled();
            UiFixture::shot(panel, "status-while-asked");
        };
        QTest::mouseClick(panel->findChild<QPushButton*>("Binformacje"), Qt::LeftButton);
        f.prompts.whileAsked = nullptr;
        QCOMPARE(seenState, QString("SAVING"));
        QVERIFY(!seenYoungest.isEmpty());
        QVERIFY(statusEnabled);
        QVERIFY(!buttonEnabled);
        QCOMPARE(f.prompts.last().caption, QString("State or Error code !!!"));
        // The busy-state question offers both Yes and No, and the queued Yes lets the reading go
        // on.
        QCOMPARE(f.prompts.last().buttons, int(Prompts::Yes | Prompts::No));
        QCOMPARE(panel->findChild<QLineEdit*>("E11")->text(), QString("SAVING"));
        // E31 stays empty when there is no card, while E41 says so in words.
        QCOMPARE(panel->findChild<QLineEdit*>("E31")->text(), QString());
        QCOMPARE(panel->findChild<QLineEdit*>("E41")->text(), QString("No card"));
        QCOMPARE(panel->findChild<StatusBar*>("SBfunkcje")->panelText(1),
                 QString("Information about archive and MMC/SD card have been read."));
        // Only the one information request hid the menu, giving a single false/true pair.
        QCOMPARE(host.menuShown, (QList<bool>{false, true}));
        QVERIFY(f.prompts.allAnswered());
        UiFixture::shot(panel, "status");
    }

    // Both log panels use the same button names, BSTrjzd to start and BSPrjzd to stop. ELR counts
    // entries rather than bytes.
    void logPanelsReadTheRegisters() {
        UiFixture f;
        const QString events = f.write("reg-events.txt", UiFixture::spec(FileKind::Events, 12));
        const QString auth = f.write("reg-auth.txt", UiFixture::spec(FileKind::Auth, 9));
        Simulator sim({"--tcp", "0", "--events", events, "--auth", auth});
        QVERIFY(useSimulator(f, sim));
        Host host;
        TODCZYT_RS485 device("ADMIN", "03", {}, nullptr, &host);
        device.resize(800, 600);
        device.show();
        const struct {
            const char* code;
            const char* panel;
            QString source;
            int entries;
            const char* end;
        } cases[] = {{"zdrz", "TRS485rejzdrz", events, 12,
                      "Reading of events log completed.\nEvents log have been written to file."},
                     {"czat", "TRS485rejcznaut", auth, 9,
                      "Reading of authorization log completed.\nAutorization log have been "
                      "written to file."}};
        for (const auto& c : cases) {
            // Opening another code on the same device replaces the panel. Each read adds its own
            // false/true pair to menuShown.
            device.open(c.code);
            QCOMPARE(device.panel()->objectName(), QString(c.panel));
            auto* start = device.panel()->findChild<QPushButton*>("BSTrjzd");
            QVERIFY(!device.panel()->findChild<QPushButton*>("BSPrjzd")->isEnabled());
            const QString copy = f.home.filePath(QString(c.code) + ".txt");
            f.prompts.answerFile(copy);
            f.prompts.answerMessage(Prompts::Ok);
            QTest::mouseClick(start, Qt::LeftButton);
            // The byte count is taken from the finished copy, and the box ends with the same
            // count.
            QCOMPARE(f.prompts.last().text, QString(c.end) + "\n\nWritten to file:\n" + copy +
                                                " (" + QString::number(QFileInfo(copy).size()) +
                                                " bytes)");
            QCOMPARE(f.prompts.last().caption, QString("END OF READING..."));
            QCOMPARE(device.panel()->findChild<QLineEdit*>("ELR")->text(),
                     QString::number(c.entries));
            QCOMPARE(UiFixture::read(copy), UiFixture::read(c.source));
            QVERIFY(start->isEnabled());
            UiFixture::shot(device.panel(), c.panel);
        }
        QCOMPARE(host.menuShown, (QList<bool>{false, true, false, true}));
        QVERIFY(f.prompts.allAnswered());
    }

    // The three reads into a file end alike: a file that cannot be begun is said once the
    // controls are back and creates nothing; a link lost part way leaves the earlier file and
    // keeps what came beside it.
    void everyReadPanelEndsAlike() {
        UiFixture f;
        const QString archive = f.write("device-archive.txt", UiFixture::spec(FileKind::Main, 600));
        const QString events = f.write("device-events.txt", UiFixture::spec(FileKind::Events, 400));
        const struct {
            const char* code;
            const char* prepare;  // the button that asks the device first, or none
            const char* start;
        } panels[] = {{"arch", "BAdaty", "BSTarch"},
                      {"zdrz", nullptr, "BSTrjzd"},
                      {"plik", "BPpliki", "BSTarch"}};
        for (const auto& p : panels) {
            // Each panel runs under three modes, with a fresh simulator and device for each, which
            // makes nine runs in all.
            for (const int mode : {0, 1, 2}) {
                // 0: no folder for the file; 1: the link lost while reading; 2: no device
                // answers when the read starts (the link cannot be made).
                const bool lost = mode == 1;
                // A fresh device for each: its faults count its answers.
                auto sim = std::make_unique<Simulator>(
                    QStringList{"--tcp", "0", "--archive", archive, "--events", events} +
                    (lost ? QStringList{"--fault", "hangup@9"} : QStringList()));
                QVERIFY(useSimulator(f, *sim));
                Host host;
                TODCZYT_RS485 device("ADMIN", "03", {}, nullptr, &host);
                device.show();
                device.open(p.code);
                auto* panel = device.panel();
                if (p.prepare) {
                    QTest::mouseClick(panel->findChild<QPushButton*>(p.prepare), Qt::LeftButton);
                }
                // Only the file panel has RBer. On the other panels findChild returns null and
                // nothing is selected.
                if (auto* er = panel->findChild<QRadioButton*>("RBer")) {
                    er->setChecked(true);
                }
                const QString what = QString(p.code) + (mode == 2 ? ", no device"
                                                        : lost    ? ", link lost"
                                                                  : ", no folder");
                const QString copy =
                    mode == 0 ? f.home.filePath("gone/read.txt") : f.home.filePath("read.txt");
                if (mode == 2) {
                    // The simulator is destroyed after the preparing request has succeeded, so
                    // only the read's own connection fails.
                    sim.reset();
                }
                if (lost) {
                    // QFile closes and flushes when this block ends, so the earlier content is on
                    // disk before the click.
                    QFile earlier(copy);
                    QVERIFY(earlier.open(QIODevice::WriteOnly));
                    earlier.write("an earlier read\r\n");
                }
                // Removes a .part file left by an earlier run, so the checks see only what this
                // run wrote.
                QFile::remove(copy + ".part");
                // The list's length before the click, used to prove that the click added a new
                // entry.
                const int before = host.menuShown.size();
                bool menuBackWhenTold = false;
                // Records whether the menu had already come back when the end box was raised.
                f.prompts.whileAsked = [&] { menuBackWhenTold = host.menuShown.last(); };
                f.prompts.answerFile(copy);
                f.prompts.answerMessage(Prompts::Ok);
                auto* start = panel->findChild<QPushButton*>(p.start);
                QTest::mouseClick(start, Qt::LeftButton);
                f.prompts.whileAsked = nullptr;
                QVERIFY2(f.prompts.allAnswered(), qPrintable(what));
                QVERIFY2(host.menuShown.size() > before && host.menuShown.last(), qPrintable(what));
                QVERIFY2(start->isEnabled(), qPrintable(what));
                // Whatever the end, the controls come back: only Stop is held off.
                QVERIFY2(!panel
                              ->findChild<QPushButton*>(p.start == QString("BSTrjzd") ? "BSPrjzd"
                                                                                      : "BSParch")
                              ->isEnabled(),
                         qPrintable(what));
                if (mode == 2) {
                    QVERIFY2(menuBackWhenTold, qPrintable(what));
                    QVERIFY2(
                        f.prompts.last().caption == QString("ERROR CONNECTION WITH IP ADDRESS"),
                        qPrintable(what + ": " + f.prompts.last().caption));
                    // A read that cannot connect leaves no partial file behind.
                    QVERIFY2(!QFileInfo::exists(copy + ".part"), qPrintable(what));
                } else if (lost) {
                    // Told while the read's state still shows, then the controls return.
                    QVERIFY2(!menuBackWhenTold, qPrintable(what));
                    QVERIFY2(f.prompts.last().text.endsWith("What was read is kept in file:\n" +
                                                            copy + ".part"),
                             qPrintable(what + ": " + f.prompts.last().text));
                    QCOMPARE(UiFixture::read(copy), QByteArray("an earlier read\r\n"));
                    QVERIFY2(!UiFixture::read(copy + ".part").isEmpty(), qPrintable(what));
                } else {
                    QVERIFY2(menuBackWhenTold, qPrintable(what));
                    QCOMPARE(f.prompts.last().caption, QString("FILE ERROR !!!"));
                    QVERIFY2(f.prompts.last().text.contains(QFileInfo(copy).fileName()),
                             qPrintable(what + ": " + f.prompts.last().text));
                    // absolutePath of the copy is the "gone" folder, which must still be missing
                    // after the failed read.
                    QVERIFY2(!QFileInfo::exists(QFileInfo(copy).absolutePath()), qPrintable(what));
                }
            }
        }
    }

    // A field's exit check runs only when focus moves to another control inside the same settings
    // panel. Popup focus changes and moves outside the panel raise no message.
    void exitChecksRunOnlyWhenTheFocusStaysInThePanel() {
        UiFixture f;
        QWidget window;
        auto* param = new TRS485param("ADMIN 03", &window);
        auto* outside = new QLineEdit(&window);  // a control of another panel
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(param);
        layout->addWidget(outside);
        window.show();
        // The window must be active for setFocus to produce the focus events that the panel reacts
        // to.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        param->findChild<QRadioButton*>("RBnet")->click();
        auto* port = param->findChild<QLineEdit*>("Eport");
        port->clear();
        port->setFocus();
        // Focus taken by a menu or another window: no check, no message.
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(port, &popup);
        // Moving to a control outside the panel raises no warning either, so the count stays at 0.
        outside->setFocus();
        QCOMPARE(f.prompts.calls.size(), 0);
        // Moving inside the panel: checked, once.
        port->setFocus();
        f.prompts.answerMessage(Prompts::Ok);
        // Moving to Etmt inside the panel runs the port check once. The queued Ok answers its
        // warning.
        param->findChild<QLineEdit*>("Etmt")->setFocus();
        QCOMPARE(f.prompts.calls.size(), 1);
        QCOMPARE(f.prompts.last().text, QString("Wrong definition of port\nor field is empty."));
        // After the warning, focus goes back to the field that failed.
        QVERIFY(port->hasFocus());
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot in order. Because the Q_OBJECT
// class is declared in this .cpp file, the moc output must be included.
QTEST_MAIN(LinkPanelsTest)
#include "LinkPanelsTest.moc"
