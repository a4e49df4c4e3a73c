/*
 * Drives the graph screens through their widgets and checks what they draw, store and say: picking
 * values in the filter frame, paging, zooming and reading the chart, the two settings dialogs, the
 * exported picture and the paging and percent arithmetic. Each test builds a UiFixture for a
 * scratch home and scripted message boxes, writes a fixture archive into it, and opens the archive
 * through Host. It then builds a frame over that archive, chooses values and presses Bstart to
 * create the TFRMwykres window that frame.graph() returns. ListaKanWyk::main() (or hourly()) is
 * the list the frame fills as values are chosen, and both the graph window and the tests read and
 * change it directly. Stored settings are checked by reading K417-RP.cfg in the fixture's home, in
 * the section frame.section() gives, which is "ADMIN 03" for these main files.
 */
#include <qcustomplot.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>

#include "Timing.h"
#include "UiFixture.h"
#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"
#include "archive/FileKindProbe.h"
#include "graphs/GraphData.h"
#include "graphs/GraphExport.h"
#include "graphs/ListaKanWyk.h"
#include "graphs/TFRMnawykres.h"
#include "graphs/TFRMnawykresSS.h"
#include "graphs/TFRMust1kan.h"
#include "graphs/TFRMwykres.h"
#include "graphs/TFustkan.h"
#include "graphs/TFustwyk.h"
#include "shell/IniFile.h"
#include "shell/OpenFileHost.h"

using namespace k417;
using namespace k417::test;

namespace {

// The host the frames talk to: it owns the opened archive and returns it from openFile. menu keeps
// the last menu bar a frame installed and is cleared by restoreMainMenu, so a test can see the
// graph's menu go in and come out.
struct Host : OpenFileHost {
    // Owns the archive; frames get a reference to it, so the Host must outlive every frame built
    // over it.
    std::unique_ptr<ArchiveFile> file;
    QWidget* menu = nullptr;
    ArchiveFile* openFile() const override { return file.get(); }
    void replaceOpenFile(const QString&) override {}
    QString loggedUser() const override { return QStringLiteral("ADMIN"); }
    void installMenu(QMenuBar* m) override { menu = m; }
    void restoreMainMenu() override { menu = nullptr; }
    // Opens the path as the given kind with a default CodeAlphabet; a nonzero code marks the
    // running test failed, and the frames below then cast the archive to the kind-specific class.
    void open(FileKind kind, const QString& path) {
        int code = 0;
        file = FileKindProbe::open(kind, path, CodeAlphabet(), code);
        QCOMPARE(code, 0);
    }
};

// Builds an IniFile over the program's configuration in the fixture's home.
IniFile cfg(const UiFixture& f) {
    return IniFile(f.home.filePath("K417-RP.cfg"));
}

// Rows index the available list L_kan_dost; pressing Bkan_wybrane adds every selected row to the
// chosen list L_kan_wybran.
void choose(QWidget& frame, const QList<int>& rows) {
    auto* list = frame.findChild<QListWidget*>("L_kan_dost");
    for (int r : rows) {
        list->item(r)->setSelected(true);
    }
    // Clicking the real button, not calling a handler, takes the same path as a user.
    QTest::mouseClick(frame.findChild<QPushButton*>("Bkan_wybrane"), Qt::LeftButton);
}

// Shows the frame at a user's size and draws the chosen values.
void start(QWidget& frame, const QList<int>& rows) {
    frame.resize(1000, 700);
    frame.show();
    choose(frame, rows);
    // Bstart opens the graph window, afterwards reached through frame.graph().
    QTest::mouseClick(frame.findChild<QPushButton*>("Bstart"), Qt::LeftButton);
}

// Gives null when no tool button has that object name.
QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(name);
}

// A label is tried first, then a line edit; the name must belong to one of the two, since the
// line-edit lookup is dereferenced unchecked.
QString text(QWidget& w, const char* name) {
    if (auto* l = w.findChild<QLabel*>(name)) {
        return l->text();
    }
    return w.findChild<QLineEdit*>(name)->text();
}

}  // namespace

class GraphsTest : public QObject {
    Q_OBJECT

  private slots:
    // The chosen list follows the available list's order, refuses duplicates, removes selections
    // in blocks and stays aligned with ListaKanWyk.
    void listRules() {
        UiFixture f;
        Host host;
        host.open(FileKind::Main, f.write("m.txt", UiFixture::spec(FileKind::Main, 10)));
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        auto* chosen = frame.findChild<QListWidget*>("L_kan_wybran");
        // Lkanall counts the values the archive offers; the default main fixture offers four.
        QCOMPARE(text(frame, "Lkanall"), QString("4"));
        // Rows 3 and 1 are picked in that order, yet the chosen list shows row 1 first and row 3
        // second.
        choose(frame, {3, 1});
        QCOMPARE(chosen->count(), 2);
        QCOMPARE(chosen->item(0)->text(), QString("P1 [kPa] Pressure 1"));  // list order
        QCOMPARE(chosen->item(1)->text(), QString("F1 [Hz] Frequency 1"));
        choose(frame, {1});
        QCOMPARE(chosen->count(), 2);  // no duplicates
        // With rows 0 and 2 added, all four values are chosen.
        choose(frame, {0, 2});
        QCOMPARE(ListaKanWyk::main().items.size(), 4);
        QCOMPARE(text(frame, "Lkanwyb"), QString("4"));
        // Two adjacent selected values go together; the lists stay aligned.
        chosen->item(1)->setSelected(true);
        chosen->item(2)->setSelected(true);
        QTest::mouseClick(frame.findChild<QPushButton*>("Bkan_usun"), Qt::LeftButton);
        QCOMPARE(chosen->count(), 2);
        QCOMPARE(ListaKanWyk::main().items.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(ListaKanWyk::main().items[i].opis, chosen->item(i)->text());
        }
        // A value seen for the first time gets a colour written at once.
        const IniFile ini = cfg(f);
        // Stored under the user's section with the value's symbol as key, in the form
        // flag@colour@, where 1 means shown.
        const QString stored = ini.readString("ADMIN 03", "P1", "");
        QVERIFY(QRegularExpression("^1@\\d+@$").match(stored).hasMatch());
        QCOMPARE(stored, QString("1@%1@").arg(ListaKanWyk::main().items[0].kolor));

        // Queues the answer for the one message box that pressing Bstart with nothing chosen
        // raises below.
        f.prompts.answerMessage(Prompts::Ok);
        // Removes from the top until empty, one item per click.
        while (chosen->count() > 0) {
            chosen->item(0)->setSelected(true);
            QTest::mouseClick(frame.findChild<QPushButton*>("Bkan_usun"), Qt::LeftButton);
        }
        QTest::mouseClick(frame.findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        QCOMPARE(f.prompts.last().text, QString("No selected values to show on graph.\nSelect "
                                                "values from list and press button [GRAPH]."));
    }

    // Stored colours and on/off flags are read per user and device section; a malformed entry is
    // overwritten, and another user's entry is left alone.
    void storedSettingsPerUserAndDevice() {
        UiFixture f;
        {
            IniFile ini = cfg(f);
            // Seeds T1 as hidden with colour 255, P1 with text that does not parse, and the same
            // key under another user.
            ini.writeString("ADMIN 03", "T1", "0@255@");
            ini.writeString("ADMIN 03", "P1", "garbage");
            ini.writeString("Jan 03", "T1", "1@65280@");
            QVERIFY(ini.save());
        }
        Host host;
        host.open(FileKind::Main, f.write("m.txt", UiFixture::spec(FileKind::Main, 10)));
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        // Rows 0 and 1 are T1 and P1, so items[0] and items[1] take the seeded entries.
        choose(frame, {0, 1});
        const auto& items = ListaKanWyk::main().items;
        QCOMPARE(items[0].onoff, false);
        QCOMPARE(items[0].kolor, 255u);
        QVERIFY(items[1].onoff);  // malformed: taken as absent
        // The unparsable P1 entry was replaced at once by the shown flag and the colour given to
        // the new value.
        QCOMPARE(cfg(f).readString("ADMIN 03", "P1", ""), QString("1@%1@").arg(items[1].kolor));
        QCOMPARE(cfg(f).readString("Jan 03", "T1", ""), QString("1@65280@"));

        // The settings dialog: Cancel changes nothing, OK stores.
        TFustkan dialog(ListaKanWyk::main().items, frame.section());
        dialog.row(0)->findChild<QCheckBox*>("KANonoff")->setChecked(true);
        // KANkolorClick asks for a colour; the scripted answer becomes row 0's colour.
        f.prompts.answerColour(QColor(0, 0, 255));
        dialog.row(0)->KANkolorClick();
        // Cancel leaves the stored entry as seeded even though the row's checkbox and colour
        // changed.
        dialog.BustawClick("Bcancel");
        QCOMPARE(cfg(f).readString("ADMIN 03", "T1", ""), QString("0@255@"));
        // OK writes both the checkbox and the chosen colour, and sets the item's kolor to the same
        // number as the file.
        dialog.BustawClick("Bustaw");
        QCOMPARE(cfg(f).readString("ADMIN 03", "T1", ""), QString("1@16711680@"));
        QCOMPARE(items[0].kolor, 16711680u);
    }

    // 4500 records open as three screens; one value loses two records and the other loses one; the
    // user scale, stairs, markers, percent view, cursor and hiding behave as the buttons promise.
    void graphPagingAndSettings() {
        UiFixture f;
        Host host;
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 4500);
        // Record 10 carries status C, record 11 has no value on channel 0, and record 12 has an
        // emergency value on channel 0.
        spec.status = {{10, 'C'}};
        spec.noValue = {{11, 0}};
        spec.emergency = {{12, 0}};
        host.open(FileKind::Main, f.write("m.txt", spec));
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        start(frame, {0, 1});
        TFRMwykres* graph = frame.graph();
        QVERIFY(graph);
        // Opening the graph installs the frame's own menu bar in the host.
        QCOMPARE(host.menu, static_cast<QWidget*>(frame.menu()));
        // Channel 0 drops records 10 and 11 and channel 1 drops only record 10, which gives 4498
        // and 4499 points.
        QCOMPARE(graph->series()[0].x.size(), 4498);  // a record without data, a "------"
        QCOMPARE(graph->series()[1].x.size(), 4499);
        // Records 0 to 9 fill indices 0 to 9, so with 10 and 11 gone index 10 is record 12; an
        // emergency value keeps its point. The value is compared at float precision.
        QCOMPARE(graph->series()[0].y[10], double(float(54.79)));  // "54a79", record 12
        QCOMPARE(graph->screenCount(), 3);
        QCOMPARE(text(*graph, "LEinfo"), QString("Screen 1 of 3"));
        // On the first screen only the forward buttons work.
        QVERIFY(!button(*graph, "ButtonPrevious")->isEnabled());
        QVERIFY(button(*graph, "ButtonNext")->isEnabled());
        QCOMPARE(graph->titleLines()[1], QString("Control of data encryption: NOT EXECUTED"));
        // The Y limits use a decimal comma.
        QCOMPARE(text(*graph, "Yinf"), QString("Ymax=100,00\nYmin=0,00"));
        QCOMPARE(text(*graph, "Lon0"), QString("shown"));
        // Saves a picture of the frame under that name.
        UiFixture::shot(&frame, "graph-lines");

        // Only printed, not checked, so slow paging shows in the log without failing the test.
        QElapsedTimer t;
        t.start();
        graph->BLastPageClick();
        QCOMPARE(text(*graph, "LEinfo"), QString("Screen 3 of 3"));
        QVERIFY(!button(*graph, "BLastPage")->isEnabled());
        qInfo("page change: %lld ms", t.elapsed());

        // The user scale: on with the limits the window holds (the settings dialog hands
        // them over; the window does not read them back from disk), off at the next page
        // change.
        GraphSettings limits = graph->settings();
        limits.SkalaYmax = 20;
        limits.SkalaYmin = 10;
        graph->setSettings(limits);
        // Turning the user scale on sets the Y axis to the limits exactly and stores SkalaY as 1.
        button(*graph, "WKRautoY")->click();
        QCOMPARE(graph->chart()->yAxis->range().lower, 10.0);
        QCOMPARE(graph->chart()->yAxis->range().upper, 20.0);
        QCOMPARE(cfg(f).readString(frame.section(), "SkalaY", ""), QString("1"));
        // Zooming unchecks the button but leaves the stored 1; only the page change at
        // BFirstPageClick writes 0.
        graph->percentZoom(115);
        QVERIFY(!button(*graph, "WKRautoY")->isChecked());
        QCOMPARE(cfg(f).readString(frame.section(), "SkalaY", ""), QString("1"));
        graph->BFirstPageClick();
        QCOMPARE(cfg(f).readString(frame.section(), "SkalaY", ""), QString("0"));

        // Stairs and markers through the buttons, stored at once.
        button(*graph, "WKRschod")->click();
        QCOMPARE(graph->chart()->graph(0)->lineStyle(), QCPGraph::lsStepLeft);
        QCOMPARE(cfg(f).readString(frame.section(), "LNstyl", ""), QString("stairs"));
        // The first click turns the markers off and stores 0; the second turns them back on for
        // the shots below.
        button(*graph, "WKRpunkty")->click();
        QCOMPARE(cfg(f).readString(frame.section(), "PKonoff", ""), QString("0"));
        button(*graph, "WKRpunkty")->click();
        UiFixture::shot(&frame, "graph-stairs");

        // Percent view and back to the true values, in the chart as in the points.
        const double before = graph->series()[0].y[5];
        // findBegin with expandedRange false gives the first point at or after key; a point whose
        // key differs yields -1e9 so the comparison fails.
        auto chartValue = [&](double key) {
            auto it = graph->chart()->graph(0)->data()->findBegin(key, false);
            return it->key == key ? it->value : -1e9;
        };
        const double key = graph->series()[0].x[5];
        QCOMPARE(chartValue(key), before);
        auto* percent = graph->findChild<QCheckBox*>("CBXskala_proc");
        // In the percent view every point lies in 0..100 and the chart holds the same transformed
        // value, not the raw one.
        percent->click();
        for (double v : graph->series()[0].y) {
            QVERIFY(v >= 0 && v <= 100);
        }
        QCOMPARE(chartValue(key), graph->series()[0].y[5]);
        QVERIFY(chartValue(key) != before);
        UiFixture::shot(&frame, "graph-percent");
        // Turning the view off restores the exact raw value in both the series and the chart.
        percent->click();
        QCOMPARE(graph->series()[0].y[5], before);
        QCOMPARE(chartValue(key), before);

        // The cursor readout inside the plotting rectangle, empty outside.
        graph->chart()->replot(QCustomPlot::rpImmediateRefresh);
        const QRect plot = graph->chart()->axisRect()->rect();
        graph->showCursor(plot.center());
        QVERIFY(!text(*graph, "EY").isEmpty());
        // The time readout is yy-MM-dd, with the time of day after it when present.
        QVERIFY(QRegularExpression("^\\d\\d-\\d\\d-\\d\\d( \\d\\d:\\d\\d:\\d\\d)?$")
                    .match(text(*graph, "EX"))
                    .hasMatch());
        // The widget corner lies outside the plotting rectangle, so the readout empties.
        graph->showCursor(QPoint(0, 0));
        QVERIFY(text(*graph, "EY").isEmpty());

        // Scrolling right on the last screen does nothing.
        graph->BLastPageClick();
        // Moving right by one step on the last screen leaves the upper edge unchanged.
        const double right = graph->chart()->xAxis->range().upper;
        graph->przesun_wykres("TBprawo_krok");
        QCOMPARE(graph->chart()->xAxis->range().upper, right);

        // Hiding every value leaves one screen.
        for (auto& v : ListaKanWyk::main().items) {
            v.onoff = false;
        }
        graph->applyValueSettings();
        QCOMPARE(graph->screenCount(), 1);
        QCOMPARE(text(*graph, "Lon1"), QString("hidden"));

        // Going back to the filter destroys the graph window and restores the main menu, which
        // clears host.menu.
        frame.WKRpowrfiltrClick();
        QVERIFY(!frame.graph());
        QVERIFY(!host.menu);
    }

    // The title shows a device name decoded from the archive's encoding; Show all returns to the
    // whole current screen; recolouring keeps the zoom and the user scale; axis labels use a
    // decimal comma; Leave empties the readout.
    void graphWindowKeepsItsStateAndTexts() {
        UiFixture f;
        Host host;
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 4500);
        spec.deviceName = "Zak\xB3\x61\x64 K417";  // Windows-1250: "Zakład"
        host.open(FileKind::Main, f.write("m.txt", spec));
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        start(frame, {0});
        TFRMwykres* graph = frame.graph();
        // The bytes in the fixture must come out in the title as the Polish name.
        QVERIFY(graph->titleLines()[0].contains(QString::fromUtf8("Zakład K417")));

        // "Show all graph" under paging: the whole of the current screen.
        const QCPRange screen = graph->chart()->xAxis->range();
        graph->percentZoom(115);
        QVERIFY(graph->chart()->xAxis->range().size() < screen.size());
        // Under paging, Show all covers the whole current screen and keeps the screen number.
        graph->TBwkr_calyClick();
        QCOMPARE(text(*graph, "LEinfo"), QString("Screen 1 of 3"));
        QCOMPARE(graph->chart()->xAxis->range().lower, screen.lower);
        QCOMPARE(graph->chart()->xAxis->range().upper, screen.upper);

        // Show / hide values only recolours: the zoom and the stored user scale stay.
        button(*graph, "WKRautoY")->click();
        QCOMPARE(cfg(f).readString(frame.section(), "SkalaY", ""), QString("1"));
        graph->percentZoom(115);
        const QCPRange zoomed = graph->chart()->xAxis->range();
        // Only the colour changes; applyValueSettings must not reset the X range or write SkalaY
        // off.
        ListaKanWyk::main().items[0].kolor = 255;
        graph->applyValueSettings();
        QCOMPARE(graph->chart()->xAxis->range().lower, zoomed.lower);
        QCOMPARE(graph->chart()->xAxis->range().upper, zoomed.upper);
        QCOMPARE(cfg(f).readString(frame.section(), "SkalaY", ""), QString("1"));

        // Axis numbers as the program writes them: a decimal comma, plain digits.
        graph->chart()->yAxis->setRange(1279000.5, 1281000.5);
        graph->chart()->replot(QCustomPlot::rpImmediateRefresh);
        const QVector<QString> labels = graph->chart()->yAxis->tickVectorLabels();
        QVERIFY(!labels.isEmpty());
        for (const QString& l : labels) {
            QVERIFY2(QRegularExpression("^-?\\d+(,\\d+)?$").match(l).hasMatch(), qPrintable(l));
        }
        // A half-unit range must show its middle tick as 0,5, not rounded to a whole number.
        graph->chart()->yAxis->setRange(0.25, 0.75);
        graph->chart()->replot(QCustomPlot::rpImmediateRefresh);
        QVERIFY(graph->chart()->yAxis->tickVectorLabels().contains("0,5"));
        // For each range, every label, with its comma turned into a point, must equal its tick
        // within 1e-9.
        for (const auto& [from, to] : {std::pair{0.0, 10.0}, std::pair{0.0, 1.0}}) {
            graph->chart()->yAxis->setRange(from, to);
            graph->chart()->replot(QCustomPlot::rpImmediateRefresh);
            const QVector<double> ticks = graph->chart()->yAxis->tickVector();
            const QVector<QString> texts = graph->chart()->yAxis->tickVectorLabels();
            for (int i = 0; i < ticks.size(); ++i) {
                // Every label says exactly its tick (2,5 is not "3").
                QVERIFY2(qAbs(QString(texts[i]).replace(',', '.').toDouble() - ticks[i]) < 1e-9,
                         qPrintable(texts[i]));
            }
        }

        // The mouse leaving the chart empties the readout.
        graph->chart()->replot(QCustomPlot::rpImmediateRefresh);
        // The readout is filled first, so its emptying is caused by the Leave event.
        graph->showCursor(graph->chart()->axisRect()->rect().center());
        QVERIFY(!text(*graph, "EY").isEmpty());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(graph->chart(), &leave);
        QVERIFY(text(*graph, "EY").isEmpty());
        QVERIFY(text(*graph, "EX").isEmpty());
    }

    // The keyboard and the wheel drive the graph as the buttons do; the crosshair reads every
    // shown value at the mouse's time; every value's row is in view.
    void keysWheelAndCrosshair() {
        UiFixture f;
        Host host;
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 4500);
        spec.channels = 8;
        host.open(FileKind::Main, f.write("m.txt", spec));
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        start(frame, {0, 1, 2, 3, 4, 5, 6, 7});
        TFRMwykres* graph = frame.graph();
        QVERIFY(graph);
        QCustomPlot* chart = graph->chart();
        // Lets the pending layout run so the scroll area has its final size before it is measured.
        QCoreApplication::processEvents();

        // All eight rows fit in the box under the chart, nothing to scroll to.
        auto* rows = graph->findChild<QScrollArea*>("OPISY");
        // The rows' minimum height fits the viewport, so the vertical scroll bar has no range.
        QVERIFY(rows->widget()->minimumSizeHint().height() <= rows->viewport()->height());
        QCOMPARE(rows->verticalScrollBar()->maximum(), 0);
        QList<quint32> colours;
        // Each chosen value must get its own colour.
        for (const KanWyk& v : ListaKanWyk::main().items) {
            QVERIFY(!colours.contains(v.kolor));
            colours << v.kolor;
        }

        // Screens.
        const QCPRange first = chart->xAxis->range();
        // PageDown and PageUp move one screen, End and Home jump to the ends, and PageUp on the
        // first screen stays there with the range unchanged.
        QTest::keyClick(chart, Qt::Key_PageDown);
        QCOMPARE(text(*graph, "LEinfo"), QString("Screen 2 of 3"));
        QTest::keyClick(chart, Qt::Key_End);
        QCOMPARE(text(*graph, "LEinfo"), QString("Screen 3 of 3"));
        QTest::keyClick(chart, Qt::Key_PageUp);
        QCOMPARE(text(*graph, "LEinfo"), QString("Screen 2 of 3"));
        QTest::keyClick(chart, Qt::Key_Home);
        QCOMPARE(text(*graph, "LEinfo"), QString("Screen 1 of 3"));
        QTest::keyClick(chart, Qt::Key_PageUp);
        QCOMPARE(text(*graph, "LEinfo"), QString("Screen 1 of 3"));
        QCOMPARE(chart->xAxis->range().lower, first.lower);

        // Zoom, move, and back.
        QTest::keyClick(chart, Qt::Key_Plus);
        const QCPRange in = chart->xAxis->range();
        QVERIFY(in.size() < first.size());
        QTest::keyClick(chart, Qt::Key_Right);
        QVERIFY(chart->xAxis->range().lower > in.lower);
        QTest::keyClick(chart, Qt::Key_Left);
        QVERIFY(qAbs(chart->xAxis->range().lower - in.lower) < 1e-6 * in.size());
        QTest::keyClick(chart, Qt::Key_Minus);
        QVERIFY(chart->xAxis->range().size() > in.size());
        QTest::keyClick(chart, Qt::Key_Backspace);
        QCOMPARE(chart->xAxis->range().lower, first.lower);
        QCOMPARE(chart->xAxis->range().upper, first.upper);

        // The wheel zooms time around the mouse, Ctrl+wheel the Y axis alone.
        chart->replot(QCustomPlot::rpImmediateRefresh);
        // Offset from the centre so a zoom about the mouse differs from a zoom about the middle.
        const QPoint at = chart->axisRect()->rect().center() + QPoint(120, 40);
        const double time = chart->xAxis->pixelToCoord(at.x());
        const QCPRange y = chart->yAxis->range();
        // One wheel notch away from the user, an angle delta of 120, at the chosen point.
        auto wheel = [&](Qt::KeyboardModifiers modifiers) {
            QWheelEvent e(at, chart->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(chart, &e);
        };
        wheel(Qt::NoModifier);
        QVERIFY(chart->xAxis->range().size() < 0.9 * first.size());
        // The time under the mouse stays where it was, within a millionth of the screen's width,
        // while the range shrinks below nine tenths.
        QVERIFY(qAbs(chart->xAxis->pixelToCoord(at.x()) - time) < 1e-6 * first.size());
        const QCPRange afterTime = chart->xAxis->range();
        // With Ctrl the X range stays and only the Y range shrinks.
        wheel(Qt::ControlModifier);
        QCOMPARE(chart->xAxis->range().lower, afterTime.lower);
        QVERIFY(chart->yAxis->range().size() < y.size());
        QTest::keyClick(chart, Qt::Key_Backspace);
        QCOMPARE(chart->xAxis->range().lower, first.lower);

        // The readout: each shown value at the record nearest the mouse; a hidden one says
        // nothing.
        ListaKanWyk::main().items[7].onoff = false;
        graph->applyValueSettings();
        chart->replot(QCustomPlot::rpImmediateRefresh);
        graph->showCursor(at);
        // The mouse's time in axis units, the seconds the series x values hold.
        const double mouse = chart->xAxis->pixelToCoord(at.x());
        for (int i = 0; i < 8; ++i) {
            const QString shown = graph->findChild<QWidget*>(QString("kop%1").arg(i))
                                      ->findChild<QLabel*>("KANwartosc")
                                      ->text();
            if (i == 7) {
                QVERIFY(shown.isEmpty());
                continue;
            }
            const QVector<double>& xs = graph->series()[i].x;
            // Strict comparison keeps the earlier record when two are equally near.
            int nearest = 0;
            for (int k = 1; k < xs.size(); ++k) {
                if (qAbs(xs[k] - mouse) < qAbs(xs[nearest] - mouse)) {
                    nearest = k;
                }
            }
            // Seven significant digits with a decimal comma, and the time from seconds converted
            // to milliseconds in UTC.
            const QString value =
                QString::number(graph->series()[i].y[nearest], 'g', 7).replace('.', ',');
            const QString when =
                QDateTime::fromMSecsSinceEpoch(qint64(std::llround(xs[nearest] * 1000)), Qt::UTC)
                    .toString("yy-MM-dd HH:mm:ss");
            QCOMPARE(shown, QString("= %1   at %2").arg(value, when));
        }
        UiFixture::shot(&frame, "graph-crosshair");
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(chart, &leave);
        // The first KANwartosc label found must be empty once the mouse leaves.
        QVERIFY(graph->findChild<QLabel*>("KANwartosc")->text().isEmpty());
    }

    // A clock set back: records 00:00-00:19, then 00:05:30-00:14:30. Every record is drawn at
    // its time, the window says the file is out of order, and the points are whole at the
    // screen's edges.
    void timesGoingBackwardsAreDrawnAtTheirTimes() {
        // The first part has 20 records one minute apart.
        UiFixture f;
        const QString path = f.write("back.txt", UiFixture::spec(FileKind::Main, 20));
        // The second part has 10 records starting 5 min 30 s after the first and numbered from 21,
        // so all its times fall inside the first part's span.
        FixtureSpec later = UiFixture::spec(FileKind::Main, 10);
        later.startSeconds += 5 * 60 + 30;
        later.firstSequence = 21;
        // ReadHeading must succeed for dataStart to be known; only the records after the heading
        // are appended to the first file.
        CLSplik tail(f.write("later.txt", later));
        QCOMPARE(tail.ReadHeading(), 0);
        QFile in(tail.path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        in.seek(tail.dataStart);
        QFile out(path);
        QVERIFY(out.open(QIODevice::Append));
        QVERIFY(out.write(in.readAll()) > 0);
        out.close();
        Host host;
        host.open(FileKind::Main, path);
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        start(frame, {0});
        TFRMwykres* graph = frame.graph();
        const QVector<double>& x = graph->series()[0].x;
        // All 30 records are drawn in time order, so the first and last points are the first
        // part's ends, minutes 0 and 19.
        QCOMPARE(x.size(), 30);
        QVERIFY(std::is_sorted(x.begin(), x.end()));
        QCOMPARE(x.first(), 1704067200.0);
        QCOMPARE(x.last(), 1704067200.0 + 19 * 60);
        auto* order = graph->findChild<QLabel*>("Lorder");
        // The out-of-order label shows with the text the window publishes.
        QVERIFY(order->isVisible());
        QCOMPARE(order->text(), TFRMwykres::outOfOrderText());
        UiFixture::shot(&frame, "graph-out-of-order");
        // Each point lies inside the plot, none on its edge.
        QCPGraph* line = graph->chart()->graph(0);
        QCOMPARE(line->dataCount(), 30);
        graph->chart()->replot(QCustomPlot::rpImmediateRefresh);
        const QCPRange range = graph->chart()->xAxis->range();
        // The X range reaches past both ends, and the end points are at least four pixels inside
        // the axis rectangle, so their markers are not cut.
        QVERIFY(x.first() > range.lower && x.last() < range.upper);
        QVERIFY(graph->chart()->xAxis->coordToPixel(x.first()) -
                    graph->chart()->axisRect()->left() >=
                4);
        QVERIFY(graph->chart()->axisRect()->right() -
                    graph->chart()->xAxis->coordToPixel(x.last()) >=
                4);
        // A file in order says nothing.
        Host inOrder;
        inOrder.open(FileKind::Main, f.write("ok.txt", UiFixture::spec(FileKind::Main, 20)));
        TFRMnawykres plain(inOrder, static_cast<CLSplik&>(*inOrder.file));
        // The frame is shown because isVisible is false for any widget whose window is hidden;
        // without it the last check would pass for any label.
        plain.show();
        choose(plain, {0});
        QTest::mouseClick(plain.findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        QVERIFY(!plain.graph()->findChild<QLabel*>("Lorder")->isVisible());
    }

    // Undo by the mouse returns to the view before the zoom (not to the screen's start); the
    // arrows move the graph even from a focused button; points left out are said.
    void undoFocusAndCrowdedPoints() {
        // 12000 records give six screens.
        UiFixture f;
        Host host;
        host.open(FileKind::Main, f.write("m.txt", UiFixture::spec(FileKind::Main, 12000)));
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        start(frame, {0});
        TFRMwykres* graph = frame.graph();
        QCustomPlot* chart = graph->chart();
        const QCPRange start = chart->xAxis->range();
        QToolButton* all = button(*graph, "TBwkr_caly");
        // The focused button is a tool button; the Right key must still move the graph instead of
        // being taken by the button.
        all->setFocus();
        QTest::keyClick(all, Qt::Key_Right);
        const QCPRange moved = chart->xAxis->range();
        QVERIFY(moved.lower > start.lower);
        graph->percentZoom(115);
        QVERIFY(chart->xAxis->range().size() < moved.size());
        // A press at 300,300 and a selection accepted with its release at 100,100, up and left of
        // the press, is a drag the window takes as undo, per the checks below.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 300), QPointF(300, 300),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        emit chart->mousePress(&press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(100, 100), QPointF(100, 100),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        emit chart->selectionRect()->accepted(QRect(100, 100, 200, 200), &release);
        // Undo returns to the moved view before the zoom, not to the screen's start.
        QCOMPARE(chart->xAxis->range().lower, moved.lower);
        QCOMPARE(chart->xAxis->range().upper, moved.upper);
        QCOMPARE(text(*graph, "LEinfo"), QString("Screen 1 of 6"));

        // All 12000 points on one screen: too many to mark, and the button says so.
        GraphSettings whole = graph->settings();
        // Paging off puts every record on one screen, with markers requested.
        whole.Ekrany = false;
        whole.PKonoff = true;
        graph->setSettings(whole);
        // The settings applied are drawn once (a year's drawing takes its time).
        int drawn = 0;
        // Counts redraws only around ustaw_wykres.
        const auto counting =
            connect(chart, &QCustomPlot::afterReplot, this, [&drawn] { ++drawn; });
        graph->ustaw_wykres();
        disconnect(counting);
        QCOMPARE(drawn, 1);
        QToolButton* points = button(*graph, "WKRpunkty");
        QVERIFY(points->isChecked());
        // With too many points the markers stay requested, but none are drawn and the tooltip says
        // so.
        QVERIFY2(points->toolTip().startsWith("Show data value points - not drawn now"),
                 qPrintable(points->toolTip()));
        QCOMPARE(chart->graph(0)->scatterStyle().shape(), QCPScatterStyle::ssNone);
        // A 600-second window holds about ten one-minute records, so the markers are drawn again
        // and the tooltip loses its note.
        graph->zoomTo(start.lower, start.lower + 600, 0, 100);
        QCOMPARE(points->toolTip(), QString("Show data value points"));
        QCOMPARE(chart->graph(0)->scatterStyle().shape(), QCPScatterStyle::ssDisc);
    }

    // The picture a script writes keeps its legend below the plot, off the data.
    void theWrittenGraphsLegendIsOutsideThePlot() {
        // A picture built without the frame has a legend for six values that lies entirely below
        // the axis rectangle.
        UiFixture f;
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 300);
        spec.channels = 8;
        CLSplik file(f.write("m.txt", spec));
        QCOMPARE(file.ReadHeading(), 0);
        QList<KanWyk> values;
        QString error;
        // Opens a chart straight from the archive for values 0 to 5, as a script would, filling
        // values with their entries and error on failure.
        auto graph =
            GraphExport::open(file, {0, 1, 2, 3, 4, 5}, "ADMIN", QSize(1200, 800), values, error);
        QVERIFY2(graph, qPrintable(error));
        GraphExport::addLegend(graph->chart(), values);
        graph->chart()->replot(QCustomPlot::rpImmediateRefresh);
        QCOMPARE(graph->chart()->legend->itemCount(), 6);
        QVERIFY(graph->chart()->legend->visible());
        QVERIFY(
            !graph->chart()->legend->outerRect().intersects(graph->chart()->axisRect()->rect()));
        QVERIFY(graph->chart()->legend->outerRect().top() >= graph->chart()->axisRect()->bottom());
    }

    // Drawn from the file's summary (the whole of 200 000 records), from the records read for
    // a screen, and zoomed to a day, the picture is the one every point gives: pixels left
    // unmatched only where anti-aliasing shades a line's edge.
    void picturesFromTheSummaryMatchEveryPoint() {
        // Four value cases, each one value at a time, must give the same picture whether the chart
        // draws from its reduced feed or from every point.
        UiFixture f;
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 200000);
        spec.channels = 4;
        // Marks go every 20011 records from record 5000, ten times: a missing value on channel 1,
        // an emergency value three records later on channel 2, and a status C forty records later.
        for (qint64 i = 5000; i < spec.records; i += 20011) {
            spec.noValue << qMakePair(i, 1);
            spec.emergency << qMakePair(i + 3, 2);
            spec.status[i + 40] = 'C';
        }
        CLSplik file(f.write("m.txt", spec));
        QCOMPARE(file.ReadHeading(), 0);
        QList<KanWyk> values;
        QString error;
        auto graph = GraphExport::open(file, {0, 1, 2}, "ADMIN", QSize(1400, 900), values, error);
        QVERIFY2(graph, qPrintable(error));
        QCustomPlot* chart = graph->chart();
        // series() holds every point of each value, which the full picture feeds straight into the
        // chart.
        const QVector<GraphSeries>& every = graph->series();
        // The same chart with every point fed, for each range the store draws.
        auto picture = [&](bool all) {
            if (all) {
                for (int i = 0; i < every.size(); ++i) {
                    // Feeding every point replaces what feedView gave the graph, so the reduced
                    // picture must be taken first.
                    chart->graph(i)->setData(every[i].x, every[i].y, true);
                }
            }
            // Both pictures are drawn at the same size and format so their pixels compare one to
            // one.
            return chart->toPixmap(1400, 900).toImage().convertToFormat(QImage::Format_RGB32);
        };
        // Pixels of one picture with no pixel of about its colour within one pixel in the
        // other, per thousand coloured pixels.
        auto unmatched = [](const QImage& a, const QImage& b) {
            int coloured = 0;
            int lost = 0;
            // The outer ring of pixels is skipped so the neighbour lookups below stay inside the
            // image.
            for (int y = 1; y + 1 < a.height(); ++y) {
                for (int x = 1; x + 1 < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y);
                    if (qGray(p) > 200 && qAbs(qRed(p) - qBlue(p)) < 30) {
                        continue;  // background, grid and anti-aliasing's palest shades
                    }
                    ++coloured;
                    bool found = false;
                    for (int dy = -1; dy <= 1 && !found; ++dy) {
                        for (int dx = -1; dx <= 1 && !found; ++dx) {
                            const QRgb q = b.pixel(x + dx, y + dy);
                            // A neighbour matches when the summed red, green and blue differences
                            // are under 120.
                            found = qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) +
                                        qAbs(qBlue(p) - qBlue(q)) <
                                    120;
                        }
                    }
                    lost += found ? 0 : 1;
                }
            }
            // A picture with no coloured pixels counts as wholly unmatched, so a blank drawing
            // fails.
            return coloured == 0 ? 1000.0 : 1000.0 * lost / coloured;
        };
        GraphSettings s = graph->settings();
        // The fixtures' first record time; with one record a minute, minute m is record m.
        const double start = 1704067200.0;
        struct Case {
            const char* what;
            bool paged;
            double from, to;  // minutes; 0 and 0 for the screen as the graph shows it
        };
        // A day is 1440 minutes of records 100000 to 101440, with no marks; the week spans 10080
        // records holding the marks near record 145077.
        const Case cases[] = {{"the whole file", false, 0, 0},
                              {"the first screen", true, 0, 0},
                              {"a day", false, 100000, 101440},
                              {"a week across marks", false, 140000, 150080}};
        for (const Case& c : cases) {
            s.Ekrany = c.paged;
            graph->setSettings(s);
            // Redraws with the case's paging before any zoom.
            graph->ustaw_wykres();
            if (c.to > c.from) {
                graph->zoomTo(start + 60 * c.from, start + 60 * c.to, 0, 100);
                // Show all also resets X to the screen, so the X range is zoomed again with the Y
                // range it found.
                graph->TBwkr_calyClick();  // Y to the values in view
                graph->zoomTo(start + 60 * c.from, start + 60 * c.to, chart->yAxis->range().lower,
                              chart->yAxis->range().upper);
            }
            // One value at a time: where lines cross, which is on top says nothing.
            for (int shown = 0; shown < every.size(); ++shown) {
                for (int i = 0; i < chart->graphCount(); ++i) {
                    // Graph i and graph i plus the number of values belong to the same value, as
                    // the marks graphs do, so a value is shown with its marks.
                    chart->graph(i)->setVisible(i % every.size() == shown);
                }
                graph->feedView(true);
                const QImage summary = picture(false);
                // The reduced point count is read before the full picture overwrites the data.
                const int fed = chart->graph(shown)->dataCount();
                const QImage full = picture(true);
                if (!c.paged) {
                    // Without paging the whole range must be drawn from fewer than 20000 of the
                    // 200000 records.
                    QVERIFY2(fed < 20000, c.what);  // drawn from far fewer points than records
                }
                // The case's index comes from its place in the array, so every picture gets its
                // own name.
                const QString name = QString("graph-%1-value-%2").arg(&c - cases).arg(shown);
                UiFixture::shot(summary, name + "-summary");
                UiFixture::shot(full, name + "-every-point");
                const double one = unmatched(summary, full);
                const double other = unmatched(full, summary);
                // Both directions are checked, so neither picture may have a line the other lacks.
                QVERIFY2(one < 3 && other < 3,
                         qPrintable(QString("%1, value %2: %3 and %4 per thousand unmatched")
                                        .arg(c.what)
                                        .arg(shown)
                                        .arg(one)
                                        .arg(other)));
            }
        }
    }

    // The usual drawing joins across missing values; the setting breaks the lines there
    // instead. Emergency values carry a mark of their own either way.
    void linesBreakWhereValuesAreMissingAndEmergencyValuesAreMarked() {
        // 100 records, with status C at 10, no value on channel 0 at 20, an emergency value on
        // channel 0 at 30, and a gap in record numbers after 50.
        UiFixture f;
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 100);
        spec.status = {{10, 'C'}};
        spec.noValue = {{20, 0}};
        spec.emergency = {{30, 0}};
        spec.gapAfter = {50};
        Host host;
        host.open(FileKind::Main, f.write("m.txt", spec));
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        start(frame, {0, 1});
        TFRMwykres* graph = frame.graph();
        QCustomPlot* chart = graph->chart();
        auto gaps = [&](int g) {
            int n = 0;
            for (auto it = chart->graph(g)->data()->constBegin();
                 it != chart->graph(g)->data()->constEnd(); ++it) {
                n += std::isnan(it->value) ? 1 : 0;
            }
            return n;
        };
        // Records 10 and 20 are dropped for value 0; by default the line joins across them with no
        // NaN points.
        QCOMPARE(graph->series()[0].x.size(), 98);
        QCOMPARE(chart->graph(0)->dataCount(), 98);
        QCOMPARE(gaps(0), 0);
        // The emergency value of record 30, marked apart from the line.
        QCPGraph* marks = chart->graph(2);
        QCOMPARE(marks->dataCount(), 1);
        QCOMPARE(marks->data()->constBegin()->key, 1704067200.0 + 30 * 60);
        QCOMPARE(marks->scatterStyle().shape(), QCPScatterStyle::ssTriangle);
        QCOMPARE(marks->lineStyle(), QCPGraph::lsNone);
        QCOMPARE(chart->graph(3)->dataCount(), 0);

        GraphSettings s = graph->settings();
        // Breaking lines adds NaN points only in the chart; the series keeps its 98 points.
        s.LNprzerwy = true;
        graph->setSettings(s);
        graph->ustaw_wykres();
        QCOMPARE(gaps(0), 3);  // after the "C" record, the missing value, the number gap
        QCOMPARE(gaps(1), 2);
        QCOMPARE(graph->series()[0].x.size(), 98);  // the points themselves stay
        // All 100 records fit on one screen.
        QCOMPARE(text(*graph, "LEinfo"), QString("Screen 1 of 1"));
        UiFixture::shot(&frame, "graph-breaks");
        // Hidden values hide their marks too.
        ListaKanWyk::main().items[0].onoff = false;
        // Hiding value 0 hides its marks graph too.
        graph->applyValueSettings();
        QVERIFY(!marks->visible());
    }

    // A file changed under the graph is noticed before the graph reads it again.
    void aFileChangedUnderTheGraphIsNotReadAgain() {
        // A record appended after the graph opened must be reported and not read; both the percent
        // toggle and the data table refuse with the same message.
        UiFixture f;
        Host host;
        host.open(FileKind::Main, f.write("m.txt", UiFixture::spec(FileKind::Main, 100)));
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        start(frame, {0});
        TFRMwykres* graph = frame.graph();
        auto* percent = graph->findChild<QCheckBox*>("CBXskala_proc");
        percent->click();
        QFile file(host.file->path);
        QVERIFY(file.open(QIODevice::Append));
        // Appends a record in the archive's text form after the graph has read the file.
        file.write("24-01-01;01:40:00;;H;");
        file.close();
        // One Ok for the message the toggle raises when leaving the percent view needs the file
        // again.
        f.prompts.answerMessage(Prompts::Ok);
        percent->click();
        QCOMPARE(f.prompts.last().text, TFRMwykres::changedText("m.txt"));
        // The checkbox stays on and the points stay in 0..100, so nothing was read.
        QVERIFY(percent->isChecked());  // still the 0-100 % view, nothing read
        for (double v : graph->series()[0].y) {
            QVERIFY(v >= 0 && v <= 100);
        }
        f.prompts.answerMessage(Prompts::Ok);
        // Opening the data table meets the same change, creates no table and raises the second
        // message.
        frame.Tabeladanych1Click();
        QVERIFY(!frame.dataTable());
        QCOMPARE(f.prompts.last().text, TFRMwykres::changedText("m.txt"));
        QVERIFY(f.prompts.allAnswered());
    }

    void emptyGraphHasNoDates() {
        // An archive with no records still opens a graph, with no dates under the X axis.
        UiFixture f;
        Host host;
        host.open(FileKind::Main, f.write("m.txt", UiFixture::spec(FileKind::Main, 0)));
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        choose(frame, {0});
        QTest::mouseClick(frame.findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        QVERIFY(frame.graph());
        QVERIFY(!frame.graph()->chart()->xAxis->tickLabels());
    }

    // Leaving an empty Y maximum raises one message, and focus goes back to the field.
    void leavingAnInvalidLimitWarnsOnce() {
        UiFixture f;
        // A null graph: the dialog is built only for its section.
        TFustwyk dialog(nullptr, "ADMIN 03");
        dialog.show();
        // Focus changes reach widgets only in the active window, so the dialog is activated and
        // awaited first.
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.findChild<QCheckBox*>("CBY")->setChecked(true);
        // Setting the checkbox does not run the handler, so CBYClick is called to enable the limit
        // fields.
        dialog.CBYClick();
        auto* max = dialog.findChild<QLineEdit*>("EYmax");
        auto* min = dialog.findChild<QLineEdit*>("EYmin");
        max->setText("");
        max->setFocus();
        QVERIFY(max->hasFocus());
        f.prompts.answerMessage(Prompts::Ok);  // one answer: a second box fails the test
        // Moving focus to min checks max, which is empty.
        min->setFocus();
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.calls.size(), 1);
        // Focus is back on max after the warning.
        QVERIFY(max->hasFocus());
    }

    void settingsDialog() {
        // The limit fields filter keys, swap reversed limits, refuse an empty maximum, and store
        // every key in a fixed order on applying.
        UiFixture f;
        Host host;
        host.open(FileKind::Main, f.write("m.txt", UiFixture::spec(FileKind::Main, 100)));
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        choose(frame, {0});
        QTest::mouseClick(frame.findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        TFustwyk dialog(frame.graph(), frame.section());
        dialog.show();
        UiFixture::shot(&dialog, "graph-settings");
        auto* min = dialog.findChild<QLineEdit*>("EYmin");
        auto* max = dialog.findChild<QLineEdit*>("EYmax");
        // Ticking CBY enables the limit fields.
        dialog.findChild<QCheckBox*>("CBY")->click();
        QVERIFY(min->isEnabled());
        min->clear();
        // Only a leading minus and one comma get through; the later minus, the comma, the point
        // and the letter are dropped.
        QTest::keyClicks(min, "-12,5-,.x");
        QCOMPARE(min->text(), QString("-12,5"));
        max->setText("10");
        min->setText("20");
        // Max 10 with min 20 is accepted and the two are swapped.
        QVERIFY(dialog.OSY_max_min_exit());
        QCOMPARE(max->text(), QString("20"));
        QCOMPARE(min->text(), QString("10"));
        max->setText("");
        f.prompts.answerMessage(Prompts::Ok);
        // An empty maximum fails the check with the message below.
        QVERIFY(!dialog.OSY_max_min_exit());
        QCOMPARE(f.prompts.last().text,
                 QString("Maximum Y scale - value error.\nCorrect item at edition field."));
        max->setText("30");
        auto* points = dialog.findChild<QLineEdit*>("Eilepunkt");
        points->clear();
        // The points field keeps digits only.
        QTest::keyClicks(points, "5a0-0");
        QCOMPARE(points->text(), QString("500"));
        // Applies the dialog, storing its values in the frame's section.
        dialog.BpowrotClick("Bpowrot");
        const IniFile ini = cfg(f);
        QCOMPARE(ini.readString(frame.section(), "PKTekran", ""), QString("500"));
        QCOMPARE(ini.readString(frame.section(), "SkalaYmax", ""), QString("30"));
        // A dialog with no graph still writes all thirteen keys, in this order, to a section not
        // in use before.
        TFustwyk fresh(nullptr, "Jan 07");
        fresh.BpowrotClick("Bpowrot");
        QCOMPARE(
            cfg(f).readSection("Jan 07"),
            (QStringList{"LNonoff", "LNstyl", "LNgrub", "PKonoff", "PKgrub", "TLOkolor", "OTHkolor",
                         "SkalaY", "SkalaYmax", "SkalaYmin", "Ekrany", "PKTekran", "LNprzerwy"}));
        // Applying ends with the page change: the user scale is written off again.
        QCOMPARE(ini.readString(frame.section(), "SkalaY", ""), QString("0"));
    }

    void hourlyValuesAndKeys() {
        // Two totalisers and three channels give 14 values in the hourly list.
        UiFixture f;
        Host host;
        FixtureSpec spec = UiFixture::spec(FileKind::Hourly, 30);
        spec.totalisers = 2;
        spec.channels = 3;
        host.open(FileKind::Hourly, f.write("h.txt", spec));
        TFRMnawykresSS frame(host, static_cast<CLSpliksumsred&>(*host.file));
        QCOMPARE(text(frame, "Lkanall"), QString("14"));
        auto* list = frame.findChild<QListWidget*>("L_kan_dost");
        QCOMPARE(list->item(0)->text(), QString("E1.Tot [m3] "));
        QCOMPARE(list->item(5)->text(), QString("T1 time [s] Temperature 1"));
        // Rows 0, 4 and 9 give items in list order; each keeps the key its settings are stored
        // under.
        choose(frame, {0, 4, 9});
        const auto& items = ListaKanWyk::hourly().items;
        QCOMPARE(items[1].settingsKey, QString("AT1max"));
        QCOMPARE(items[2].settingsKey, QString("AP1time"));
        QCOMPARE(items[0].settingsKey, QString("Totaliser 1"));
        QTest::mouseClick(frame.findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        QCOMPARE(frame.graph()->series()[0].x.size(), 30);
        // The hourly fixture's third point must be 1005.
        QCOMPARE(frame.graph()->series()[0].y[2], 1005.0);
        // The hourly frame installs its own menu.
        QCOMPARE(frame.menu()->objectName(), QString("MMwykresSS"));
    }

    void pagingCounts() {
        // 4500 records at 2000 a screen round up to 3; zero per screen, no records, or exactly
        // 2000 give one screen.
        QCOMPARE(GraphData::screens(2000, {4500, 10}), 3);
        QCOMPARE(GraphData::screens(0, {4500}), 1);
        QCOMPARE(GraphData::screens(2000, {}), 1);
        QCOMPARE(GraphData::screens(2000, {2000}), 1);
        // Equal values all become 50; otherwise min goes to 0 and max to 100, so 2 among 1 and 3
        // becomes (2-1)/(3-1)*100 = 50.
        QVector<double> y{7, 7, 7};
        GraphData::toPercent(y);
        QCOMPARE(y, (QVector<double>{50, 50, 50}));
        QVector<double> z{1, 3, 2};
        GraphData::toPercent(z);
        QCOMPARE(z, (QVector<double>{0, 100, 50}));
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn.
QTEST_MAIN(GraphsTest)
#include "GraphsTest.moc"
