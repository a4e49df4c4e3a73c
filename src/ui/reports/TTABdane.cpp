/*
 * Shows the records of one archive file in a table with two fixed legends and, for hourly files, a
 * panel that totals the values over a chosen interval. The constructor builds the widgets and the
 * DataTable model for the given range, but the rows arrive only when wypelnij_tabele runs, which
 * swaps the wait label and progress bar for the range label and the table. Calculate checks the
 * interval, lets TotalsTable build the totals from the file, and shows them in TABpom_ in the
 * table's place until "Show all totalisers table" brings the table back. The menu bar's Return and
 * Print are passed on to returnRequested and printRequested, while Ctrl+S and the pop-up menu
 * export the shown channels and range to CSV.
 */
#include "reports/TTABdane.h"

#include <QDateEdit>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "archive/ArchiveFile.h"
#include "archive/HeadingMessages.h"
#include "archive/SameFile.h"
#include "reports/CsvExport.h"
#include "reports/DataTable.h"
#include "reports/TotalsTable.h"
#include "selection/SelectionFrame.h"
#include "shell/Form.h"
#include "shell/Prompts.h"
#include "shell/ViewProgress.h"

namespace k417 {

namespace {

// Puts the lines in a memo inside a titled group box, sized to fit the text.
QGroupBox* legend(QWidget* parent, const QString& title, const QString& groupName,
                  const QString& memoName, const QStringList& lines) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(groupName);
    auto* l = new QVBoxLayout(box);
    QPlainTextEdit* memo = Form::memo(box, lines.join(QLatin1Char('\n')));
    memo->setObjectName(memoName);
    // Every line of a legend shows, whole: no wrapping, as high and as wide as its text.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics = memo->fontMetrics();
    int widest = 0;
    for (const QString& line : lines) {
        widest = qMax(widest, metrics.horizontalAdvance(line));
    }
    // Room around the text: the document margin and frame on both sides, plus 4 pixels; for
    // example, a margin of 4 and a frame of 1 give 2*(4+1)+4 = 14.
    const int margins = 2 * (int(memo->document()->documentMargin()) + memo->frameWidth()) + 4;
    // The height fits the lines exactly; for example, 4 lines at a spacing of 15 with margins of
    // 14 give 74 pixels. The width gets a further 8 pixels beyond the widest line.
    memo->setFixedHeight(metrics.lineSpacing() * int(lines.size()) + margins);
    memo->setMinimumWidth(widest + margins + 8);
    l->addWidget(memo);
    return box;
}

// Seconds since the epoch, as a UTC date and time; the cast cuts off the fraction, so 90.7 gives
// 90 seconds.
QDateTime utc(double seconds) {
    return QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
}

}  // namespace

QStringList TTABdane::recordLegend() {
    return {QStringLiteral("H - history archive record"), QStringLiteral("D - current data"),
            QStringLiteral("F - data from FIFO memory"),
            QStringLiteral("S - hourly archive record")};
}

QStringList TTABdane::valueLegend() {
    return {QStringLiteral("83a5     emergency result equivalent to value 83.5"),
            QStringLiteral("------       input not ready"),
            QStringLiteral("---A--     RTD or TC failure"),
            QStringLiteral("---E--     current over 22mA"),
            QStringLiteral("---||--      current below 3,6mA"),
            QStringLiteral("---Z--     result out of range -9999 ... 99999"),
            QStringLiteral("---P--     failure, no communication with measurement processor")};
}

// from and to are seconds since the epoch (see utc) and bound the rows the DataTable will hold;
// file and values are kept for the totals and the CSV export.
TTABdane::TTABdane(const ArchiveFile& file, const QList<KanWyk>& values, double from, double to,
                   QWidget* parent)
    : QWidget(parent),
      file_(file),
      values_(values),
      hourly_(file.kind() == FileKind::Hourly),
      table_(std::make_unique<DataTable>(file, values, from, to)),
      totals_(std::make_unique<TotalsTable>()) {
    setObjectName(QStringLiteral("TD"));
    // shown_ lists the channel numbers of the values switched on; the CSV export uses it as its
    // choice of values.
    for (const KanWyk& v : values) {
        if (v.onoff) {
            shown_ << v.nrkan;
        }
    }
    setMinimumSize(691, 465);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    // The value legend takes the spare width (stretch 1), while the record legend stays at its own
    // size.
    top->addWidget(legend(this, QStringLiteral(" LEGEND - status (record) "),
                          QStringLiteral("GroupBox2"), QStringLiteral("Memo1"), recordLegend()));
    top->addWidget(legend(this, QStringLiteral(" LEGEND - data value status "),
                          QStringLiteral("GroupBox3"), QStringLiteral("Memo2"), valueLegend()),
                   1);
    GBrozsum_ = new QGroupBox(QStringLiteral(" REPORT from...to... "), this);
    GBrozsum_->setObjectName(QStringLiteral("GBrozsum"));
    auto* g = new QGridLayout(GBrozsum_);
    // Each call adds a label, a date editor and a time editor on one grid row, and stores the new
    // editors through the reference arguments.
    auto picker = [&](int row, const QString& label, const char* dateName, const char* timeName,
                      QDateEdit*& date, QTimeEdit*& time) {
        g->addWidget(Form::label(GBrozsum_, label), row, 0);
        date = new QDateEdit(GBrozsum_);
        date->setObjectName(QLatin1String(dateName));
        date->setDisplayFormat(QStringLiteral("yy-MM-dd"));
        date->setCalendarPopup(true);
        time = new QTimeEdit(GBrozsum_);
        time->setObjectName(QLatin1String(timeName));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        g->addWidget(date, row, 1);
        g->addWidget(time, row, 2);
    };
    picker(0, QStringLiteral("BEGINNING:"), "POCZdata", "POCZczas", POCZdata_, POCZczas_);
    picker(1, QStringLiteral(" END: "), "KONCdata", "KONCczas", KONCdata_, KONCczas_);
    Boblicz_ = Form::button(GBrozsum_, QStringLiteral("Calculate"), QStringLiteral("Boblicz"));
    // Calculate spans both editor rows in the fourth column.
    g->addWidget(Boblicz_, 0, 3, 2, 1);
    top->addWidget(GBrozsum_);
    // Only hourly archive files get the totals controls.
    GBrozsum_->setVisible(hourly_);
    layout->addLayout(top);

    Ldane_ = Form::label(this, table_->rangeText(), QStringLiteral("Ldane"), true);
    Ldane_->setAlignment(Qt::AlignCenter);
    Ldane_->hide();
    layout->addWidget(Ldane_);
    LTD_ = Form::label(this, QStringLiteral("    Downloading data to table. WAIT...    "),
                       QStringLiteral("LTD"), true);
    QPalette blue = LTD_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    LTD_->setPalette(blue);
    LTD_->setAlignment(Qt::AlignCenter);
    layout->addWidget(LTD_);
    CGT_ = new QProgressBar(this);
    CGT_->setObjectName(QStringLiteral("CGT"));
    layout->addWidget(CGT_);

    TAB_ = new QTableView(this);
    TAB_->setObjectName(QStringLiteral("TAB"));
    TAB_->setModel(table_.get());
    QFont small = TAB_->font();
    small.setPointSize(8);  // the widths are those of the program's small grid font
    TAB_->setFont(small);
    TAB_->horizontalHeader()->setFont(small);
    TAB_->verticalHeader()->hide();
    // Rows are a fixed 16 pixels high, and the user cannot resize them.
    TAB_->verticalHeader()->setDefaultSectionSize(16);
    TAB_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A caption starts with its value's symbol: headers read from the left and are cut at
    // the end; the whole caption is the header's tip, and a column can be widened.
    TAB_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    TAB_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TAB_->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    TAB_->setTextElideMode(Qt::ElideRight);
    // The first two columns get fixed starting widths; value columns are wider for hourly files,
    // 120 pixels against 64, and BobliczClick copies these widths to the totals grid.
    TAB_->setColumnWidth(0, 114);
    TAB_->setColumnWidth(1, 22);
    for (int c = 2; c < table_->columnCount(); ++c) {
        TAB_->setColumnWidth(c, hourly_ ? 120 : 64);
    }
    // The table stays hidden until wypelnij_tabele has filled it.
    TAB_->hide();
    TAB_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The pop-up menu is built anew for each request and lives only while exec runs.
    connect(TAB_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* csv = menu.addAction(QStringLiteral("Save as CSV..."));
        csv->setObjectName(QStringLiteral("SaveCsv"));
        csv->setShortcut(QKeySequence::Save);  // shown; the window's own action acts
        connect(csv, &QAction::triggered, this, &TTABdane::saveCsv);
        menu.exec(TAB_->viewport()->mapToGlobal(at));
    });
    layout->addWidget(TAB_, 1);

    PNrozsum_ = new QWidget(this);
    PNrozsum_->setObjectName(QStringLiteral("PNrozsum"));
    auto* p = new QVBoxLayout(PNrozsum_);
    QPushButton* all = Form::button(PNrozsum_, QStringLiteral("Show all totalisers table"),
                                    QStringLiteral("Bwszystsumat"));
    auto* row = new QHBoxLayout;
    row->addWidget(all);
    row->addStretch(1);
    p->addLayout(row);
    TABpom_ = new QTableWidget(2, 2, PNrozsum_);
    TABpom_->setObjectName(QStringLiteral("TABpom"));
    TABpom_->verticalHeader()->hide();
    TABpom_->horizontalHeader()->hide();
    TABpom_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TABpom_->setFont(small);
    TABpom_->setWordWrap(false);
    TABpom_->verticalHeader()->setDefaultSectionSize(16);
    TABpom_->setColumnWidth(0, 114);
    TABpom_->setColumnWidth(1, 26);
    p->addWidget(TABpom_, 1);
    PNrozsum_->hide();
    layout->addWidget(PNrozsum_, 1);

    // The menu bar has no parent, so the destructor deletes it.
    menu_ = new QMenuBar;
    menu_->setObjectName(QStringLiteral("MMtabdane"));
    QAction* back = menu_->addAction(QStringLiteral(" &Return... "));
    back->setObjectName(QStringLiteral("Powrtdowykresu1"));
    QAction* print = menu_->addAction(QStringLiteral(" &Print table... "));
    print->setObjectName(QStringLiteral("Podgldwydruku1"));
    print->setShortcut(QKeySequence::Print);
    // Ctrl+S saves the shown rows as the pop-up menu's "Save as CSV..." does.
    QAction* save = Form::key(this, QStringLiteral("SaveCsvKey"), QKeySequence::Save,
                              Qt::WidgetWithChildrenShortcut);
    // Ignored while the table is hidden, that is, before it is filled or while the totals panel is
    // shown.
    connect(save, &QAction::triggered, this, [this] {
        if (TAB_->isVisible()) {
            saveCsv();
        }
    });
    connect(back, &QAction::triggered, this, &TTABdane::returnRequested);
    connect(print, &QAction::triggered, this, &TTABdane::printRequested);
    connect(Boblicz_, &QPushButton::clicked, this, &TTABdane::BobliczClick);
    connect(all, &QPushButton::clicked, this, &TTABdane::BwszystsumatClick);

    // The interval editors start at the table's range; for other files they keep their defaults
    // and are never shown.
    if (hourly_) {
        POCZdata_->setDate(utc(from).date());
        POCZczas_->setTime(utc(from).time());
        KONCdata_->setDate(utc(to).date());
        KONCczas_->setTime(utc(to).time());
    }
}

TTABdane::~TTABdane() {
    delete menu_;
}

// Must run after construction to load the rows; progress lives only in this block, so it is gone
// before the wait widgets are hidden.
void TTABdane::wypelnij_tabele(StatusBar* status) {
    {
        ViewProgress progress(CGT_, status);
        if (!table_->fill(progress)) {
            // Cut short or unreadable: the rows shown are not the file's.
            Prompts::instance().message(
                this, HeadingMessages::message(file_.kind(), 1) + QStringLiteral("\n") + file_.name,
                HeadingMessages::caption(file_.kind()), Prompts::Icon::Error, Prompts::Ok,
                Prompts::Ok);
        }
    }
    // Even after a failed or cut-short fill, the table is shown with what it holds, after the
    // error message.
    LTD_->hide();
    CGT_->hide();
    Ldane_->show();
    TAB_->show();
}

// isHidden reads the panel's own flag, so the answer does not depend on whether this widget is on
// screen.
bool TTABdane::totalsShown() const {
    return !PNrozsum_->isHidden();
}

void TTABdane::BobliczClick() {
    // The editors' values go to TotalsTable as text, in the same yy-MM-dd and HH:mm:ss formats the
    // editors display.
    const QString beginDate = POCZdata_->date().toString(QStringLiteral("yy-MM-dd"));
    const QString beginTime = POCZczas_->time().toString(QStringLiteral("HH:mm:ss"));
    const QString endDate = KONCdata_->date().toString(QStringLiteral("yy-MM-dd"));
    const QString endTime = KONCczas_->time().toString(QStringLiteral("HH:mm:ss"));
    QString caption;
    const QString error =
        TotalsTable::intervalError(beginDate, beginTime, endDate, endTime, &caption);
    // An empty error means the interval is accepted; otherwise caption holds the message box title
    // and nothing is calculated.
    if (!error.isEmpty()) {
        Prompts::instance().message(this, error, caption, Prompts::Icon::Warning, Prompts::Ok,
                                    Prompts::Ok);
        return;
    }
    // The interval's records come from the file, not only from the range the table shows.
    TotalsTable::Result built = TotalsTable::Result::ReadFailed;
    {
        // No status bar is passed here, and the progress bar is shown only while the totals are
        // built.
        ViewProgress progress(CGT_, nullptr);
        CGT_->show();
        built = totals_->build(file_, values_, beginDate + QLatin1Char(' ') + beginTime,
                               endDate + QLatin1Char(' ') + endTime, progress);
        CGT_->hide();
    }
    if (built == TotalsTable::Result::NoTotalisers) {
        Prompts::instance().plain(this, TotalsTable::noTotalisersText());
        return;
    }
    if (built == TotalsTable::Result::ReadFailed) {
        Prompts::instance().message(
            this, HeadingMessages::message(file_.kind(), 1) + QStringLiteral("\n") + file_.name,
            HeadingMessages::caption(file_.kind()), Prompts::Icon::Error, Prompts::Ok, Prompts::Ok);
        return;
    }
    TABpom_->clear();
    // One grid column per totals column, plus one extra row on top for the header.
    TABpom_->setColumnCount(static_cast<int>(totals_->columns.size()));
    TABpom_->setRowCount(1 + static_cast<int>(totals_->rows.size()));
    for (int i = 0; i < totals_->columns.size(); ++i) {
        // totals_->columns holds TAB_ column indexes, so each totals column gets the width of the
        // table column it comes from.
        TABpom_->setColumnWidth(i, TAB_->columnWidth(totals_->columns[i]));
        auto* h = new QTableWidgetItem(totals_->header[i]);
        QFont bold = h->font();
        bold.setBold(true);
        h->setFont(bold);
        // Header cells are bold on the button colour so that row 0 reads as a header, since the
        // grid's own headers are hidden.
        h->setBackground(palette().color(QPalette::Button));
        TABpom_->setItem(0, i, h);
    }
    for (int r = 0; r < totals_->rows.size(); ++r) {
        for (int i = 0; i < totals_->rows[r].size(); ++i) {
            auto* item = new QTableWidgetItem(totals_->rows[r][i]);
            // Emergency results keep their text; only a tip explains them.
            if (TotalsTable::emergency(totals_->rows[r][i])) {
                item->setToolTip(
                    QStringLiteral("Emergency result: the number with \"a\" in "
                                   "place of its decimal point"));
            }
            TABpom_->setItem(r + 1, i, item);
        }
    }
    // The totals take the table's place, and Calculate stays off until the table is brought back.
    TAB_->hide();
    PNrozsum_->show();
    Boblicz_->setEnabled(false);
}

void TTABdane::BwszystsumatClick() {
    // Brings the table back and resets the grid to the empty 2x2 it was built with.
    PNrozsum_->hide();
    TAB_->show();
    Boblicz_->setEnabled(true);
    TABpom_->clear();
    TABpom_->setRowCount(2);
    TABpom_->setColumnCount(2);
}

// rows = 1 gives "(1 row)", and any other count gives "(n rows)"; for example, 0 gives "(0 rows)".
QString TTABdane::savedText(const QString& path, qint64 rows) {
    return QStringLiteral("Saved to file:\n") + QFileInfo(path).absoluteFilePath() +
           QStringLiteral("\n(") + QString::number(rows) +
           (rows == 1 ? QStringLiteral(" row)") : QStringLiteral(" rows)"));
}

void TTABdane::saveCsv() {
    // The dialog opens in the archive file's folder.
    const QString path = Prompts::instance().saveFileName(
        this, QStringLiteral("Save as CSV..."), QFileInfo(file_.path).absolutePath(),
        QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"), true);
    if (path.isEmpty()) {
        return;
    }
    // The export never goes over the archive it is made from.
    if (SameFile::check(path, file_.path)) {
        Prompts::instance().plain(this,
                                  SelectionFrame::refusalMessage(QFileInfo(file_.path).fileName()));
        return;
    }
    // The export covers the table's own range and only the switched-on channels.
    CsvExport::Options options;
    options.ranged = true;
    options.from = table_->from();
    options.to = table_->to();
    options.values = shown_;
    options.withData = true;  // the rows the table shows, no more
    QString error;
    ViewProgress progress(CGT_, nullptr);
    qint64 rows = 0;
    // ReadFailed and WriteFailed share one message, which carries the text the export left in
    // error.
    switch (CsvExport::write(file_, options, path, error, progress, &rows)) {
        case CsvExport::Result::Written:
            Prompts::instance().plain(this, savedText(path, rows));
            break;
        case CsvExport::Result::NoRecords:
            Prompts::instance().plain(this, QStringLiteral("No record to export."));
            break;
        case CsvExport::Result::ReadFailed:
        case CsvExport::Result::WriteFailed:
            Prompts::instance().writeFailed(this, path, error, QStringLiteral("FILE ERROR !!!"));
            break;
    }
}

}  // namespace k417
