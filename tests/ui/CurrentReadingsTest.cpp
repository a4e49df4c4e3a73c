// "Read current values...": the window against the simulator, its tables and colours, the
// running graph, the visualization pages and their layouts.
#include <qcustomplot.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "DeviceHost.h"
#include "Simulator.h"
#include "UiFixture.h"
#include "link/TODCZYT_RS485.h"
#include "readings/CurrentReadings.h"
#include "readings/ReadingGraph.h"
#include "readings/SlidingRange.h"
#include "readings/TFustwiz.h"
#include "readings/TRS485biez.h"
#include "readings/ValueBox.h"
#include "readings/VisualPages.h"
#include "shell/IniFile.h"
#include "shell/StatusBar.h"

using namespace k417;
using namespace k417::test;

namespace {

// Every test uses the same configuration file in the fixture home, so a fresh IniFile sees what
// the panel has saved.
IniFile cfg(const UiFixture& f) {
    return IniFile(f.home.filePath("K417-RP.cfg"));
}

// Points one user section at the simulator over TCP/IP. qFatal is used because a QVERIFY here
// would only return from this helper and let the test run on with a broken link.
void linkTo(const UiFixture& f, const Simulator& sim, const QString& section = "ADMIN 03") {
    IniFile ini = cfg(f);
    ini.writeString(section, "USTodcz", "TCP/IP");
    ini.writeString(section, "TCP/IP_port", sim.port);
    if (!ini.save()) {
        qFatal("cannot write the configuration");
    }
}

// Returns an empty string for a cell without an item, so absent cells can be compared like filled
// ones.
QString cell(QTableWidget* t, int row, int column) {
    QTableWidgetItem* item = t->item(row, column);
    return item ? item->text() : QString();
}

QColor background(QTableWidget* t, int row, int column) {
    return t->item(row, column)->background().color();
}

// Three value captions in groups A and B plus one totaliser, with fields separated by semicolons.
// Their order fixes the order of the values that tick passes.
ReadingTables sampleTables() {
    ReadingTables t;
    t.addValueCaptions({"A1 Flow;01;m3/h;0;QA01;QA01", "A2 Pressure;02;bar;0;PA02;PA02",
                        "B1 Level;03;%;0;LB01;LB01"});
    t.addTotaliserCaptions({"A1Tot1: Flow;m3;T01"});
    return t;
}

// Builds one reading: both lists share the six leading fields. Then a1, a2 and b1 follow in
// caption order, and the single total is always 1000.
ReadingTables::Values tick(ReadingTables& t, const QByteArray& time, const QByteArray& a1,
                           const QByteArray& a2, const QByteArray& b1) {
    ReadingTables::Values v;
    t.fill({"K417 v1.00 03", "0", "24-05-06", time, "W", "D", a1, a2, b1},
           {"K417 v1.00 03", "0", "24-05-06", time, "W", "D", "1000"}, v);
    return v;
}

// A picture of our own for a group.
QString picture(const UiFixture& f, const QString& name) {
    // A plain 300×200 image saved in the fixture home, so the layout tests have a picture file on
    // disk.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(200, 220, 240));
    const QString path = f.home.filePath(name);
    image.save(path);
    return path;
}

}  // namespace

class CurrentReadingsTest : public QObject {
    Q_OBJECT

  private slots:
    void readsFromTheSimulator() {
        UiFixture f;
        Simulator sim({"--tcp", "0"});
        // linkTo writes the simulator's port into the ADMIN 03 section, which this device window
        // opens with.
        linkTo(f, sim);
        DeviceHost host;
        TODCZYT_RS485 device("ADMIN", "03", {}, nullptr, &host);
        device.resize(1000, 700);
        device.show();
        // open("biez") puts the current readings panel, with object name BIEZACY, into the device
        // window.
        device.open("biez");
        auto* panel = qobject_cast<TRS485biez*>(device.panel());
        QVERIFY(panel);
        QCOMPARE(panel->objectName(), QString("BIEZACY"));
        auto* ET = panel->findChild<QLineEdit*>("ET");
        QCOMPARE(ET->text(), QString("5"));
        QVERIFY(!panel->findChild<QPushButton*>("Bstop")->isEnabled());
        // The tables and the graph are there before the first answer.
        QVERIFY(panel->findChild<QTableWidget*>("SGA"));
        QVERIFY(panel->findChild<QCustomPlot*>("WKR"));
        // A negative period is turned into 1 when reading starts, and the field stays locked until
        // STOP.
        ET->setText("-1");
        QTest::mouseClick(panel->findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        QCOMPARE(ET->text(), QString("1"));
        QVERIFY(!ET->isEnabled());
        QVERIFY(panel->reading());
        // Waits until LOK counts at least two readings, so each graph line has two points by then.
        QTRY_VERIFY_WITH_TIMEOUT(panel->findChild<QLabel*>("LOK")->text().toInt() >= 2, 10000);
        auto* SGA = panel->findChild<QTableWidget*>("SGA");
        QCOMPARE(SGA->rowCount(), 4);  // the heading row and three values
        QCOMPARE(cell(SGA, 1, 0), QString("A1 Flow"));
        QCOMPARE(cell(SGA, 1, 2), QString("m3/h"));
        QCOMPARE(cell(SGA, 1, 3), QString("Tot.1"));
        QCOMPARE(cell(SGA, 1, 12), QString("Tot.L"));
        QVERIFY(!cell(SGA, 1, 1).isEmpty());
        QVERIFY(!cell(SGA, 1, 4).isEmpty());
        QCOMPARE(panel->findChild<QLineEdit*>("Ep1")->text(), QString("K417 v1.00 03"));
        QCOMPARE(panel->findChild<QLineEdit*>("Ep5")->text(), QString("W - winter Time"));
        QCOMPARE(panel->findChild<StatusBar*>("SBfunkcje")->panelText(1),
                 QString("Data have been read from device (periodical reading)."));
        // Nine graph lines are built from the captions, and the legend's CB_ and PN_ widgets are
        // named by index.
        QCOMPARE(panel->graph()->lines(), 9);
        QVERIFY(panel->graph()->points(0, 1) >= 2);
        QVERIFY(panel->findChild<QCheckBox*>("CB_0_1"));
        QVERIFY(panel->findChild<QFrame*>("PN_5_1"));
        // The exchange files: the header, then the latest snapshot.
        const QByteArray dane = UiFixture::read(f.home.filePath("dane.dat"));
        QVERIFY(dane.startsWith("A1 Flow;01;m3/h;0;QA01;QA01\r\nA2 Pressure;"));
        QVERIFY(dane.contains("\r\nK417 v1.00 03\r\n0\r\n"));
        QVERIFY(
            UiFixture::read(f.home.filePath("sumatory.dat")).startsWith("A1Tot1: Flow;m3;T01\r\n"));
        // menuShown logs each change to the host menu: hidden when reading starts and shown again
        // after STOP, giving false then true.
        QCOMPARE(host.menuShown, QList<bool>{false});
        UiFixture::shot(panel, "readings-data");
        auto* tabs = panel->findChild<QTabWidget*>("PC1");
        tabs->setCurrentIndex(1);
        QTest::qWait(50);
        UiFixture::shot(panel, "readings-graph");
        tabs->setCurrentIndex(0);
        QTest::mouseClick(panel->findChild<QPushButton*>("Bstop"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!panel->reading(), 5000);
        // STOP replaces the contents of both exchange files with the bare word STOP.
        QCOMPARE(UiFixture::read(f.home.filePath("dane.dat")), QByteArray("STOP"));
        QCOMPARE(UiFixture::read(f.home.filePath("sumatory.dat")), QByteArray("STOP"));
        QCOMPARE(host.menuShown, (QList<bool>{false, true}));
        QVERIFY(ET->isEnabled());
        QCOMPARE(panel->findChild<StatusBar*>("SBfunkcje")->panelText(1), QString());
        // The points stay after STOP.
        QVERIFY(panel->graph()->points(0, 1) >= 2);
        QVERIFY(f.prompts.allAnswered());
    }

    void theDemoPlant() {
        UiFixture f;
        QProcess demo;
        // The demo program, run with the fixture home and address 03, must exit with 0 within 30
        // seconds before the panel is built.
        demo.start(QStringLiteral(K417_DEMO), {f.home.path(), "03"});
        QVERIFY(demo.waitForFinished(30000));
        QCOMPARE(demo.exitCode(), 0);
        Simulator sim({"--tcp", "0"});
        linkTo(f, sim);
        DeviceHost host;
        TRS485biez panel("ADMIN 03", "ADMIN", &host);
        panel.resize(1000, 640);
        panel.show();
        // Tab 2 holds the visualization pages PGwiz.
        panel.findChild<QTabWidget*>("PC1")->setCurrentIndex(2);
        auto* pages = panel.findChild<QTabWidget*>("PGwiz");
        QVERIFY(!pages->isHidden());
        panel.BstartClick();
        // One reading is enough: every box named EDwz plus an element id must then hold text.
        QTRY_VERIFY_WITH_TIMEOUT(panel.findChild<QLabel*>("LOK")->text() == "1", 10000);
        // Every element of the plant has its box, filled with its value.
        for (const char* id : {"QA01", "T01", "EY01", "T08"}) {
            auto* edit = panel.findChild<QLineEdit*>(QStringLiteral("EDwz") + id);
            QVERIFY2(edit && !edit->text().isEmpty(), id);
        }
        UiFixture::shot(&panel, "readings-demo-plant");
        panel.BstopClick();
        QTRY_VERIFY(!panel.reading());
    }

    void theSlidingRangeMatchesAFullScan() {
        // Values come and go as the graph keeps its last points; duplicates included.
        SlidingRange range;
        // A linear congruential sequence from seed 7 gives 2000 values in 0..19, so duplicates are
        // common. Each popped value is the oldest one, passed back by value.
        QList<double> window;
        quint32 seed = 7;
        for (int i = 0; i < 2000; ++i) {
            seed = seed * 1103515245u + 12345u;
            const double v = double((seed >> 16) % 20);
            window << v;
            range.push(v);
            // Once the window holds 38 values the oldest is removed, so it keeps 37. After every
            // step, low and high must equal a plain min and max scan.
            if (window.size() > 37) {
                range.pop(window.takeFirst());
            }
            QCOMPARE(range.low(), *std::min_element(window.begin(), window.end()));
            QCOMPARE(range.high(), *std::max_element(window.begin(), window.end()));
        }
    }

    void periodErrors() {
        UiFixture f;
        DeviceHost host;
        TRS485biez panel("ADMIN 03", "ADMIN", &host);
        auto* ET = panel.findChild<QLineEdit*>("ET");
        // A period of 0 is a value error, while an empty or non-numeric period is a format error.
        // Each leaves the field yellow and starts no reading.
        const struct {
            const char* text;
            const char* caption;
        } cases[] = {{"0", "TIME VALUE ERROR !!!"},
                     {"", "TIME FORMAT ERROR !!!"},
                     {"ab", "TIME FORMAT ERROR !!!"}};
        for (const auto& c : cases) {
            ET->setText(c.text);
            f.prompts.answerMessage(Prompts::Ok);
            panel.BstartClick();
            QCOMPARE(f.prompts.last().caption, QString(c.caption));
            QCOMPARE(ET->palette().color(QPalette::Base), QColor(Qt::yellow));
            QVERIFY(!panel.reading());
        }
        // No reading started, so the host menu never changed.
        QVERIFY(host.menuShown.isEmpty());
        QVERIFY(f.prompts.allAnswered());
    }

    void valuesColourTheTablesAndTheGraph() {
        UiFixture f;
        {
            IniFile ini = cfg(f);
            // BOKwykres fields, as the later tests show: point count, automatic Y flag, Y min, Y
            // max. Here 3 points are kept.
            ini.writeString("ADMIN 03", "BOKwykres", "3;1;0,0;100,0");
            QVERIFY(ini.save());
        }
        DeviceHost host;
        TRS485biez panel("ADMIN 03", "ADMIN", &host);
        QCOMPARE(panel.graph()->settings().points, 3);
        ReadingTables t = sampleTables();
        panel.showCaptions(t);
        panel.graph()->buildLegend(t);
        // A1 reads 12a5, A2 reads ** and B1 reads --.
        panel.showTick(t, tick(t, "12:00:00", "12a5", "**", "--"));
        auto* SGA = panel.findChild<QTableWidget*>("SGA");
        auto* SGB = panel.findChild<QTableWidget*>("SGB");
        QCOMPARE(cell(SGA, 1, 1), QString("12a5"));
        // 12a5 is shown as text on yellow, the ** row keeps the Button colour, and the -- value in
        // table SGB is yellow too.
        QCOMPARE(background(SGA, 1, 1), QColor(Qt::yellow));
        QCOMPARE(background(SGA, 2, 1), panel.palette().color(QPalette::Button));
        QCOMPARE(background(SGB, 1, 1), QColor(Qt::yellow));
        QVERIFY(SGA->item(1, 0)->font().bold());
        QVERIFY(SGA->item(0, 5)->font().bold());  // the heading row
        // Column 4 shows the reading's total, the 1000 that tick always passes.
        QCOMPARE(cell(SGA, 1, 4), QString("1000"));
        // "12a5" is drawn as 12,5; "**" and "--" are not drawn.
        ReadingGraph* g = panel.graph();
        // points takes a group index and a row: A1 has one point, while A2 and B1 have none.
        QCOMPARE(g->points(0, 1), 1);
        QCOMPARE(g->points(0, 2), 0);
        QCOMPARE(g->points(1, 1), 0);
        auto* line = g->chart()->graph(0);
        QCOMPARE(line->data()->constBegin()->value, 12.5);
        auto* a1 = panel.findChild<QCheckBox*>("CB_0_1");
        auto* a2 = panel.findChild<QCheckBox*>("CB_0_2");
        QCOMPARE(a1->palette().color(QPalette::Window), QColor(Qt::yellow));
        // The A1 legend box takes the yellow of its warning value, and A2's text is drawn in the
        // grey given here.
        QCOMPARE(a2->palette().color(QPalette::WindowText), QColor(0xB1, 0xB1, 0xB1));
        // Three points kept: the fourth tick drops the first.
        panel.showTick(t, tick(t, "12:00:05", "1,0", "1", "1"));
        panel.showTick(t, tick(t, "12:00:10", "2,0", "2", "2"));
        panel.showTick(t, tick(t, "12:00:15", "3,0", "3", "3"));
        // With 3 points kept, the ticks at 12:00:05, :10 and :15 push out the 12:00:00 point, so
        // A1 now starts at 1.0 instead of 12.5.
        QCOMPARE(g->points(0, 1), 3);
        QCOMPARE(line->data()->constBegin()->value, 1.0);
        // Unchecking removes the line's points and writes the row's key.
        QTest::mouseClick(a1, Qt::LeftButton);
        QCOMPARE(g->points(0, 1), 0);
        // Unchecking writes the row's key under ADMIN 03 with a leading 0.
        QVERIFY(cfg(f).readString("ADMIN 03", "A1 Flow", "").startsWith("0;"));
        // A colour from the colour dialog.
        f.prompts.answerColour(QColor(0, 0, 255));
        QTest::mouseClick(panel.findChild<QFrame*>("PN_0_2"), Qt::LeftButton);
        // Blue QColor(0,0,255) is stored as 1 for shown, then 16711680, which is 255·65536: blue
        // sits in the third byte.
        QCOMPARE(cfg(f).readString("ADMIN 03", "A2 Pressure", ""), QString("1;16711680"));
        // "New graph" empties every line.
        QTest::mouseClick(panel.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        // Button1 empties A2's line as well as the others.
        QCOMPARE(g->points(0, 2), 0);
        QVERIFY(f.prompts.allAnswered());
    }

    void whatTheReadingsShowWhole() {
        UiFixture f;
        DeviceHost host;
        TRS485biez panel("ADMIN 03", "ADMIN", &host);
        panel.resize(1000, 700);
        panel.show();
        // A caption of a group without a table, then many rows for the legend.
        ReadingTables t;
        // Q1 belongs to no shown group, so it and its totaliser make ungrouped 2. Group C gets
        // twelve rows, C3 to C14.
        QList<QByteArray> captions{"A1 Flow;01;m3/h;0;QA01;QA01", "A2 Pressure;02;bar;0;PA02;PA02",
                                   "B1 Level;03;%;0;LB01;LB01", "Q1 Other;04;x;0;QQ01;QQ01"};
        for (int i = 3; i <= 14; ++i) {
            captions << QByteArray("C") + QByteArray::number(i) + " Temp;05;C;0;TC" +
                            QByteArray::number(i) + ";TC" + QByteArray::number(i);
        }
        t.addValueCaptions(captions);
        t.addTotaliserCaptions({"A1Tot1: Flow;m3;T01", "Q1Tot1: Other;m3;T02"});
        QCOMPARE(t.ungrouped, 2);
        panel.showCaptions(t);
        panel.graph()->buildLegend(t);
        auto tickAt = [&](const QByteArray& time, const QByteArray& a1, const QByteArray& total) {
            // Values follow caption order: a1 for A1; 1,0, 2,0 and 3,0 for A2, B1 and Q1; then
            // 20,0 for each C row. The total list ends with total and 5, one for each totaliser.
            QList<QByteArray> values{"K417 v1.00 03", "0",   "24-05-06", time, "W", "D", a1,
                                     "1,0",           "2,0", "3,0"};
            for (int i = 3; i <= 14; ++i) {
                values << "20,0";
            }
            ReadingTables::Values v;
            QVERIFY(
                t.fill(values, {"K417 v1.00 03", "0", "24-05-06", time, "W", "D", total, "5"}, v));
            panel.showTick(t, v);
        };
        // A twelve-character value and a fifteen-digit total check that column widths grow to fit
        // their contents.
        tickAt("12:00:00", "123456789,12", "123456789012345");
        // Every digit shows: the value columns fit their longest value.
        auto* SGA = panel.findChild<QTableWidget*>("SGA");
        const QFontMetrics metrics(SGA->font());
        QVERIFY(SGA->columnWidth(1) > metrics.horizontalAdvance("123456789,12"));
        QCOMPARE(SGA->item(1, 4)->text(), QString("123456789012345"));
        QVERIFY(SGA->columnWidth(4) > metrics.horizontalAdvance("123456789012345"));
        // The value without a table is told of.
        QVERIFY(panel.findChild<StatusBar*>("SBfunkcje")
                    ->panelText(1)
                    .endsWith("2 values not shown: group letter not A, B, C, X, Y or Z."));
        // A warning value's legend box shows its yellow.
        tickAt("12:05:00", "12a5", "1000");
        // Counts exactly yellow pixels in a grab of the A1 legend box after a 12a5 reading; more
        // than a quarter of its area must be yellow.
        const QImage box = panel.findChild<QCheckBox*>("CB_0_1")->grab().toImage();
        int yellow = 0;
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < box.width(); ++x) {
                yellow += box.pixelColor(x, y) == QColor(Qt::yellow);
            }
        }
        QVERIFY(yellow > box.width() * box.height() / 4);
        // The legend shows all 12 rows of group C when there is room.
        panel.findChild<QTabWidget*>("PC1")->setCurrentIndex(1);
        // processEvents lets the graph tab lay out before positions are mapped.
        QApplication::processEvents();
        auto* opisy = panel.findChild<QScrollArea*>("OPISY");
        auto* last = panel.findChild<QCheckBox*>("CB_2_12");
        QVERIFY(last);
        // CB_2_12, the twelfth row of group C, must end inside the OPISY viewport, so every row
        // fits without scrolling.
        const QPoint bottom = last->mapTo(opisy->viewport(), QPoint(0, last->height()));
        QVERIFY2(bottom.y() <= opisy->viewport()->height(),
                 qPrintable(QString("%1 > %2").arg(bottom.y()).arg(opisy->viewport()->height())));
        UiFixture::shot(&panel, "readings-graph-legend");
        // A smaller point count refits the time axis to the points left.
        tickAt("12:10:00", "13,0", "1001");
        ReadingGraph* g = panel.graph();
        auto* points = panel.findChild<QLineEdit*>("Epkt");
        // With one point kept, the ticks at 12:00 and 12:05 (600 and 300 seconds back) leave the
        // axis. It must start less than 120 seconds before 12:10 and end exactly on it.
        points->setText("1");
        QVERIFY(g->EpktExit());
        double tenPast = 0;
        // timeOf gives the x-axis value for that date and time.
        QVERIFY(ReadingGraph::timeOf("24-05-06", "12:10:00", tenPast));
        QVERIFY(g->chart()->xAxis->range().lower > tenPast - 120);
        QCOMPARE(g->chart()->xAxis->range().upper, tenPast);
        panel.findChild<QTabWidget*>("PC1")->setCurrentIndex(0);
        UiFixture::shot(&panel, "readings-wide-values");
        QVERIFY(f.prompts.allAnswered());
    }

    void theYRangeAndPointCountChecks() {
        UiFixture f;
        DeviceHost host;
        TRS485biez panel("ADMIN 03", "ADMIN", &host);
        ReadingGraph* g = panel.graph();
        // The Y range fields start disabled under automatic scaling. Clicking CBXauto enables them
        // and stores 0 as the second field, beside the default 100 points.
        auto* automatic = panel.findChild<QCheckBox*>("CBXauto");
        auto* min = panel.findChild<QLineEdit*>("Emin");
        auto* max = panel.findChild<QLineEdit*>("Emax");
        QVERIFY(!min->isEnabled());
        QTest::mouseClick(automatic, Qt::LeftButton);
        QVERIFY(min->isEnabled());
        QCOMPARE(cfg(f).readString("ADMIN 03", "BOKwykres", ""), QString("100;0;0,0;100,0"));
        min->setText("50");
        max->setText("10");
        f.prompts.answerMessage(Prompts::Ok);
        // EminEmaxExit runs the check made when a field is left: min 50 above max 10 is refused
        // with a box, and the field turns yellow.
        QVERIFY(!g->EminEmaxExit(max));
        QCOMPARE(f.prompts.last().caption, QString("VALUE OF Y AXIS RANGE ERROR"));
        QCOMPARE(max->palette().color(QPalette::Base), QColor(Qt::yellow));
        max->setText("50");  // equal values are accepted
        QVERIFY(g->EminEmaxExit(max));
        // 50;50 is stored once min equals max.
        QCOMPARE(cfg(f).readString("ADMIN 03", "BOKwykres", ""), QString("100;0;50;50"));
        // A lone comma fails as a number, which gives a different caption than the order error.
        max->setText(",");
        f.prompts.answerMessage(Prompts::Ok);
        QVERIFY(!g->EminEmaxExit(max));
        QCOMPARE(f.prompts.last().caption, QString("Y AXIS RANGE ERROR"));
        auto* points = panel.findChild<QLineEdit*>("Epkt");
        points->setText("");
        f.prompts.answerMessage(Prompts::Ok);
        // An empty point count is refused.
        QVERIFY(!g->EpktExit());
        QCOMPARE(f.prompts.last().caption, QString("VALUE NUMBER OF POINTS ERROR"));
        // Only digits reach the point count.
        points->setFocus();
        // Typing 1x2- keeps only 12, which is then stored as the first field.
        QTest::keyClicks(points, "1x2-");
        QCOMPARE(points->text(), QString("12"));
        QVERIFY(g->EpktExit());
        QCOMPARE(cfg(f).readString("ADMIN 03", "BOKwykres", "").left(3), QString("12;"));
        QVERIFY(f.prompts.allAnswered());
    }

    void aChangeFlagReadsTheCaptionsAgain() {
        UiFixture f;
        const QString log = f.home.filePath("requests.log");
        // The simulator changes its captions at reading 2 and logs every request; the tests count
        // D_H;00; as one caption listing.
        Simulator sim({"--tcp", "0", "--change-at", "2", "--log", log});
        linkTo(f, sim);
        DeviceHost host;
        TRS485biez panel("ADMIN 03", "ADMIN", &host);
        panel.findChild<QLineEdit*>("ET")->setText("1");
        panel.BstartClick();
        // The wait ends once two listings are logged and LOK reads 1.
        QTRY_VERIFY_WITH_TIMEOUT(UiFixture::read(log).count("D_H;00;") == 2 &&
                                     panel.findChild<QLabel*>("LOK")->text() == "1",
                                 10000);
        QVERIFY(panel.reading());
        panel.BstopClick();
        QTRY_VERIFY(!panel.reading());
    }

    void captionsChangedAtEveryReadingWaitAPeriodThatStopEnds() {
        UiFixture f;
        const QString log = f.home.filePath("requests.log");
        // Captions change at every reading, so the panel lists them kChangesInRow times in a row.
        // It then waits one full 30-second period and says so in the status.
        Simulator sim({"--tcp", "0", "--change-at", "every", "--log", log});
        linkTo(f, sim);
        DeviceHost host;
        TRS485biez panel("ADMIN 03", "ADMIN", &host);
        panel.findChild<QLineEdit*>("ET")->setText("30");
        QTest::mouseClick(panel.findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        auto* status = panel.findChild<StatusBar*>("SBfunkcje");
        // Three readings of the captions at once, then a wait of one period, told.
        QTRY_COMPARE_WITH_TIMEOUT(status->panelText(1), CurrentReadings::changingStatus(30), 10000);
        const int listings = int(UiFixture::read(log).count("D_H;00;"));
        QCOMPARE(listings, CurrentReadings::kChangesInRow);
        // 300 ms of that wait pass with no new listing.
        QTest::qWait(300);
        QCOMPARE(int(UiFixture::read(log).count("D_H;00;")), listings);  // no request meanwhile
        // STOP ends the wait: nothing more is asked.
        auto* stopButton = panel.findChild<QPushButton*>("Bstop");
        QVERIFY(stopButton->isEnabled());
        QTest::mouseClick(stopButton, Qt::LeftButton);
        // STOP acts during the wait: both buttons flip at once and the status clears.
        QVERIFY(!stopButton->isEnabled());
        QCOMPARE(status->panelText(1), QString());
        QVERIFY(panel.findChild<QPushButton*>("Bstart")->isEnabled());
        QVERIFY(!panel.reading());
    }

    void stopActsOnADeviceBusyForEver() {
        UiFixture f;
        Simulator sim({"--tcp", "0", "--code", "D:90"});  // every value request: busy
        linkTo(f, sim);
        DeviceHost host;
        TRS485biez panel("ADMIN 03", "ADMIN", &host);
        DevicePace quick;
        // A 50 ms busy wait makes the retries come quickly, so the STOP at 600 ms falls in the
        // middle of them.
        quick.busyWaitMs = 50;
        panel.setPace(quick);
        panel.findChild<QLineEdit*>("ET")->setText("1");
        panel.BstartClick();
        QVERIFY(panel.reading());
        // STOP while the tick asks again and again: it acts before the next request.
        QTimer::singleShot(600, &panel, [&panel] { panel.BstopClick(); });
        // The reading must end within 5 seconds and write STOP to dane.dat, with no message box.
        QTRY_VERIFY_WITH_TIMEOUT(!panel.reading(), 5000);
        QCOMPARE(UiFixture::read(f.home.filePath("dane.dat")), QByteArray("STOP"));
        QVERIFY(panel.findChild<QPushButton*>("Bstart")->isEnabled());
        QVERIFY(f.prompts.allAnswered());  // a stop is no failure: no box
    }

    void aLostLinkEndsTheReading() {
        UiFixture f;
        // The caption lists take 19 answers; the next D is answered by a broken connection.
        Simulator sim({"--tcp", "0", "--fault", "drop@21"});
        linkTo(f, sim);
        DeviceHost host;
        TRS485biez panel("ADMIN 03", "ADMIN", &host);
        panel.findChild<QLineEdit*>("ET")->setText("1");
        // The Ok answers the error box raised by the broken connection.
        f.prompts.answerMessage(Prompts::Ok);
        panel.BstartClick();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.reading(), 10000);
        QCOMPARE(f.prompts.last().caption, QString("TRANSMITTED DATA ERRORS !!!"));
        // The message text is a numbered list, starting at 1.
        QVERIFY(f.prompts.last().text.startsWith("1. "));
        QCOMPARE(UiFixture::read(f.home.filePath("dane.dat")), QByteArray("STOP"));
        QVERIFY(panel.findChild<QPushButton*>("Bstart")->isEnabled());
        QVERIFY(f.prompts.allAnswered());
    }

    void layoutsBelongToTheirAddress() {
        UiFixture f;
        const QString a = picture(f, "group-a.png");
        {
            IniFile wz(f.home.filePath("K417-RP.wz"));
            // The layout file holds, per address, a group entry visible;picture and per element
            // visible;id;caption;unit;x;y. Group A is on with the picture, B is off with NULL,
            // QA01 is shown at 40,50 and PA02 is hidden.
            wz.writeString("03_uklady", "A", "1;" + a);
            wz.writeString("03_uklady", "B", "0;NULL");
            wz.writeString("03_uklad_A", "CBX_QA01", "1;QA01;A1 Flow;m3/h;40;50");
            wz.writeString("03_uklad_A", "CBX_PA02", "0;PA02;A2 Pressure;bar;0;0");
            // A layout for address 05 is in the file as well; the address 06 panel below still
            // finds none.
            wz.writeString("05_uklady", "A", "1;" + a);
            QVERIFY(wz.save());
        }
        DeviceHost host;
        TRS485biez three("ADMIN 03", "ADMIN", &host);
        auto* pages = three.findChild<QTabWidget*>("PGwiz");
        // Page 0, for group A, shows; page 1, for the switched-off B, is hidden.
        QVERIFY(!pages->isHidden());
        QVERIFY(pages->isTabVisible(0));
        QVERIFY(!pages->isTabVisible(1));
        auto* box = three.findChild<ValueBox*>("PNwzQA01");
        QVERIFY(box);
        QCOMPARE(box->pos(), QPoint(40, 50));
        QCOMPARE(three.findChild<QLabel*>("LBwzQA01")->text(), QString("A1 Flow [m3/h]"));
        // A hidden element gets no box at all.
        QVERIFY(!three.findChild<ValueBox*>("PNwzPA02"));
        // Dragging by ADMIN writes the new place with the box shown.
        three.resize(900, 600);
        three.show();
        three.findChild<QTabWidget*>("PC1")->setCurrentIndex(2);
        QVERIFY(QTest::qWaitForWindowExposed(&three));
        auto* label = three.findChild<QLabel*>("LBwzQA01");
        // Press at 5,5, move to 25,15 and release: the 20,10 shift moves the box from 40,50 to
        // 60,60. The new place is written back with the box still marked shown.
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(25, 15), label->mapToGlobal(QPointF(25, 15)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(label, &move);
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(25, 15));
        QCOMPARE(box->pos(), QPoint(60, 60));
        QCOMPARE(IniFile(f.home.filePath("K417-RP.wz")).readString("03_uklad_A", "CBX_QA01", ""),
                 QString("1;QA01;A1 Flow;m3/h;60;60"));
        UiFixture::shot(&three, "readings-visualization");
        // Address 06 has no layout: the pages stay hidden behind the hint.
        TRS485biez six("ADMIN 06", "ADMIN", &host);
        QVERIFY(six.findChild<QTabWidget*>("PGwiz")->isHidden());
        QVERIFY(!six.findChild<QLabel*>("Lkom")->isHidden());
        // Another user can neither drag nor open the settings.
        TRS485biez other("JAN 03", "JAN", &host);
        // User JAN gets the same address 03 layout and boxes, but dragging leaves the box where it
        // was.
        auto* otherBox = other.findChild<ValueBox*>("PNwzQA01");
        QVERIFY(otherBox);
        const QPoint before = otherBox->pos();
        QTest::mousePress(otherBox, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent otherMove(QEvent::MouseMove, QPointF(45, 45),
                              otherBox->mapToGlobal(QPointF(45, 45)), Qt::NoButton, Qt::LeftButton,
                              {});
        QApplication::sendEvent(otherBox, &otherMove);
        QTest::mouseRelease(otherBox, Qt::LeftButton, {}, QPoint(45, 45));
        QCOMPARE(otherBox->pos(), before);
        other.visual()->BustwizClick();  // nothing: no dialog, no message
        // Not one prompt call of any kind is recorded.
        QCOMPARE(f.prompts.calls.size(), 0);
    }

    void aMissingPictureIsToldOnce() {
        UiFixture f;
        {
            IniFile wz(f.home.filePath("K417-RP.wz"));
            // Two groups point at missing files, yet the panel shows one message and keeps the
            // pages visible.
            wz.writeString("03_uklady", "A", "1;" + f.home.filePath("gone.bmp"));
            wz.writeString("03_uklady", "C", "1;" + f.home.filePath("gone.jpg"));
            QVERIFY(wz.save());
        }
        // The Ok is queued before construction because the message appears while the panel is
        // built.
        f.prompts.answerMessage(Prompts::Ok);
        DeviceHost host;
        TRS485biez panel("ADMIN 03", "ADMIN", &host);
        QCOMPARE(f.prompts.calls.size(), 1);
        QVERIFY(
            f.prompts.last().text.startsWith("WARNING !!!\nCouldn't load visualization images!"));
        QVERIFY(!panel.findChild<QTabWidget*>("PGwiz")->isHidden());
    }

    void theSettingsDialog() {
        UiFixture f;
        const QString a = picture(f, "group-a.png");
        {
            IniFile wz(f.home.filePath("K417-RP.wz"));
            wz.writeString("03_uklady", "A", "1;" + a);
            wz.writeString("03_uklady", "B", "1;NULL");
            QVERIFY(wz.save());
        }
        // KN_WZ entries read visible, id, caption, unit, x, y. T01 is a totaliser of group A, and
        // LB01 is the only B element.
        const QList<KN_WZ> elements{{true, "QA01", "A1 Flow", "m3/h", 5, 6},
                                    {false, "PA02", "A2 Pressure", "bar", 0, 0},
                                    {false, "T01", "A1Tot1: Flow", "m3", 0, 0},
                                    {false, "LB01", "B1 Level", "", 0, 0}};
        TFustwiz dialog("03", elements);
        QCOMPARE(dialog.findChild<QLineEdit*>("Epath_A")->text(), a);
        QVERIFY(dialog.findChild<QLineEdit*>("Epath_A")->isReadOnly());
        // NULL in the layout file appears as an empty path.
        QCOMPARE(dialog.findChild<QLineEdit*>("Epath_B")->text(), QString());
        QCOMPARE(dialog.findChild<QCheckBox*>("CX_A")->text(),
                 QString("Turn on / off visualization for system A"));
        auto* total = dialog.findChild<QCheckBox*>("CBX_T01");
        // Totals sit in a second column at x 308, beside the values. PA02 is the second value row,
        // 19 below 8, and each box is 280 by 17.
        QCOMPARE(total->x(), 308);
        QCOMPARE(dialog.findChild<QCheckBox*>("CBX_PA02")->geometry(), QRect(8, 27, 280, 17));
        QCOMPARE(dialog.findChild<QCheckBox*>("CBX_LB01")->y(), 8);  // a new group starts over
        QCOMPARE(dialog.findChild<QCheckBox*>("CBX_QA01")->text(), QString("A1 Flow [m3/h]"));
        // A picture for C, A switched off, a total shown.
        const QString c = picture(f, "group-c.png");
        // The file answer is for the picture button, and the filter it asks with is
        // TFustwiz::pictureFilter.
        f.prompts.answerFile(c);
        dialog.findChild<QPushButton*>("Bobrazek_C")->click();
        QCOMPARE(f.prompts.last().filter, TFustwiz::pictureFilter());
        dialog.findChild<QCheckBox*>("CX_A")->setChecked(false);
        total->setChecked(true);
        // Bpowrot accepts and writes: A off; C with its new picture but left off; B as it was; T01
        // stored shown under group A; LB01 under group B with an empty unit.
        dialog.findChild<QPushButton*>("Bpowrot")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const IniFile wz(f.home.filePath("K417-RP.wz"));
        QCOMPARE(wz.readString("03_uklady", "A", ""), "0;" + a);
        QCOMPARE(wz.readString("03_uklady", "C", ""), "0;" + c);
        QCOMPARE(wz.readString("03_uklady", "B", ""), QString("1;NULL"));
        QCOMPARE(wz.readString("03_uklad_A", "CBX_T01", ""), QString("1;T01;A1Tot1: Flow;m3;0;0"));
        QCOMPARE(wz.readString("03_uklad_B", "CBX_LB01", ""), QString("0;LB01;B1 Level;;0;0"));
        QVERIFY(dialog.elements()[2].visible);
        // Captions not sorted by group: no box lies on another, and every one can be clicked.
        const QList<KN_WZ> unsorted{{false, "QA01", "A1 Flow", "", 0, 0},
                                    {false, "LB01", "B1 Level", "", 0, 0},
                                    {false, "PA02", "A2 Pressure", "", 0, 0},
                                    {false, "PA03", "A3 Pressure", "", 0, 0},
                                    {false, "T01", "A1Tot1: Flow", "", 0, 0}};
        // Captions out of group order: LB01 sits between A elements, yet the A values take rows 8,
        // 27 and 46 with no overlap.
        TFustwiz mixed("03", unsorted);
        QList<int> tops;
        for (const char* id : {"CBX_QA01", "CBX_PA02", "CBX_PA03"}) {
            auto* box = mixed.findChild<QCheckBox*>(id);
            QCOMPARE(box->x(), 8);
            QVERIFY2(!tops.contains(box->y()), id);
            tops << box->y();
        }
        QCOMPARE(tops, (QList<int>{8, 27, 46}));
        QCOMPARE(mixed.findChild<QCheckBox*>("CBX_T01")->geometry(),
                 QRect(308, 46, 280, 17));  // the counter as it stands
        // The group page is at least 63 high, 46 plus 17, so the last box lies inside it and can
        // be clicked.
        QVERIFY(mixed.findChild<QCheckBox*>("CBX_PA03")->parentWidget()->height() >= 46 + 17);
        // "Cancel" writes nothing.
        TFustwiz cancelled("03", elements);
        // Cancelling after switching B off leaves 1;NULL in the file.
        cancelled.findChild<QCheckBox*>("CX_B")->setChecked(false);
        cancelled.findChild<QPushButton*>("Bcancel")->click();
        QCOMPARE(IniFile(f.home.filePath("K417-RP.wz")).readString("03_uklady", "B", ""),
                 QString("1;NULL"));
        QVERIFY(f.prompts.allAnswered());
    }
};

QTEST_MAIN(CurrentReadingsTest)
#include "CurrentReadingsTest.moc"
