/*
 * Shows one report's pages as a print preview laid over a cover widget, and prints them to a
 * printer or to a PDF file. The constructor builds the toolbar, the printer and progress row, the
 * scrolling page view and the status bar, and starts following the cover's resizes. start() must
 * come next: it asks for a description, renames the main window, hides its menu and calls build().
 * build() runs the Builder into doc_, hands the result to PagePreview and resets to page 1 at
 * whole-page zoom. Print settings keep a QPrinter in printer_ that later builds and prints use,
 * printWith() wraps each print run with progress and Cancel, and the destructor puts the caption
 * and menu back.
 */
#include "reports/TFREP.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "reports/PagePreview.h"
#include "reports/PrintProgress.h"
#include "reports/ReportDocument.h"
#include "reports/ReportPrinter.h"
#include "shell/OpenFileHost.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"
#include "shell/StatusBar.h"

namespace k417 {

namespace {

// Adds a text-only tool button to the bar; the bar becomes its parent, so the button is deleted
// with the toolbar.
QToolButton* tool(QToolBar* bar, const QString& text, const QString& name, const QString& hint) {
    auto* b = new QToolButton(bar);
    b->setText(text);
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
}

}  // namespace

// An empty name stands for no printer found, since the constructor leaves printerName_ empty in
// that case; the label then says printing goes to a PDF file.
QString TFREP::printerLine(const QString& name) {
    if (name.isEmpty()) {
        return QStringLiteral("Printer: none installed - \"Print report\" saves a PDF file");
    }
    return QStringLiteral("Printer: ") + name;
}

// Parents the preview to cover and sizes it to cover's rect, so it lies over cover's whole client
// area; kind is only kept for rodzaj().
TFREP::TFREP(char kind, const QString& suffix, Builder build, OpenFileHost* host, QWidget* cover)
    : QWidget(cover), kind_(kind), build_(std::move(build)), host_(host), cover_(cover) {
    setObjectName(QStringLiteral("PWwidok"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    TBmenu_ = bar;
    bar->setObjectName(QStringLiteral("TBmenu"));
    SB150_ = tool(bar, QStringLiteral("150%"), QStringLiteral("SB150"), QStringLiteral("150%"));
    SBszerstr_ = tool(bar, QStringLiteral("Page width"), QStringLiteral("SBszerstr"),
                      QStringLiteral("page width"));
    SBcalastr_ = tool(bar, QStringLiteral("All page"), QStringLiteral("SBcalastr"),
                      QStringLiteral("all page"));
    // The three zoom buttons are exclusive, so checking one unchecks the others; applyZoom reads
    // which one is checked, and page width is the starting choice.
    auto* zoom = new QButtonGroup(this);
    for (QToolButton* b : {SB150_, SBszerstr_, SBcalastr_}) {
        b->setCheckable(true);
        zoom->addButton(b);
    }
    zoom->setExclusive(true);
    SBszerstr_->setChecked(true);
    bar->addSeparator();
    First_ = tool(bar, QStringLiteral("|<"), QStringLiteral("First"), QStringLiteral("first page"));
    Previous_ =
        tool(bar, QStringLiteral("<"), QStringLiteral("Previous"), QStringLiteral("previous page"));
    Next_ = tool(bar, QStringLiteral(">"), QStringLiteral("Next"), QStringLiteral("next page"));
    Last_ = tool(bar, QStringLiteral(">|"), QStringLiteral("Last"), QStringLiteral("last page"));
    bar->addSeparator();
    QToolButton* setup = tool(bar, QStringLiteral("Print settings..."),
                              QStringLiteral("SBsetupprn"), QStringLiteral("settings"));
    QToolButton* print = tool(bar, QStringLiteral("Print report"), QStringLiteral("SBdrukuj"),
                              QStringLiteral("print"));
    QToolButton* close = tool(bar, QStringLiteral("Close preview"), QStringLiteral("SBclose"),
                              QStringLiteral("close"));
    print->setShortcut(QKeySequence::Print);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    layout->addWidget(bar);

    auto* info = new QWidget(this);
    info->setObjectName(QStringLiteral("Pinfo"));
    info->setFixedHeight(41);
    auto* row = new QHBoxLayout(info);
    // printersInstalled must be set before its first use just below; tests may replace it later,
    // and SBsetupprnClick and SBdrukujClick call it again each time.
    printersInstalled = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
    if (printersInstalled()) {
        // With printers present but no default, the first listed printer is taken; with none,
        // printerName_ stays empty and printerLine reports that.
        printerName_ = QPrinterInfo::defaultPrinterName();
        if (printerName_.isEmpty()) {
            printerName_ = QPrinterInfo::availablePrinters().constFirst().printerName();
        }
    }
    Lprinter_ = new QLabel(printerLine(printerName_), info);
    Lprinter_->setObjectName(QStringLiteral("Lprinter"));
    row->addWidget(Lprinter_);
    row->addStretch(1);
    // While a report prints: pages done of all, and a way to stop.
    Lprint_ = new QLabel(info);
    Lprint_->setObjectName(QStringLiteral("Lprint"));
    PBprint_ = new QProgressBar(info);
    PBprint_->setObjectName(QStringLiteral("PBprint"));
    PBprint_->setTextVisible(false);
    PBprint_->setFixedWidth(240);
    Bprintstop_ = new QPushButton(QStringLiteral("Cancel printing"), info);
    Bprintstop_->setObjectName(QStringLiteral("Bprintstop"));
    // These three widgets are shown only while printWith runs.
    for (QWidget* w : std::initializer_list<QWidget*>{Lprint_, PBprint_, Bprintstop_}) {
        row->addWidget(w);
        w->hide();
    }
    layout->addWidget(info);

    // The page view is centred horizontally, starts at the top, and takes all the height left by
    // the toolbar, the info row and the status bar (stretch 1).
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QRwidok_ = new PagePreview;
    scroll_->setWidget(QRwidok_);
    layout->addWidget(scroll_, 1);
    // One panel, which reads "Page ? from ?" until build() shows page 1.
    StatusBar_ = new StatusBar(QStringLiteral("StatusBar"), {0}, this);
    StatusBar_->setPanelText(0, QStringLiteral("Page ? from ?"));
    layout->addWidget(StatusBar_);

    // LU_ is a child of the preview but not in the layout: build() and resizeEvent stretch it over
    // the whole widget, so it covers the pages while they are being built.
    LU_ = new QLabel(QStringLiteral("... updating print preview, wait ..."), this);
    LU_->setObjectName(QStringLiteral("LU"));
    LU_->setAlignment(Qt::AlignCenter);
    QFont f = LU_->font();
    f.setBold(true);
    f.setUnderline(true);
    LU_->setFont(f);
    QPalette red = LU_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LU_->setPalette(red);
    LU_->setAutoFillBackground(true);
    LU_->hide();

    connect(SB150_, &QToolButton::clicked, this, &TFREP::SB150Click);
    connect(SBszerstr_, &QToolButton::clicked, this, &TFREP::SBszerstrClick);
    connect(SBcalastr_, &QToolButton::clicked, this, &TFREP::SBcalastrClick);
    connect(First_, &QToolButton::clicked, this, &TFREP::FirstClick);
    connect(Previous_, &QToolButton::clicked, this, &TFREP::PreviousClick);
    connect(Next_, &QToolButton::clicked, this, &TFREP::NextClick);
    connect(Last_, &QToolButton::clicked, this, &TFREP::LastClick);
    connect(setup, &QToolButton::clicked, this, &TFREP::SBsetupprnClick);
    connect(print, &QToolButton::clicked, this, &TFREP::SBdrukujClick);
    connect(close, &QToolButton::clicked, this, &TFREP::SBcloseClick);

    // Default setup shows a modal QPrintDialog on the given printer; only Accepted counts as a
    // choice, and only then does the caller keep the printer's new settings.
    printerSetup = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PSD"));
        return dialog.exec() == QDialog::Accepted;
    };

    suffix_ = suffix;
    // The filter follows cover's resizes (see eventFilter); raise puts the preview above cover's
    // other children.
    cover_->installEventFilter(this);
    setGeometry(cover_->rect());
    raise();
}

// cover_ is checked before the filter is removed; the caption and menu are restored only if
// start() had changed them.
TFREP::~TFREP() {
    if (cover_) {
        cover_->removeEventFilter(this);
    }
    if (started_) {
        cover_->window()->setWindowTitle(keptCaption_);
        if (host_) {
            host_->showMenu(true);
        }
    }
}

// A cancelled prompt gives an empty description, the same as an empty answer.
void TFREP::start() {
    bool ok = false;
    const QString text = Prompts::instance().input(
        this, QStringLiteral("Print description..."),
        QStringLiteral("Additional description on print page:"), QString(), &ok);
    description_ = ok ? text : QString();
    // The main window names the report and has no menu while the preview is shown.
    started_ = true;
    // The caption without the suffix is kept, so the destructor can restore it exactly.
    keptCaption_ = cover_->window()->windowTitle();
    cover_->window()->setWindowTitle(keptCaption_ + suffix_);
    if (host_) {
        host_->showMenu(false);
    }
    show();
    // build() runs with the preview already shown, so applyZoom fits the first page to the
    // cover-sized viewport.
    build();
}

void TFREP::build() {
    // The pages are laid out as they are shown: only the page count is worked out here.
    LU_->setText(QStringLiteral("... updating print preview, wait ..."));
    LU_->setGeometry(rect());
    LU_->show();
    LU_->raise();
    setEnabled(false);
    // The view must let go of the old document before doc_ is replaced, because assigning the
    // unique_ptr deletes the old document.
    QRwidok_->setDocument(nullptr);
    {
        // page lives only for this block, so it spans the build_ call: with settings chosen and a
        // printer, it carries the printer's page layout; otherwise it carries std::nullopt.
        ReportDocument::PageChoice page(pageChosen_ && printer_
                                            ? std::optional<QPageLayout>(printer_->pageLayout())
                                            : std::nullopt);
        // The builder receives the description with its "Description: " prefix; with an empty
        // description it gets the prefix alone.
        doc_ = build_(QStringLiteral("Description: ") + description_);
    }
    QRwidok_->setDocument(doc_.get());
    setEnabled(true);
    LU_->hide();
    // Every build starts on page 1 at whole-page zoom, whatever zoom was chosen before.
    QRwidokPageAvailable();
}

QString TFREP::pageStatusText(int n, int m) {
    return QStringLiteral("Page ") + QString::number(n) + QStringLiteral(" from ") +
           QString::number(m);
}

int TFREP::page() const {
    return QRwidok_->page();
}

int TFREP::pages() const {
    // At least 1, even for an empty or missing document, so showPage's bound of 1..pages() is
    // never empty; for example, a pageCount of 0 gives 1.
    return doc_ ? qMax(1, doc_->pageCount()) : 1;
}

QString TFREP::pageStatus() const {
    return StatusBar_->panelText(0);
}

void TFREP::showPage(int n) {
    // Out-of-range requests are clamped: on a 5-page report, 0 shows page 1 and 7 shows page 5, so
    // Previous and Next never leave the report.
    n = qBound(1, n, pages());
    QRwidok_->setPage(n);
    const int m = pages();
    StatusBar_->setPanelText(0, pageStatusText(n, m));
    LU_->setText(QStringLiteral("... updating print preview, wait ...") + QStringLiteral(" page ") +
                 QString::number(m));
    // The buttons pointing toward an edge are disabled at that edge; with one page, all four are
    // off.
    First_->setEnabled(n > 1);
    Previous_->setEnabled(n > 1);
    Next_->setEnabled(n < m);
    Last_->setEnabled(n < m);
}

void TFREP::QRwidokPageAvailable() {
    FirstClick();
    SBcalastr_->setChecked(true);
    SBcalastrClick();
}

void TFREP::applyZoom() {
    if (!doc_) {
        return;
    }
    const QSizeF paper = doc_->paperSize();
    // 20 pixels of the viewport are kept free in each direction, so the fitted page has a margin;
    // the paper is in document units, so the ratios below give pixels per unit.
    const QSize view = scroll_->viewport()->size() - QSize(20, 20);
    if (SB150_->isChecked()) {
        // 150% of real size: 1.5 times the screen's pixels per inch, divided by the document's
        // units per inch.
        QRwidok_->setZoom(1.5 * logicalDpiX() / ReportDocument::kUnitsPerInch);
    } else if (SBszerstr_->isChecked()) {
        // Page width: for example, an 800-pixel free viewport and a paper 2000 units wide give a
        // zoom of 0.4.
        QRwidok_->setZoom(view.width() / paper.width());
    } else {
        // Whole page: the smaller of the width and height ratios, so the page fits both ways; for
        // example, ratios of 0.4 and 0.3 give 0.3.
        QRwidok_->setZoom(qMin(view.width() / paper.width(), view.height() / paper.height()));
    }
}

// Checking the button again here lets callers such as QRwidokPageAvailable pick a zoom without a
// click.
void TFREP::SB150Click() {
    SB150_->setChecked(true);
    applyZoom();
}

void TFREP::SBszerstrClick() {
    SBszerstr_->setChecked(true);
    applyZoom();
}

void TFREP::SBcalastrClick() {
    SBcalastr_->setChecked(true);
    applyZoom();
}

void TFREP::SBsetupprnClick() {
    // Without a printer there is nothing to set up; the message points to the PDF path that
    // printing takes instead.
    if (!printersInstalled()) {
        Prompts::instance().message(
            this,
            QStringLiteral("No printer is installed.\n\"Print report\" saves the report as a PDF "
                           "file."),
            QStringLiteral("Print settings..."), Prompts::Icon::Information, Prompts::Ok,
            Prompts::Ok);
        return;
    }
    // The dialog works on a copy: cancelling it changes nothing.
    QPrinter chosen(QPrinterInfo::printerInfo(printerName_), QPrinter::HighResolution);
    // Settings from an earlier accepted dialog are carried over, so reopening the dialog shows
    // them.
    if (printer_) {
        chosen.setPrinterName(printer_->printerName());
        chosen.setPageLayout(printer_->pageLayout());
        chosen.setCopyCount(printer_->copyCount());
        chosen.setOutputFileName(printer_->outputFileName());
    }
    if (doc_) {
        // The report's page as it stands is what the dialog offers first.
        chosen.setPageSize(doc_->pageLayout().pageSize());
        chosen.setPageOrientation(doc_->pageLayout().orientation());
    }
    // Without a setup function, or when it returns false, printer_ and the pages stay as they
    // were.
    if (!printerSetup || !printerSetup(chosen)) {
        return;  // nothing changes
    }
    // The kept printer is made anew for the chosen name and each setting is copied over, so the
    // choice outlives the local copy.
    printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(chosen.printerName()),
                                          QPrinter::HighResolution);
    printer_->setPageLayout(chosen.pageLayout());
    printer_->setCopyCount(chosen.copyCount());
    printer_->setCollateCopies(chosen.collateCopies());
    printer_->setDuplex(chosen.duplex());
    printer_->setColorMode(chosen.colorMode());
    printer_->setOutputFileName(chosen.outputFileName());
    printer_->setFromTo(chosen.fromPage(), chosen.toPage());
    // From now on build() lays the pages out on the printer's page layout, so the preview is
    // rebuilt with it.
    pageChosen_ = true;
    printerName_ = printer_->printerName();
    Lprinter_->setText(printerLine(printerName_));
    build();
}

void TFREP::SBdrukujClick() {
    // Does nothing without a document, or while a print run is under way.
    if (!doc_ || printing_) {
        return;
    }
    QString why;
    // A printer whose output file name was set in the dialog prints to that file, and it skips the
    // no-printer branch below.
    const bool toFile = printer_ && !printer_->outputFileName().isEmpty();
    if (!toFile && (!printersInstalled() || printerName_.isEmpty())) {
        // No printer here: the report goes to a PDF file.
        const QString path = Prompts::instance().saveFileName(
            this, QStringLiteral("Print report to PDF file"), ProgramFolder::path(),
            QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"), true);
        // An empty path means the save dialog was cancelled: nothing is written and no message is
        // shown.
        if (path.isEmpty()) {
            return;
        }
        if (printWith([&](Progress& progress) {
                return ReportPrinter::writePdf(*doc_, path, &why, &progress);
            })) {
            // Where the pages went.
            Lprint_->setText(QStringLiteral("Saved to file: ") +
                             QFileInfo(path).absoluteFilePath() + QStringLiteral(" (") +
                             QString::number(doc_->pageCount()) + QStringLiteral(" pages)"));
            Lprint_->show();
        } else if (why != ReportPrinter::cancelledText()) {
            Prompts::instance().writeFailed(this, path, why, QStringLiteral("PRINT ERROR !!!"));
        }
        return;
    }
    // Without earlier settings, a printer is made for the current printer name at high resolution.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printerName_),
                                              QPrinter::HighResolution);
    }
    // What the user chose in the settings (printer, paper, copies) is what prints.
    printer_->setFullPage(true);
    if (printWith([&](Progress& progress) {
            return ReportPrinter::print(*doc_, *printer_, printer_->resolution(), &why, &progress);
        })) {
        Lprint_->setText((printer_->outputFileName().isEmpty()
                              ? QStringLiteral("Sent to printer ") + printer_->printerName()
                              : QStringLiteral("Saved to file: ") + printer_->outputFileName()) +
                         QStringLiteral(" (") + QString::number(doc_->pageCount()) +
                         QStringLiteral(" pages)"));
        Lprint_->show();
    } else if (why != ReportPrinter::cancelledText()) {
        Prompts::instance().message(this, why, QStringLiteral("PRINT ERROR !!!"),
                                    Prompts::Icon::Error, Prompts::Ok, Prompts::Ok);
    }
}

// Runs print synchronously; printing_ holds off SBdrukujClick and SBcloseClick meanwhile, and the
// Cancel button only sets progress's stop request, which the print function sees through progress.
bool TFREP::printWith(const std::function<bool(Progress&)>& print) {
    // The window stays alive and repaints; only Cancel acts while pages go out.
    printing_ = true;
    TBmenu_->setEnabled(false);
    PrintProgress progress(PBprint_, Lprint_);
    const QMetaObject::Connection stop =
        connect(Bprintstop_, &QPushButton::clicked, this, [&progress] { progress.stop(); });
    for (QWidget* w : std::initializer_list<QWidget*>{Lprint_, PBprint_, Bprintstop_}) {
        w->show();
    }
    const bool ok = print(progress);
    disconnect(stop);
    for (QWidget* w : std::initializer_list<QWidget*>{Lprint_, PBprint_, Bprintstop_}) {
        w->hide();
    }
    TBmenu_->setEnabled(true);
    printing_ = false;
    // After a failed run with a stop request, the panel shows the cancelled text; on success or
    // any other failure, the page status comes back.
    StatusBar_->setPanelText(0, ok                         ? pageStatusText(page(), pages())
                                : progress.stopRequested() ? ReportPrinter::cancelledText()
                                                           : pageStatusText(page(), pages()));
    return ok;
}

void TFREP::SBcloseClick() {
    // deleteLater lets this slot return before the widget goes away; closed() is emitted while the
    // preview still exists.
    if (printing_) {
        return;  // Cancel printing first
    }
    hide();
    emit closed();
    deleteLater();
}

bool TFREP::eventFilter(QObject* watched, QEvent* event) {
    // Keeps the preview sized to cover; the event is still passed on unchanged.
    if (watched == cover_ && event->type() == QEvent::Resize) {
        setGeometry(cover_->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void TFREP::resizeEvent(QResizeEvent* event) {
    // A new size moves the wait label over the whole preview and refits the page for the checked
    // zoom.
    QWidget::resizeEvent(event);
    LU_->setGeometry(rect());
    applyZoom();
}

}  // namespace k417
