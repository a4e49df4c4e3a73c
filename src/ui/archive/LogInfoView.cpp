/*
 * Builds a read-only information page for a log file. It shows the header fields held by LogFile,
 * the number of entries, and a table of the entries that LogEntries::read() returns for the file's
 * path. Everything is filled once, in the constructor. The Print button only emits printRequested
 * for whoever shows the view.
 */
#include "archive/LogInfoView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "archive/LineText.h"
#include "archive/LogEntries.h"
#include "archive/LogFile.h"
#include "shell/Cp1250.h"
#include "shell/Form.h"

namespace k417 {

LogInfoView::LogInfoView(LogFile& file, const Texts& texts, QWidget* parent) : QWidget(parent) {
    setObjectName(texts.formName);
    // The entries are read once here. The count in row 5 and the table rows both come from this
    // list, so they agree.
    const QList<QList<QByteArray>> entries = LogEntries::read(file.path);

    auto* layout = new QVBoxLayout(this);
    // The title's bytes pass through LineText::body() and are then decoded from Cp1250, like the
    // other device fields.
    layout->addWidget(Form::label(this, Cp1250::decode(LineText::body(file.title)),
                                  QStringLiteral("Lopis"), true));
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    // Zero margins line the field rows up with the other widgets in the view's layout.
    grid->setContentsMargins(0, 0, 0, 0);
    // The value column takes all the spare width.
    grid->setColumnStretch(1, 1);
    Form::row(grid, 0, texts.pathLabel, QStringLiteral("Epath"), file.path);
    Form::row(grid, 1, QStringLiteral("File size [bytes]:"), QStringLiteral("Ebajt"),
              QString::number(file.fileSize));
    Form::row(grid, 2, texts.deviceLabel, QStringLiteral("Empi"), Cp1250::decode(file.deviceName));
    Form::row(grid, 3, QStringLiteral("Device address:"), QStringLiteral("Eadres"),
              Cp1250::decode(file.deviceAddress));
    Form::row(grid, 4, QStringLiteral("Serial number:"), QStringLiteral("Enrser"),
              Cp1250::decode(file.serialNumber));
    Form::row(grid, 5, texts.countLabel, QStringLiteral("Erekd"), QString::number(entries.size()));
    layout->addWidget(fields);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(Form::label(this, texts.listLabel));
    listRow->addStretch(1);
    QPushButton* print = Form::button(this, texts.printButton, QStringLiteral("Bprint"));
    // QKeySequence::Print gives the platform's standard print key.
    print->setShortcut(QKeySequence::Print);
    connect(print, &QPushButton::clicked, this, &LogInfoView::printRequested);
    listRow->addWidget(print);
    layout->addLayout(listRow);

    auto* grid2 = new QTableWidget(this);
    grid2->setObjectName(QStringLiteral("SGZ"));
    grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid2->verticalHeader()->hide();
    grid2->verticalHeader()->setDefaultSectionSize(grid2->fontMetrics().height() + 6);
    // A minimum of 0 lets the widths in texts set columns narrower than Qt's default minimum.
    grid2->horizontalHeader()->setMinimumSectionSize(0);
    grid2->setColumnCount(static_cast<int>(texts.columns.size()));
    grid2->setHorizontalHeaderLabels(texts.columns);
    // When texts.widths is shorter than texts.columns, the remaining columns keep their default
    // width.
    for (int c = 0; c < texts.widths.size(); ++c) {
        grid2->setColumnWidth(c, texts.widths[c]);
    }
    grid2->setRowCount(static_cast<int>(entries.size()));
    for (int r = 0; r < entries.size(); ++r) {
        const QList<QByteArray>& cells = entries[r];
        // Cells beyond the column count are dropped. A short entry leaves the rest of its row
        // without items, so those cells show blank.
        for (int c = 0; c < cells.size() && c < texts.columns.size(); ++c) {
            grid2->setItem(r, c, new QTableWidgetItem(Cp1250::decode(cells[c])));
        }
    }
    layout->addWidget(grid2, 1);
}

}  // namespace k417
