/*
 * A modal dialog that edits the visualization layout stored for one address. It has one tab per
 * group, each with an on/off switch, a picture path and a page of check boxes, one per element. OK
 * copies the switches, paths and box states into VisualLayout, saves, and accepts; Cancel rejects
 * with nothing written. elements_ is the dialog's own list, and OK changes the visible flag of
 * each element it finds a box for.
 */
#include "readings/TFustwiz.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>
#include <QVBoxLayout>

#include "readings/ReadingTables.h"
#include "readings/VisualLayout.h"
#include "shell/Form.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"

namespace k417 {

// The first entry, "All", lists every extension the later entries offer one by one.
QString TFustwiz::pictureFilter() {
    return QStringLiteral(
        "All (*.jpg *.jpeg *.bmp *.png);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
        "Bitmaps (*.bmp);;PNG Image File (*.png)");
}

TFustwiz::TFustwiz(const QString& address, const QList<KN_WZ>& elements, QWidget* parent)
    : QDialog(parent), address_(address), elements_(elements) {
    setObjectName(QStringLiteral("TFustwiz"));
    setWindowTitle(QStringLiteral("Visualization settings"));
    // With a customised frame that shows only the title, the window has no close button. So it
    // ends through OK, Cancel or Escape, which calls reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    resize(660, 480);
    const VisualLayout layout(VisualLayout::defaultPath(), address_);
    auto* main = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("PageControl1"));
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        const QString letter(QLatin1Char(ReadingTables::letters()[g]));
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("TS_") + letter);
        auto* v = new QVBoxLayout(sheet);
        const VisualLayout::Group group = layout.group(g);
        CX_[g] = new QCheckBox(QStringLiteral("Turn on / off visualization for system ") + letter,
                               sheet);
        CX_[g]->setObjectName(QStringLiteral("CX_") + letter);
        CX_[g]->setChecked(group.shown);
        v->addWidget(CX_[g]);
        auto* row = new QHBoxLayout;
        QPushButton* image = Form::button(sheet, QStringLiteral("Image (BMP or JPG)"),
                                          QStringLiteral("Bobrazek_") + letter);
        Epath_[g] = new QLineEdit(sheet);
        Epath_[g]->setObjectName(QStringLiteral("Epath_") + letter);
        Epath_[g]->setReadOnly(true);
        // A stored "NULL" or a file that no longer exists leaves the field empty, so OK stores an
        // empty path for that group.
        if (group.picture != QLatin1String("NULL") && QFileInfo::exists(group.picture)) {
            Epath_[g]->setText(group.picture);
        }
        row->addWidget(image);
        row->addWidget(Epath_[g], 1);
        v->addLayout(row);
        auto* scroll = new QScrollArea(sheet);
        scroll->setObjectName(QStringLiteral("SCR_") + letter);
        SCR_[g] = new QWidget;
        scroll->setWidget(SCR_[g]);
        v->addWidget(scroll, 1);
        pages->addTab(sheet, letter);
        connect(image, &QPushButton::clicked, this, [this, g] { Bobrazek_AClick(g); });
    }
    main->addWidget(pages, 1);
    // Two columns: the process values left, the totalisers ("Tot") right. A box goes to
    // the row counted since the group letter last changed along the list; captions that
    // are not sorted by group would put boxes on boxes there, so a taken row passes the box
    // on to the next free one of its column.
    QChar previous;
    // Example: A1, A2 Tot, B1, A3 puts A1 at row 0 left and A2 at row 1 right. B1 resets k and
    // takes row 0 left of B. A3 resets k again, finds row 0 left of A taken and moves to row 1.
    int k = 0;
    std::array<int, 6> height{};
    std::array<std::array<QSet<int>, 2>, 6> taken;
    for (const KN_WZ& e : elements_) {
        if (e.group() != previous) {
            k = 0;
            previous = e.group();
        }
        const int g = ReadingTables::groupOf(e.group());
        // An element whose letter maps to no group gets no box and does not advance k.
        if (g < 0) {
            continue;
        }
        const bool totaliser = e.caption.contains(QLatin1String("Tot"));
        int row = k;
        while (taken[g][totaliser].contains(row)) {
            ++row;
        }
        taken[g][totaliser].insert(row);
        auto* box = new QCheckBox(e.label(), SCR_[g]);
        box->setObjectName(QStringLiteral("CBX_") + e.identifier);
        // Rows are 19 pixels apart from y = 8. Totalisers start at x = 308, the others at x = 8.
        box->setGeometry(totaliser ? 308 : 8, 19 * row + 8, 280, 17);
        box->setChecked(e.visible);
        height[g] = qMax(height[g], 19 * row + 30);
        ++k;
    }
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        // Each page is at least 40 high and tall enough to scroll to its lowest box.
        SCR_[g]->resize(600, qMax(height[g], 40));
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = Form::button(this, QStringLiteral("OK"), QStringLiteral("Bpowrot"));
    QPushButton* cancel = Form::button(this, QStringLiteral("Cancel"), QStringLiteral("Bcancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    main->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { BpowrotClick(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { BpowrotClick(false); });
}

// An empty choice keeps the current path.
void TFustwiz::Bobrazek_AClick(int g) {
    const QString chosen =
        Prompts::instance().openFileName(this, QStringLiteral("Image (BMP or JPG)"),
                                         ProgramFolder::path(), pictureFilter(), QString());
    if (!chosen.isEmpty()) {
        Epath_[g]->setText(chosen);
    }
}

// The layout is read from the file again, so only the groups and the elements that have boxes are
// overwritten. Each element takes the first box named after its identifier, page by page. Elements
// without a box keep their flag and are not written. On a failed save the dialog stays open,
// though elements_ already holds the new flags.
void TFustwiz::BpowrotClick(bool ok) {
    if (!ok) {
        reject();
        return;
    }
    VisualLayout layout(VisualLayout::defaultPath(), address_);
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        layout.setGroup(g, {CX_[g]->isChecked(), Epath_[g]->text()});
    }
    for (KN_WZ& e : elements_) {
        for (int g = 0; g < ReadingTables::kGroups; ++g) {
            auto* box = SCR_[g]->findChild<QCheckBox*>(QStringLiteral("CBX_") + e.identifier);
            if (box) {
                e.visible = box->isChecked();
                layout.setElement(QLatin1Char(ReadingTables::letters()[g]), e);
                break;
            }
        }
    }
    QString why;
    if (!layout.save(&why)) {
        Prompts::instance().writeFailed(this, VisualLayout::defaultPath(), why,
                                        QStringLiteral("FILE ERROR !!!"));
        return;
    }
    accept();
}

}  // namespace k417
