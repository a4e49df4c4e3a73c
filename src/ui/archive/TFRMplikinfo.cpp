/*
 * Shows the heading of the open main archive: its title, six fields, a warning when the file ends
 * inside a record, and a table of channels. The table is parsed from the heading's
 * semicolon-separated channel text. Every heading text is kept as bytes and decoded with
 * Cp1250::decode only for display.
 */
#include "archive/TFRMplikinfo.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "archive/CLSplik.h"
#include "archive/LineText.h"
#include "shell/Cp1250.h"
#include "shell/Form.h"

namespace k417 {

TFRMplikinfo::TFRMplikinfo(CLSplik& file, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FRMplikinfo"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Form::label(this, Cp1250::decode(LineText::body(file.title)),
                                  QStringLiteral("Lopis"), true));

    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    // With zero margins the field rows line up with the title above. Stretching column 1 gives the
    // spare width to the values, while the label column keeps its natural width.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    Form::row(grid, 0, QStringLiteral("Path to data file (disk location):"),
              QStringLiteral("Epath"), file.path);
    Form::row(grid, 1, QStringLiteral("File size [bytes]:"), QStringLiteral("Ebajt"),
              QString::number(file.fileSize));
    Form::row(grid, 2, QStringLiteral("Device name and version from which archive file comes:"),
              QStringLiteral("Empi"), Cp1250::decode(file.deviceName));
    Form::row(grid, 3, QStringLiteral("Device address:"), QStringLiteral("Eadres"),
              Cp1250::decode(file.deviceAddress));
    Form::row(grid, 4, QStringLiteral("Serial number:"), QStringLiteral("Enrser"),
              Cp1250::decode(file.serialNumber));
    Form::row(grid, 5, QStringLiteral("Number of records in archive file:"),
              QStringLiteral("Erekd"), QString::number(file.recordCount));
    layout->addWidget(fields);
    if (file.trailingBytes() > 0) {
        // A count of whole records alone would read as a complete file.
        layout->addWidget(Form::warning(this, ArchiveFile::trailingText(file.trailingBytes()),
                                        QStringLiteral("Lpartial")));
    }

    layout->addWidget(Form::label(this, QStringLiteral("List of archived process values:"),
                                  QStringLiteral("Ltab_opis")));
    // The table is read-only and shows no row numbers. Each row is the font height plus 6 pixels.
    SGkan_ = new QTableWidget(this);
    SGkan_->setObjectName(QStringLiteral("SGkan"));
    SGkan_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGkan_->verticalHeader()->hide();
    SGkan_->verticalHeader()->setDefaultSectionSize(SGkan_->fontMetrics().height() + 6);
    // A zero minimum lets a column with a short title stay as narrow as 10 pixels per character.
    // Without it, a one-character title (10 px) would be widened to the style's minimum.
    SGkan_->horizontalHeader()->setMinimumSectionSize(0);
    // Long values stay on one line instead of wrapping; the widening at the end of fillChannels
    // makes room for them.
    SGkan_->setWordWrap(false);
    layout->addWidget(SGkan_, 1);
    // The table is filled only after its headers and sizes are set up.
    fillChannels(file.channelTable);
}

// The first line gives the column titles, each column 10 pixels per character of its title;
// every further line is one row.
void TFRMplikinfo::fillChannels(const QByteArray& channelTable) {
    // The text is split at '\n' only. A closing newline leaves one empty last piece, which is
    // dropped, so "A;B\n1;2\n" gives a title line and one row, not two rows.
    QList<QByteArray> lines = channelTable.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    // An empty channel text leaves a table with no columns and no rows.
    if (lines.isEmpty()) {
        return;
    }
    const QList<QByteArray> titles = LineText::body(lines.takeFirst()).split(';');
    // The title count fixes the column count for every row.
    SGkan_->setColumnCount(static_cast<int>(titles.size()));
    SGkan_->setRowCount(static_cast<int>(lines.size()));
    for (int c = 0; c < titles.size(); ++c) {
        SGkan_->setHorizontalHeaderItem(c, new QTableWidgetItem(Cp1250::decode(titles[c])));
        // The width comes from the title's byte count before decoding: "Symbol" gives 60 px.
        SGkan_->setColumnWidth(c, 10 * static_cast<int>(titles[c].size()));
    }
    for (int r = 0; r < lines.size(); ++r) {
        const QList<QByteArray> cells = LineText::body(lines[r]).split(';');
        // A row's cells beyond the title count are dropped. A row with fewer cells leaves the rest
        // without items, and the width loop skips those.
        for (int c = 0; c < cells.size() && c < titles.size(); ++c) {
            SGkan_->setItem(r, c, new QTableWidgetItem(Cp1250::decode(cells[c])));
        }
    }
    // Columns wider than their titles' ten pixels a character where a value would be cut.
    const QFontMetrics metrics(SGkan_->font());
    for (int c = 0; c < SGkan_->columnCount(); ++c) {
        int widest = SGkan_->columnWidth(c);
        for (int r = 0; r < SGkan_->rowCount(); ++r) {
            if (const QTableWidgetItem* item = SGkan_->item(r, c)) {
                // There are 12 pixels of padding. A 60 px column holding a 70 px value becomes 82
                // px. A column is never narrowed below its title width.
                widest = qMax(widest, metrics.horizontalAdvance(item->text()) + 12);
            }
        }
        SGkan_->setColumnWidth(c, widest);
    }
}

}  // namespace k417
