/*
 * Shows the heading of the hourly archive's current set and lets the user switch to another set.
 * file_ is shared state: fill() reads whatever set the file last read, and LBsegmClick makes the
 * file read another set's heading and then calls fill() again. The constructor builds every widget
 * empty and calls fill() last, after connecting the list. The field edits are found by object
 * name, so the names given to Form::row and those used in fill() must match.
 */
#include "archive/TFRMpliksumsredinfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "archive/CLSpliksumsred.h"
#include "archive/HeadingMessages.h"
#include "archive/LineText.h"
#include "shell/Cp1250.h"
#include "shell/Form.h"
#include "shell/Prompts.h"

namespace k417 {

namespace {

// The zero-based set index is shown one-based: index 0 reads "totalisers / averages 1".
QString setName(int index) {
    return QStringLiteral("totalisers / averages ") + QString::number(index + 1);
}

}  // namespace

TFRMpliksumsredinfo::TFRMpliksumsredinfo(CLSpliksumsred& file, QWidget* parent)
    : QWidget(parent), file_(file) {
    setObjectName(QStringLiteral("FRMpliksumsredinfo"));
    auto* layout = new QVBoxLayout(this);
    // The title and the two labels below start empty and are set by fill() for the current set.
    Lopis_ = Form::label(this, QString(), QStringLiteral("Lopis"), true);
    layout->addWidget(Lopis_);

    auto* top = new QHBoxLayout;
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnStretch(1, 1);
    Form::row(grid, 0, QStringLiteral("Path to data file (disk location):"),
              QStringLiteral("Epath"), file.path);
    Form::row(grid, 1, QStringLiteral("File size [bytes]:"), QStringLiteral("Ebajt"),
              QString::number(file.fileSize));
    grid->addWidget(Form::label(fields, QStringLiteral("Selected set:")), 2, 0);
    Lsegm_ = Form::label(fields, QString(), QStringLiteral("Lsegm"), true);
    grid->addWidget(Lsegm_, 2, 1);
    grid->addWidget(Form::label(fields, QStringLiteral("Beginning of data in file (line number)")),
                    3, 0);
    Lwier_ = Form::label(fields, QString(), QStringLiteral("Lwier"), true);
    grid->addWidget(Lwier_, 3, 1);
    // These rows start empty. fill() finds them through edit() by the names given here.
    Form::row(grid, 4, QStringLiteral("Device name and version:"), QStringLiteral("Empi"), {});
    Form::row(grid, 5, QStringLiteral("Device address:"), QStringLiteral("Eadres"), {});
    Form::row(grid, 6, QStringLiteral("Serial number:"), QStringLiteral("Enrser"), {});
    Form::row(grid, 7, QStringLiteral("Number of data records:"), QStringLiteral("Erekd"), {});
    Form::row(grid, 8, QStringLiteral("Beginning:"), QStringLiteral("EP"), {});
    Form::row(grid, 9, QStringLiteral("End:"), QStringLiteral("EK"), {});
    top->addWidget(fields, 1);

    auto* sets = new QVBoxLayout;
    sets->addWidget(Form::label(this, QStringLiteral(" Select other set from file:")));
    LBsegm_ = new QListWidget(this);
    LBsegm_->setObjectName(QStringLiteral("LBsegm"));
    LBsegm_->setMaximumWidth(220);
    // There is one item per set, so list row i stands for segmentOffsets[i].
    for (int i = 0; i < file.segmentOffsets.size(); ++i) {
        LBsegm_->addItem(setName(i));
    }
    sets->addWidget(LBsegm_);
    top->addLayout(sets);
    layout->addLayout(top);
    // Hidden until fill() finds bytes after the last whole record.
    Lpartial_ = Form::warning(this, QString(), QStringLiteral("Lpartial"));
    Lpartial_->hide();
    layout->addWidget(Lpartial_);

    ASG_ = new QTableWidget(this);
    ASG_->setObjectName(QStringLiteral("ASG"));
    ASG_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ASG_->verticalHeader()->hide();
    ASG_->verticalHeader()->setDefaultSectionSize(ASG_->fontMetrics().height() + 6);
    // Five fixed columns, matching the five cells that fill() writes per row.
    ASG_->setColumnCount(5);
    ASG_->setHorizontalHeaderLabels({QStringLiteral("Symbol"), QStringLiteral("Caption"),
                                     QStringLiteral("Unit"), QStringLiteral("Bar 0%"),
                                     QStringLiteral("Bar 100%")});
    ASG_->setColumnWidth(1, 260);
    layout->addWidget(ASG_, 1);

    // The current item, however it is chosen (mouse or arrow keys), is the set shown.
    connect(LBsegm_, &QListWidget::currentRowChanged, this, [this](int row) { LBsegmClick(row); });
    // This runs after the connect above. Its setCurrentRow emits currentRowChanged, but
    // LBsegmClick returns at once because the row equals the current set.
    fill();
}

// This is a recursive lookup among all descendants, by the object names given to Form::row in the
// constructor.
QLineEdit* TFRMpliksumsredinfo::edit(const char* name) const {
    return findChild<QLineEdit*>(QLatin1String(name));
}

void TFRMpliksumsredinfo::fill() {
    const int current = file_.currentSetIndex();
    Lopis_->setText(Cp1250::decode(LineText::body(file_.title)));
    Lsegm_->setText(setName(current));
    // QList::value gives 0 when the current index has no line entry.
    Lwier_->setText(QString::number(file_.segmentLines.value(current)));
    edit("Empi")->setText(Cp1250::decode(file_.deviceName));
    edit("Eadres")->setText(Cp1250::decode(file_.deviceAddress));
    edit("Enrser")->setText(Cp1250::decode(file_.serialNumber));
    edit("Erekd")->setText(QString::number(file_.recordCount));
    // A count of whole records alone would read as a complete file.
    Lpartial_->setText(ArchiveFile::trailingText(file_.trailingBytes()));
    Lpartial_->setVisible(file_.trailingBytes() > 0);
    edit("EP")->setText(Cp1250::decode(file_.firstTime));
    edit("EK")->setText(Cp1250::decode(file_.lastTime));
    // Moves the selection to the set actually read. After a failed switch this moves it back to
    // the restored set.
    LBsegm_->setCurrentRow(current);

    // Totalisers (symbol and unit; the other cells grey), an empty row, the averaged values.
    const int rows = static_cast<int>(file_.totalisers.size() + 1 + file_.averages.size());
    // clearContents deletes the old items but keeps the header labels. setRowCount then resizes to
    // the new set.
    ASG_->clearContents();
    ASG_->setRowCount(rows);
    int r = 0;
    for (const auto& t : file_.totalisers) {
        const QString cells[5] = {Cp1250::decode(t.symbol), {}, Cp1250::decode(t.unit), {}, {}};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 1 || c == 3 || c == 4) {
                item->setBackground(QColor(Qt::lightGray));
            }
            ASG_->setItem(r, c, item);
        }
        ++r;
    }
    // Skips the empty row that separates totalisers from averages.
    ++r;
    for (const auto& a : file_.averages) {
        const QByteArray cells[5] = {a.symbol, a.caption, a.unit, a.bar0, a.bar100};
        for (int c = 0; c < 5; ++c) {
            ASG_->setItem(r, c, new QTableWidgetItem(Cp1250::decode(cells[c])));
        }
        ++r;
    }
}

// A set that fails its heading is reported and the previous set is read again, so the
// open file stays usable.
void TFRMpliksumsredinfo::LBsegmClick(int row) {
    const int current = file_.currentSetIndex();
    // Row -1 (no current item), a row outside the set list, or the set already shown reads
    // nothing.
    if (row < 0 || row >= file_.segmentOffsets.size() || row == current) {
        return;
    }
    // The file's heading is replaced by the chosen set's. A non-zero code picks the error message
    // for this file kind.
    const int code = file_.ReadHeading(file_.segmentOffsets[row]);
    if (code != 0) {
        Prompts::instance().message(this, HeadingMessages::message(file_.kind(), code),
                                    HeadingMessages::caption(file_.kind()), Prompts::Icon::Error,
                                    Prompts::Ok, Prompts::Ok);
        // The previous set's heading is read again, so the file and view show a set that read
        // correctly. The result of this read is not checked.
        file_.ReadHeading(file_.segmentOffsets[current]);
    }
    // The view is refilled in both cases. Its setCurrentRow then reselects the set the file now
    // holds.
    fill();
}

}  // namespace k417
