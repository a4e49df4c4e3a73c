// The data table, its totals and the print preview with its reports.
#include <qcustomplot.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "UiFixture.h"
#include "archive/CLSplik.h"
#include "archive/CLSpliksumsred.h"
#include "archive/FileKindProbe.h"
#include "graphs/TFRMnawykres.h"
#include "graphs/TFRMnawykresSS.h"
#include "graphs/TFRMwykres.h"
#include "reports/DataTable.h"
#include "reports/ReportContent.h"
#include "reports/TFREP.h"
#include "reports/TTABdane.h"
#include "reports/TableReport.h"
#include "shell/OpenFileHost.h"
#include "shell/StatusBar.h"

using namespace k417;
using namespace k417::test;

namespace {

// Records what the code under test asks of its host: the last menu bar installed and every
// showMenu call in order. Tests compare menuShown with sequences such as {false} after start and
// {false, true} after close. The host owns the open archive, and openFile hands out a raw pointer
// that is valid only while the host lives.
struct Host : OpenFileHost {
    std::unique_ptr<ArchiveFile> file;
    QWidget* menu = nullptr;
    // One entry per showMenu call, oldest first, so both a hide and a later show can be checked.
    QList<bool> menuShown;
    ArchiveFile* openFile() const override { return file.get(); }
    void replaceOpenFile(const QString&) override {}
    QString loggedUser() const override { return QStringLiteral("ADMIN"); }
    void installMenu(QMenuBar* m) override { menu = m; }
    // Clears the pointer only; tests that return to a graph expect that graph's own menu bar to be
    // installed again through installMenu.
    void restoreMainMenu() override { menu = nullptr; }
    void showMenu(bool shown) override { menuShown << shown; }
    // The archive kind must match the file written by the fixture; the frames below static_cast
    // the result to the class for that kind. A non-zero code fails the comparison, and QCOMPARE
    // then returns from this helper only.
    void open(FileKind kind, const QString& path) {
        int code = 0;
        file = FileKindProbe::open(kind, path, CodeAlphabet(), code);
        QCOMPARE(code, 0);
    }
};

// A host that shows each installed menu bar over its window, as the main window does, so
// the menus' keys act.
struct WindowHost : Host {
    // Declared before top because top's initializer takes &window; the layout is parented to the
    // window, which deletes it.
    QWidget window;
    QVBoxLayout* top = new QVBoxLayout(&window);
    // Hides the bar being replaced so only one bar is visible. Index 0 puts the bar above the
    // frame that printAndSaveKeys later appends with addWidget.
    void installMenu(QMenuBar* m) override {
        if (menu) {
            menu->hide();
        }
        Host::installMenu(m);
        top->insertWidget(0, m);
        m->show();
    }
    // Applies to whichever bar is current, and does nothing when none has been installed yet.
    void showMenu(bool shown) override {
        Host::showMenu(shown);
        if (menu) {
            menu->setVisible(shown);
        }
    }
};

// Selects the given rows of the channel list, then clicks the button that takes the selection.
// Each row index must exist, because item() returns null past the end.
void choose(QWidget& frame, const QList<int>& rows) {
    auto* list = frame.findChild<QListWidget*>("L_kan_dost");
    for (int r : rows) {
        list->item(r)->setSelected(true);
    }
    QTest::mouseClick(frame.findChild<QPushButton*>("Bkan_wybrane"), Qt::LeftButton);
}

// Builds a table whose first two columns mimic the date and status columns, at widths 114 and 22,
// followed by value columns of the given width. Value columns are named by their own index, so
// grid(4, 64, 2) gives headers Date time, Status, V2, V3 and widths 114, 22, 64, 64. Each cell
// reads "row:column", for example "1:3".
ReportTable grid(int columns, int width, int rows) {
    ReportTable t;
    for (int c = 0; c < columns; ++c) {
        t.headers << (c == 0   ? QStringLiteral("Date time")
                      : c == 1 ? QStringLiteral("Status")
                               : QStringLiteral("V%1").arg(c));
        t.widths << (c == 0 ? 114 : c == 1 ? 22 : width);
    }
    t.rows = rows;
    t.cell = [](int r, int c) { return QStringLiteral("%1:%2").arg(r).arg(c); };
    return t;
}

// Extracts the text of a PDF with pdftotext, keeping the layout and writing to standard output
// ("-"). If the tool is missing or fails, the result is empty and every contains() check on it
// fails.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-layout", path, "-"});
    // Waits at most 30 seconds; output not produced by then is lost.
    p.waitForFinished(30000);
    // The fonts join "fi" and "fl" into one glyph.
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

// Looks up an action by object name anywhere under the menu; returns null when no action has that
// name.
QAction* item(QWidget* menu, const char* name) {
    return menu->findChild<QAction*>(name);
}

}  // namespace

class ReportsTest : public QObject {
    Q_OBJECT

  private slots:
    // Every strip must start with columns 0 and 1, and the value columns counted over all strips
    // must total 20. With only 10 rows, each strip fits on one page, so the page count equals the
    // strip count.
    void stripsRepeatTheFirstTwoColumns() {
        // 20 value columns of 64: several strips across the page.
        const TableReport wide(TableReport::Template::Data, grid(22, 64, 10), {});
        QVERIFY(wide.strips().size() >= 2);
        int columns = 0;
        for (const QList<int>& strip : wide.strips()) {
            QCOMPARE(strip.mid(0, 2), (QList<int>{0, 1}));
            columns += static_cast<int>(strip.size()) - 2;
        }
        QCOMPARE(columns, 20);  // every value column printed once
        QCOMPARE(wide.pageCount(), static_cast<int>(wide.strips().size()));
        // A column wider than the page: printed cut at its edge, not left out.
        const TableReport huge(TableReport::Template::Data, grid(4, 1000, 10), {});
        QCOMPARE(huge.strips().size(), 2);
        QCOMPARE(huge.strips()[0], (QList<int>{0, 1, 2}));
        QCOMPARE(huge.strips()[1], (QList<int>{0, 1, 3}));
        // Rows past a page continue on the next page of the strip.
        const TableReport tall(TableReport::Template::Data, grid(3, 64, 500), {});
        // A ceiling division: if rowsPerPage were 40, then (500 + 39) / 40 = 13 pages. The
        // equality also shows that the three columns fit in a single strip.
        QCOMPARE(tall.pageCount(), (500 + tall.rowsPerPage() - 1) / tall.rowsPerPage());
        // No value column at all: the date and the status still print.
        const TableReport bare(TableReport::Template::Data, grid(2, 64, 3), {});
        // Two columns give one strip holding just the date and status columns.
        QCOMPARE(bare.strips().size(), 1);
    }

    void aCellLongerThanItsColumnIsCutAtItsEdge() {
        // Row 0: a long text in V2, nothing in V3; row 1: both empty.
        ReportTable t = grid(4, 64, 2);
        // Only row 0, column 2 has text: 40 'W's, far wider than the 64-pixel column. Every other
        // cell, including all of V3, is empty, so any ink found in V3 can only come from overflow.
        t.cell = [](int row, int column) {
            return row == 0 && column == 2 ? QString(40, QLatin1Char('W')) : QString();
        };
        const TableReport report(TableReport::Template::Data, t, {});
        // The page is rendered at paper size so printable() coordinates map straight onto image
        // pixels.
        QImage page(report.paperSize().toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            report.paint(p, 1);
        }
        // Counts the pixels in the rectangle whose grey level is below 128; both bounds are
        // inclusive.
        auto dark = [&](const QRect& r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    n += qGray(page.pixel(x, y)) < 128;
                }
            }
            return n;
        };
        // Where the rows are: the first ink under the header labels in the V2 column.
        const int left = int(report.printable().left());
        // V2 starts after the date column (114) and the status column (22); V3 starts 64 further
        // on.
        const int v2 = left + 114 + 22;
        const int v3 = v2 + 64;
        int top = -1;
        // Scans down from 130 pixels below the printable top for the first dark pixel inside V2.
        // top stays -1 if nothing is found, and the next check catches that.
        for (int y = int(report.printable().top()) + 130; y < page.height() && top < 0; ++y) {
            if (dark(QRect(v2 + 4, y, 40, 1)) > 0) {
                top = y;
            }
        }
        QVERIFY(top > 0);
        // The offsets of 4 and 3 keep the count away from the column boundaries themselves.
        QVERIFY(dark(QRect(v2 + 4, top, 50, 8)) > 20);  // the text is there
        QCOMPARE(dark(QRect(v3 + 3, top, 50, 8)), 0);   // and stops at its column
    }

    void thePreviewPagesAndPrintsToPdf() {
        UiFixture f;
        Host host;
        QWidget window;
        window.setWindowTitle("K417-RP");
        window.resize(900, 700);
        window.show();
        // The factory receives the description typed at start and builds the report. The preview
        // is parented to the window, and its 150 rows of eight columns run to more than one page.
        // The window title is left alone until start.
        auto* preview = new TFREP(
            'Z', " - events log print preview",
            [](const QString& description) {
                TableReport::Texts t;
                t.user = "User: ADMIN";
                t.description = description;
                return std::make_unique<TableReport>(TableReport::Template::Data, grid(8, 64, 150),
                                                     t);
            },
            &host, &window);
        // The description is asked first; then the caption names the report, the menu goes.
        QCOMPARE(window.windowTitle(), QString("K417-RP"));
        // The answer is queued before start because start asks for the description.
        f.prompts.answerInput("Weekly check");
        preview->start();
        QCOMPARE(window.windowTitle(), QString("K417-RP - events log print preview"));
        // Starting hides the host's menu once.
        QCOMPARE(host.menuShown, QList<bool>{false});
        QCOMPARE(f.prompts.last().caption, QString("Print description..."));
        QCOMPARE(f.prompts.last().text, QString("Additional description on print page:"));
        QCOMPARE(preview->objectName(), QString("PWwidok"));
        // Without installed printers, the printer label shows the line printerLine gives for an
        // empty name.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            QCOMPARE(preview->findChild<QLabel*>("Lprinter")->text(),
                     TFREP::printerLine(QString()));
        }
        const int pages = preview->pages();
        QVERIFY(pages >= 2);
        QCOMPARE(preview->pageStatus(), QString("Page 1 from %1").arg(pages));
        // On page 1, First and Previous are disabled while Next is enabled.
        QVERIFY(!preview->findChild<QToolButton*>("First")->isEnabled());
        QVERIFY(!preview->findChild<QToolButton*>("Previous")->isEnabled());
        QVERIFY(preview->findChild<QToolButton*>("Next")->isEnabled());
        QVERIFY(preview->findChild<QToolButton*>("SBcalastr")->isChecked());
        preview->findChild<QToolButton*>("Next")->click();
        QCOMPARE(preview->pageStatus(), QString("Page 2 from %1").arg(pages));
        preview->findChild<QToolButton*>("Last")->click();
        QCOMPARE(preview->page(), pages);
        QVERIFY(!preview->findChild<QToolButton*>("Next")->isEnabled());
        // Changes the zoom buttons before the screenshot; FirstClick then goes back to page 1.
        preview->findChild<QToolButton*>("SB150")->click();
        preview->findChild<QToolButton*>("SBszerstr")->click();
        preview->FirstClick();
        UiFixture::shot(&window, "print-preview");
        // No printer here: "Print report" writes a PDF file.
        const QString pdf = f.home.filePath("report.pdf");
        f.prompts.answerFile(pdf);
        preview->findChild<QToolButton*>("SBdrukuj")->click();
        // The file prompt is limited to PDF files.
        QCOMPARE(f.prompts.last().filter, QString("PDF files (*.pdf)"));
        QCOMPARE(preview->findChild<QLabel*>("Lprint")->text(),
                 QString("Saved to file: %1 (%2 pages)").arg(pdf).arg(pages));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains("Description: Weekly check"));
        QVERIFY(text.contains("Date time"));
        // The user line appears once per page, so it is printed on every page, not only the first.
        QCOMPARE(text.count("User: ADMIN"), pages);
        preview->findChild<QToolButton*>("SBclose")->click();
        // Closing deletes the preview only once the event loop runs, so the check retries.
        QTRY_VERIFY(!window.findChild<TFREP*>());
        QCOMPARE(window.windowTitle(), QString("K417-RP"));
        // Closing shows the host's menu again after start hid it.
        QCOMPARE(host.menuShown, (QList<bool>{false, true}));
        QVERIFY(f.prompts.allAnswered());
    }

    void printSettingsAreWhatPrints() {
        UiFixture f;
        QWidget window;
        window.resize(900, 700);
        // Counts factory calls: a report is rebuilt only when new print settings are accepted.
        int builds = 0;
        auto* preview = new TFREP(
            'C', "",
            [&builds](const QString& description) {
                ++builds;
                TableReport::Texts t;
                t.description = description;
                return std::make_unique<TableReport>(TableReport::Template::Data, grid(8, 64, 150),
                                                     t);
            },
            nullptr, &window);
        // Forces the no-printer path whatever the machine has installed.
        preview->printersInstalled = [] { return false; };
        f.prompts.answerInput("");
        preview->start();
        // None installed: the label says so, the settings say where printing goes.
        QCOMPARE(TFREP::printerLine(QString()),
                 QString("Printer: none installed - \"Print report\" saves a PDF file"));
        QCOMPARE(TFREP::printerLine("Office"), QString("Printer: Office"));
        // With no printer, the setup only shows a message, and that message needs this queued Ok.
        f.prompts.answerMessage(Prompts::Ok);
        preview->SBsetupprnClick();
        QVERIFY(f.prompts.last().text.startsWith("No printer is installed."));
        const int portraitPages = preview->pages();
        QCOMPARE(preview->document()->pageLayout().orientation(), QPageLayout::Portrait);
        // A printer's settings: A5 landscape, three copies, into a file.
        preview->printersInstalled = [] { return true; };
        const QString pdf = f.home.filePath("chosen.pdf");
        // A setup that returns false leaves everything as it was: builds stays 1 and the page
        // stays A4.
        preview->printerSetup = [](QPrinter&) { return false; };  // cancelled: nothing changes
        preview->SBsetupprnClick();
        QCOMPARE(builds, 1);
        QCOMPARE(preview->document()->pageLayout().pageSize().id(), QPageSize::A4);
        // Accepts only if the printer comes to the dialog in the report's portrait layout;
        // otherwise it returns false, builds stays 1 and the next comparison fails.
        preview->printerSetup = [pdf](QPrinter& printer) {
            // What the dialog offers first is the report's page.
            if (printer.pageLayout().orientation() != QPageLayout::Portrait) {
                return false;
            }
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(QPageSize::A5));
            printer.setPageOrientation(QPageLayout::Landscape);
            printer.setCopyCount(3);
            return true;
        };
        preview->SBsetupprnClick();
        QCOMPARE(builds, 2);
        QCOMPARE(preview->document()->pageLayout().pageSize().id(), QPageSize::A5);
        QCOMPARE(preview->document()->pageLayout().orientation(), QPageLayout::Landscape);
        // An A5 landscape page is much shorter than an A4 portrait page, so the same 150 rows need
        // more pages.
        QVERIFY(preview->pages() > portraitPages);  // fewer rows to a page
        QCOMPARE(preview->printer()->copyCount(), 3);
        // No file answer is queued; the output file name set in the setup lambda is where the
        // pages go.
        preview->SBdrukujClick();
        QProcess info;
        info.start("pdfinfo", {pdf});
        info.waitForFinished(30000);
        const QString out = QString::fromUtf8(info.readAllStandardOutput());
        // Checks that the PDF's page size is A5 landscape in points, about 595 by 420, with a
        // tolerance for rounding.
        QVERIFY2(out.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 4(19|20)")),
                 qPrintable(out));
        // The PDF holds exactly the preview's page count.
        QVERIFY2(out.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(preview->pages()))),
                 qPrintable(out));
        QVERIFY(f.prompts.allAnswered());
        delete preview;
    }

    void printingShowsItsPagesAndCanBeCancelled() {
        UiFixture f;
        QWidget window;
        window.resize(900, 700);
        window.show();
        auto* preview = new TFREP(
            'C', "",
            [](const QString& description) {
                TableReport::Texts t;
                t.description = description;
                // 20000 rows give more than 100 pages, so printing lasts long enough to be
                // interrupted.
                return std::make_unique<TableReport>(TableReport::Template::Data,
                                                     grid(8, 64, 20000), t);
            },
            nullptr, &window);
        f.prompts.answerInput("");
        preview->start();
        QVERIFY(preview->pages() > 100);
        // A file already there stays as it was when the print is cancelled.
        const QString pdf = f.home.filePath("cancelled.pdf");
        {
            // A file already holding "earlier" must come through the cancelled print unchanged.
            QFile old(pdf);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier");
        }
        f.prompts.answerFile(pdf);
        bool seen = false;
        // A zero-delay timer can only fire while SBdrukujClick is running if the print loop
        // processes events. seen, checked right after the call returns, proves that it does.
        QTimer::singleShot(0, preview, [&] {
            seen = true;
            auto* gauge = preview->findChild<QProgressBar*>("PBprint");
            // A failing check inside the lambda returns from the lambda only; the test itself
            // records the failure.
            QVERIFY(gauge->isVisible());
            QCOMPARE(gauge->maximum(), preview->pages());
            QVERIFY(gauge->value() >= 1);
            QVERIFY(preview->findChild<QLabel*>("Lprint")->text().startsWith("Printing page "));
            QVERIFY(preview->findChild<QLabel*>("Lprint")->text().endsWith(
                QString(" from %1").arg(preview->pages())));
            QVERIFY(!preview->findChild<QToolBar*>("TBmenu")->isEnabled());
            // A close request while pages are going out is ignored, and the preview stays visible.
            preview->SBcloseClick();  // not while pages go out
            QVERIFY(preview->isVisible());
            preview->findChild<QPushButton*>("Bprintstop")->click();
        });
        QElapsedTimer clock;
        clock.start();
        preview->SBdrukujClick();
        QVERIFY(seen);
        // The print must stop long before all pages are done.
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(preview->pageStatus(), QString("Printing cancelled."));
        QCOMPARE(UiFixture::read(pdf), QByteArray("earlier"));
        // The *.pdf* pattern, hidden files included, shows that no other file is left beside the
        // target.
        QVERIFY(QDir(f.home.path()).entryList({"*.pdf*"}, QDir::Files | QDir::Hidden) ==
                QStringList{"cancelled.pdf"});
        // After the cancel, the toolbar works again and the progress bar is hidden.
        QVERIFY(preview->findChild<QToolBar*>("TBmenu")->isEnabled());
        QVERIFY(preview->findChild<QProgressBar*>("PBprint")->isHidden());
        QVERIFY(f.prompts.allAnswered());  // no error box for a cancelled print
        delete preview;
    }

    void aOnePageReport() {
        UiFixture f;
        QWidget window;
        // The false marks the description dialog as cancelled, which must still give an empty
        // description.
        f.prompts.answerInput("", false);  // cancelled: an empty description
        auto* preview = new TFREP(
            'C', "",
            [](const QString& description) {
                TableReport::Texts t;
                t.description = description;
                return std::make_unique<TableReport>(TableReport::Template::Data, grid(4, 64, 3),
                                                     t);
            },
            nullptr, &window);
        preview->start();
        QCOMPARE(preview->description(), QString());
        QCOMPARE(preview->pageStatus(), QString("Page 1 from 1"));
        // With a single page, all four navigation buttons are disabled.
        for (const char* b : {"First", "Previous", "Next", "Last"}) {
            QVERIFY2(!preview->findChild<QToolButton*>(b)->isEnabled(), b);
        }
        delete preview;
    }

    void theDataTableOverTheGraph() {
        UiFixture f;
        Host host;
        // 600 records in a main archive, with record 2 given status 'C'.
        FixtureSpec spec = UiFixture::spec(FileKind::Main, 600);
        spec.status = {{2, 'C'}};
        host.open(FileKind::Main, f.write("m.txt", spec));
        // The cast is only valid because a FileKind::Main file was opened.
        TFRMnawykres frame(host, static_cast<CLSplik&>(*host.file));
        frame.resize(1000, 700);
        frame.show();
        choose(frame, {0, 1, 2});
        QTest::mouseClick(frame.findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        QVERIFY(item(frame.menu(), "Tabeladanych1")->isEnabled());
        // The graph zoomed to the first hour: the table of that hour only.
        frame.graph()->chart()->xAxis->setRange(1704067200.0, 1704067200.0 + 3600);
        item(frame.menu(), "Tabeladanych1")->trigger();
        TTABdane* table = frame.dataTable();
        QVERIFY(table);
        QCOMPARE(table->objectName(), QString("TD"));
        QCOMPARE(host.menu, static_cast<QWidget*>(table->menu()));
        QCOMPARE(table->menu()->objectName(), QString("MMtabdane"));
        QCOMPARE(table->table().records(), 60);  // 61 minutes minus the "C" record
        QCOMPARE(table->findChild<QLabel*>("Ldane")->text(),
                 QString("Data value from 24-01-01 to 24-01-01 01:00:00"));
        // The totals group box stays hidden for a main archive; the hourly test expects it to be
        // shown.
        QVERIFY(table->findChild<QWidget*>("GBrozsum")->isHidden());
        auto* view = table->findChild<QTableView*>("TAB");
        QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QString("Date time"));
        // The model's first row has an empty date; the records start at row 1.
        QCOMPARE(view->model()->data(view->model()->index(0, 0)).toString(), QString());
        QCOMPARE(view->model()->data(view->model()->index(1, 0)).toString(),
                 QString("24-01-01 00:00:00"));
        QCOMPARE(view->columnWidth(0), 114);
        // A header reads from its symbol on, cut at its end; the tip holds it whole; the
        // user can widen a column.
        QHeaderView* header = view->horizontalHeader();
        QCOMPARE(header->textElideMode(), Qt::ElideRight);
        QVERIFY(header->defaultAlignment() & Qt::AlignLeft);
        QCOMPARE(header->sectionResizeMode(2), QHeaderView::Interactive);
        // The tooltip carries the full header text, which the elided header may cut.
        const QString caption = table->table().header(2);
        QCOMPARE(view->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), caption);
        header->resizeSection(2, 300);
        QCOMPARE(view->columnWidth(2), 300);
        // Puts back the 64-pixel width after the resize check.
        header->resizeSection(2, 64);
        // Each legend shows all its lines, none cut or scrolled away.
        for (const char* name : {"Memo1", "Memo2"}) {
            auto* memo = table->findChild<QPlainTextEdit*>(name);
            const int lines = memo->document()->blockCount();
            // The last line's cursor rectangle must lie inside the viewport, so nothing is hidden
            // below the visible area.
            const QRect last =
                memo->cursorRect(QTextCursor(memo->document()->findBlockByNumber(lines - 1)));
            QVERIFY2(last.bottom() <= memo->viewport()->height() && last.top() >= 0, name);
            // The document width is a qreal truncated to int; the -1 allows for rounding.
            const int widest = memo->document()->size().width();
            QVERIFY2(memo->viewport()->width() >= widest - 1, name);
        }
        UiFixture::shot(&frame, "data-table");
        // " Print table... ": the data print.
        f.prompts.answerInput("table");
        // The table's print preview is of kind 'D'.
        item(table->menu(), "Podgldwydruku1")->trigger();
        auto* preview = frame.findChild<TFREP*>();
        QVERIFY(preview);
        QCOMPARE(preview->rodzaj(), 'D');
        const QString pdf = f.home.filePath("table.pdf");
        f.prompts.answerFile(pdf);
        preview->SBdrukujClick();
        const QString text = pdfText(pdf);
        QVERIFY(text.contains("Archive file name: m.txt"));
        QVERIFY(text.contains("Data value from 24-01-01 to 24-01-01 01:00:00"));
        QVERIFY(text.contains("RECORD STATUS"));
        QVERIFY(text.contains("ARCHIVE DATA STATUS"));
        QVERIFY(text.contains("24-01-01 00:59:00"));
        preview->SBcloseClick();
        // "Save as CSV..." of the table's pop-up menu: the same records and values.
        const QString csv = f.home.filePath("table.csv");
        f.prompts.answerFile(csv);
        // Ok answers the message that confirms the save.
        f.prompts.answerMessage(Prompts::Ok);
        table->saveCsv();
        QCOMPARE(f.prompts.last().text, TTABdane::savedText(csv, 60));
        QVERIFY(f.prompts.last().text.endsWith("table.csv\n(60 rows)"));
        const QByteArray rows = UiFixture::read(csv);
        // Lines end in CRLF: one header line plus the 60 records shown.
        QCOMPARE(rows.count("\r\n"), 61);  // the header and the 60 records the table shows
        // The record with status 'C' is not written.
        QVERIFY(!rows.contains(",C,"));
        QVERIFY(rows.startsWith("time,status,number,T1 "));
        // Never over the archive it is made from.
        const QByteArray source = UiFixture::read(host.file->path);
        f.prompts.answerFile(host.file->path);
        f.prompts.answerMessage(Prompts::Ok);
        table->saveCsv();
        QCOMPARE(f.prompts.last().kind, QString("message"));
        QCOMPARE(UiFixture::read(host.file->path), source);
        // " Return... ": the graph and its menu again.
        item(table->menu(), "Powrtdowykresu1")->trigger();
        QVERIFY(!frame.dataTable());
        QCOMPARE(host.menu, static_cast<QWidget*>(frame.menu()));
        QVERIFY(f.prompts.allAnswered());
    }

    // Ctrl+P prints where a print is offered, Ctrl+S saves the data table, Esc closes the
    // preview.
    void printAndSaveKeys() {
        UiFixture f;
        // The frame is deleted explicitly at the end, while the host and its archive still exist.
        auto host = std::make_unique<WindowHost>();
        host->open(FileKind::Main, f.write("m.txt", UiFixture::spec(FileKind::Main, 120)));
        auto* frame = new TFRMnawykres(*host, static_cast<CLSplik&>(*host->file));
        // The frame goes below the menu bar, which installMenu inserts at index 0.
        host->top->addWidget(frame, 1);
        host->window.resize(1000, 700);
        host->window.show();
        // The window must be active for key shortcuts to reach it.
        QApplication::setActiveWindow(&host->window);
        QVERIFY(QTest::qWaitForWindowActive(&host->window));
        choose(*frame, {0});
        QTest::mouseClick(frame->findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        QVERIFY(frame->graph());
        // Ctrl+P is sent to the chart, so it must hold the focus.
        frame->graph()->chart()->setFocus();

        // The graph: its print preview, printed to a PDF file, then closed.
        f.prompts.answerInput("keys");
        // From the graph, Ctrl+P opens a preview of kind 'W'.
        QTest::keyClick(frame->graph()->chart(), Qt::Key_P, Qt::ControlModifier);
        auto* preview = frame->findChild<TFREP*>();
        QVERIFY(preview);
        QCOMPARE(preview->rodzaj(), 'W');
        const QString graphPdf = f.home.filePath("graph.pdf");
        f.prompts.answerFile(graphPdf);
        // In the preview, Ctrl+P triggers the print button, which asks for the queued file.
        QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);  // a button's key clicks it
        // Waits until the file has content instead of assuming it is written at once.
        QTRY_VERIFY(QFileInfo(graphPdf).size() > 0);
        QTest::keyClick(preview, Qt::Key_Escape);
        QTRY_VERIFY(!frame->findChild<TFREP*>());

        // The data table (Alt+D in the graph's menu): Ctrl+S its CSV, Ctrl+P its print.
        QTest::keyClick(&host->window, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(frame->dataTable());
        TTABdane* table = frame->dataTable();
        QVERIFY(table);
        auto* view = table->findChild<QTableView*>("TAB");
        QTRY_VERIFY(view->isVisible());
        view->setFocus();
        const QString csv = f.home.filePath("keys.csv");
        f.prompts.answerFile(csv);
        f.prompts.answerMessage(Prompts::Ok);
        // Nothing was zoomed, so all 120 records are saved.
        QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.prompts.last().text, TTABdane::savedText(csv, 120));
        f.prompts.answerInput("table");
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
        preview = frame->findChild<TFREP*>();
        QVERIFY(preview);
        QCOMPARE(preview->rodzaj(), 'D');
        QTest::keyClick(preview, Qt::Key_Escape);
        QTRY_VERIFY(!frame->findChild<TFREP*>());
        QVERIFY(f.prompts.allAnswered());
        delete frame;
    }

    void theTotalsOfAnHourlyArchive() {
        UiFixture f;
        Host host;
        host.open(FileKind::Hourly, f.write("h.txt", UiFixture::spec(FileKind::Hourly, 48)));
        // The cast is only valid because an hourly archive was opened.
        TFRMnawykresSS frame(host, static_cast<CLSpliksumsred&>(*host.file));
        frame.resize(1000, 700);
        frame.show();
        choose(frame, {0, 1, 2});
        QTest::mouseClick(frame.findChild<QPushButton*>("Bstart"), Qt::LeftButton);
        // Narrows the visible range to 86400 seconds, one day of the 48 hourly records.
        frame.graph()->chart()->xAxis->setRange(1704067200.0, 1704067200.0 + 86400);
        item(frame.menu(), "Tabeladanych1")->trigger();
        TTABdane* table = frame.dataTable();
        QVERIFY(!table->findChild<QWidget*>("GBrozsum")->isHidden());
        auto* begin = table->findChild<QTimeEdit*>("POCZczas");
        auto* end = table->findChild<QTimeEdit*>("KONCczas");
        // The hourly table's value column is 120 pixels wide, unlike the 64 used by the grids
        // above.
        QCOMPARE(table->findChild<QTableView*>("TAB")->columnWidth(2), 120);
        // The interval messages.
        begin->setTime(QTime(10, 0));
        end->setTime(QTime(9, 0));
        table->findChild<QDateEdit*>("KONCdata")->setDate(QDate(2024, 1, 1));
        f.prompts.answerMessage(Prompts::Ok);
        table->BobliczClick();
        QCOMPARE(f.prompts.last().caption, QString("SETTING TIME ERROR!!!"));
        QVERIFY(!table->totalsShown());
        begin->setTime(QTime(2, 0));
        end->setTime(QTime(5, 0));
        table->BobliczClick();
        QVERIFY(table->totalsShown());
        // Once totals are shown, the calculate button is disabled until a reset.
        QVERIFY(!table->findChild<QPushButton*>("Boblicz")->isEnabled());
        auto* totals = table->findChild<QTableWidget*>("TABpom");
        // Values use a comma decimal separator and four places. SUBTRACTION is in row 5 of the six
        // rows.
        QCOMPARE(totals->rowCount(), 6);
        QCOMPARE(totals->item(5, 0)->text(), QString("SUBTRACTION"));
        QCOMPARE(totals->item(5, 2)->text(), QString("7,5000"));
        UiFixture::shot(&frame, "totals");
        // The print of the totals view.
        f.prompts.answerInput("");
        item(table->menu(), "Podgldwydruku1")->trigger();
        auto* preview = frame.findChild<TFREP*>();
        QVERIFY(preview);
        QVERIFY(frame.window()->windowTitle().endsWith(" - print preview, report from...to..."));
        const QString pdf = f.home.filePath("totals.pdf");
        f.prompts.answerFile(pdf);
        preview->SBdrukujClick();
        const QString text = pdfText(pdf);
        QVERIFY(text.contains("REPORT from...to... create: "));
        QVERIFY(text.contains("SUBTRACTION"));
        QVERIFY(text.contains("Archive data value from 24-01-01 02:00:00 to 24-01-01 05:00:00"));
        preview->SBcloseClick();
        // Runs the pending deletion of the closed preview, so the next findChild finds only the
        // new preview.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An END past the records the table shows: the interval's records come from the file,
        // as the command line's totals do, and the print names the interval chosen.
        table->BwszystsumatClick();
        table->findChild<QDateEdit*>("KONCdata")->setDate(QDate(2024, 1, 2));
        table->BobliczClick();
        QCOMPARE(totals->item(3, 0)->text(), QString("24-01-02 05:00:00"));
        // 7,5000 over 3 hours and 67,5000 over 27 hours both work out to 2.5 per hour.
        QCOMPARE(totals->item(5, 2)->text(), QString("67,5000"));
        f.prompts.answerInput("");
        item(table->menu(), "Podgldwydruku1")->trigger();
        preview = frame.findChild<TFREP*>();
        f.prompts.answerFile(pdf);
        preview->SBdrukujClick();
        QVERIFY(
            pdfText(pdf).contains("Archive data value from 24-01-01 02:00:00 to 24-01-02 "
                                  "05:00:00"));
        QVERIFY(pdfText(pdf).contains("67,5000"));
        preview->SBcloseClick();
        // Back to all records; a new calculation starts from an empty sheet.
        table->BwszystsumatClick();
        QVERIFY(!table->totalsShown());
        QCOMPARE(totals->rowCount(), 2);
        QVERIFY(f.prompts.allAnswered());
    }

    void theLogPrintHeading() {
        UiFixture f;
        Host host;
        host.open(FileKind::Events, f.write("e.txt", UiFixture::spec(FileKind::Events, 5)));
        ArchiveFile& file = *host.file;
        QStringList h = ReportContent::logHeading(file, true);
        QVERIFY(h[0].startsWith("Device identification: K417"));
        QCOMPARE(h[1], QString("Control of data encryption: NOT EXECUTED"));
        QCOMPARE(h[2], QString("Control of events continuity: NOT EXECUTED"));
        QCOMPARE(h[3], QString());
        file.encryptionChecked = true;
        file.continuityChecked = true;
        file.correctCount = 4;
        file.invalidCount = 1;
        file.gapCount = 2;
        // With both checks flagged done, their counts appear in the lines. With false as the
        // second argument, the continuity line names the authorization log rather than events.
        h = ReportContent::logHeading(file, false);
        QCOMPARE(h[1], QString("Control of data encryption: number of correct records = 4     "
                               "number of invalid records = 1"));
        QCOMPARE(h[2], QString("Control of autorization log continuity: Number of discontinuity "
                               "periods in autorization log= 2"));
        // Clearing identified changes only the identification line, to "no data".
        file.identified = false;
        QCOMPARE(ReportContent::logHeading(file, true)[0],
                 QString("Device identification: no data"));
    }
};

QTEST_MAIN(ReportsTest)
#include "ReportsTest.moc"
