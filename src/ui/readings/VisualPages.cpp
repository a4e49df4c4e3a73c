/*
 * Shows each group's plant picture in its own tab with a box for each visible reading element, and
 * lets the admin drag boxes and open the settings dialog. elements_ and boxes_ are parallel lists,
 * and boxes_[i] is null when element i has no box. load fills them from the stored layout,
 * carryOver re-pairs them with the captions of a new start, and showValues writes one tick's
 * values by the same index. The layout file for address_ is opened afresh each time it is read or
 * written.
 */
#include "readings/VisualPages.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "readings/ReadingTables.h"
#include "readings/TFustwiz.h"
#include "readings/ValueBox.h"
#include "readings/VisualLayout.h"
#include "shell/Form.h"
#include "shell/Prompts.h"
#include "shell/UsersFile.h"

namespace k417 {

namespace {

// again picks the heading: false for the first load, true after the settings dialog.
QString pictureWarning(bool again) {
    return (again ? QStringLiteral("WARNING!") : QStringLiteral("WARNING !!!")) +
           QStringLiteral(
               "\nCouldn't load visualization images!\nGraphic files deleted or\naccess "
               "path has changed.\nADMIN should improve settings.");
}

}  // namespace

VisualPages::VisualPages(const QString& address, const QString& user, QWidget* parent)
    : QWidget(parent), address_(address), user_(user) {
    setObjectName(QStringLiteral("TSwizualizacja"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* top = new QHBoxLayout;
    Bustwiz_ = Form::button(this, QStringLiteral("Visualization settings (only ADMIN)..."),
                            QStringLiteral("Bustwiz"));
    top->addWidget(Bustwiz_);
    top->addStretch(1);
    layout->addLayout(top);
    Lkom_ =
        Form::label(this, QStringLiteral("Read device - to make available visualization settings."),
                    QStringLiteral("Lkom"), true);
    layout->addWidget(Lkom_);
    PGwiz_ = new QTabWidget(this);
    PGwiz_->setObjectName(QStringLiteral("PGwiz"));
    // Each group gets a sheet holding a scroll area whose canvas carries the picture at its origin
    // and, later, the value boxes; tabs follow group order, so tab g is group g.
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        const QString letter(QLatin1Char(ReadingTables::letters()[g]));
        sheets_[g] = new QWidget;
        sheets_[g]->setObjectName(QStringLiteral("TSwiz") + letter);
        auto* sheet = new QVBoxLayout(sheets_[g]);
        sheet->setContentsMargins(0, 0, 0, 0);
        scrolls_[g] = new QScrollArea(sheets_[g]);
        scrolls_[g]->setObjectName(QStringLiteral("SBwiz") + letter);
        canvases_[g] = new QWidget;
        images_[g] = new QLabel(canvases_[g]);
        images_[g]->setObjectName(QStringLiteral("IMG") + letter);
        images_[g]->move(0, 0);
        scrolls_[g]->setWidget(canvases_[g]);
        sheet->addWidget(scrolls_[g]);
        PGwiz_->addTab(sheets_[g], letter);
    }
    layout->addWidget(PGwiz_, 1);
    // The tabs stay hidden, with Lkom's hint shown, until load or the settings dialog finds a
    // layout.
    PGwiz_->hide();
    layout->addStretch(0);
    connect(Bustwiz_, &QPushButton::clicked, this, &VisualPages::BustwizClick);
}

bool VisualPages::admin() const {
    return user_ == QLatin1String(UsersFile::kAdmin);
}

// Returns true only if every shown group's picture loaded; hidden groups are skipped, and a failed
// load keeps the previous picture.
bool VisualPages::loadPictures() {
    const VisualLayout layout(VisualLayout::defaultPath(), address_);
    bool all = true;
    for (int g = 0; g < ReadingTables::kGroups; ++g) {
        const VisualLayout::Group group = layout.group(g);
        PGwiz_->setTabVisible(g, group.shown);
        if (!group.shown) {
            continue;
        }
        QPixmap picture;
        if (!picture.load(group.picture)) {
            all = false;  // the old picture stays
            continue;
        }
        images_[g]->setPixmap(picture);
        images_[g]->resize(picture.size());
        // The canvas grows to cover both the picture and any boxes already on it.
        canvases_[g]->resize(canvases_[g]->childrenRect().united(images_[g]->geometry()).size());
    }
    return all;
}

void VisualPages::load() {
    const VisualLayout layout(VisualLayout::defaultPath(), address_);
    // Without the layout file, or without a layout for this address, nothing is set up and
    // layoutAvailable_ is not set here.
    if (!QFileInfo::exists(VisualLayout::defaultPath()) || !layout.exists()) {
        PGwiz_->hide();
        return;
    }
    layoutAvailable_ = true;
    if (!loadPictures()) {
        Prompts::instance().message(this, pictureWarning(false), QStringLiteral("Visualization"),
                                    Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
    }
    elements_ = layout.elements();
    // boxes_ is rebuilt to the size of elements_ with every slot empty, and createBox fills the
    // slots of visible elements.
    boxes_ = QList<ValueBox*>(elements_.size(), nullptr);
    for (int i = 0; i < elements_.size(); ++i) {
        if (elements_[i].visible) {
            createBox(i);
        }
    }
    Lkom_->hide();
    PGwiz_->show();
}

void VisualPages::createBox(int i) {
    KN_WZ& e = elements_[i];
    const int g = ReadingTables::groupOf(e.group());
    // An element whose group maps to no table (groupOf below 0) gets no box, and an existing box
    // is not made twice.
    if (g < 0 || boxes_[i]) {
        return;
    }
    // The stored position wins over the element's.
    KN_WZ stored;
    const VisualLayout layout(VisualLayout::defaultPath(), address_);
    if (layout.element(e.group(), e.identifier, stored)) {
        // The whole stored element replaces elements_[i], not only its position.
        e = stored;
    }
    auto* box = new ValueBox(e, canvases_[g]);
    // The filter also goes on the label and the edit, since presses on them reach them first;
    // eventFilter maps them back to their box.
    for (QWidget* w : std::initializer_list<QWidget*>{box, box->label(), box->edit()}) {
        w->installEventFilter(this);
    }
    box->show();
    boxes_[i] = box;
    // Uniting with a 1x1 rect at the origin measures from (0, 0). Boxes spanning (100, 50) to
    // (500, 350) give 500x350, plus the 8-pixel margin 508x358.
    canvases_[g]->resize(canvases_[g]->childrenRect().united(QRect(0, 0, 1, 1)).size() +
                         QSize(8, 8));
}

void VisualPages::destroyBox(int i) {
    // value() gives null for an index out of range; a box being dragged is forgotten before
    // deletion so dragged_ does not point at a freed box.
    if (boxes_.value(i)) {
        if (dragged_ == boxes_[i]) {
            dragged_ = nullptr;
        }
        delete boxes_[i];
        boxes_[i] = nullptr;
    }
}

// Pairs each old element with the first untaken fresh one of the same identifier, so duplicates
// pair one to one in order. Old [A, B] with fresh [B, C, A] moves A's box to index 2 and B's to 0,
// while C starts without a box and keeps the fresh list's visible, left and top.
void VisualPages::carryOver(const QList<KN_WZ>& fresh) {
    QList<KN_WZ> next = fresh;
    QList<ValueBox*> nextBoxes(next.size(), nullptr);
    QList<bool> taken(next.size(), false);
    for (int i = 0; i < elements_.size(); ++i) {
        const KN_WZ& old = elements_[i];
        int j = 0;
        while (j < next.size() && (taken[j] || next[j].identifier != old.identifier)) {
            ++j;
        }
        if (j == next.size()) {
            destroyBox(i);  // gone from the device
            continue;
        }
        taken[j] = true;
        // The screen's visibility and position survive a new start; the rest of the element comes
        // from the fresh list.
        next[j].visible = old.visible;
        next[j].left = old.left;
        next[j].top = old.top;
        nextBoxes[j] = boxes_.value(i);
        if (nextBoxes[j]) {
            nextBoxes[j]->setElement(next[j]);
        }
        // The slot is emptied so the box now belongs only to nextBoxes.
        boxes_[i] = nullptr;
    }
    elements_ = next;
    boxes_ = nextBoxes;
}

void VisualPages::clearValues() {
    for (ValueBox* b : boxes_) {
        if (b) {
            b->setValue(QString());
        }
    }
}

void VisualPages::showValues(const QList<QString>& values) {
    for (int i = 0; i < boxes_.size(); ++i) {
        // values is indexed like elements_; a shorter list leaves the remaining boxes unchanged.
        if (boxes_[i] && elements_[i].visible && i < values.size()) {
            boxes_[i]->setValue(values[i]);
        }
    }
}

// The settings button is disabled during a reading, while carryOver may rebuild elements_.
void VisualPages::setReading(bool reading) {
    Bustwiz_->setEnabled(!reading);
}

void VisualPages::BustwizClick() {
    // The dialog opens only for the admin, and only once a layout is available.
    if (!admin() || !layoutAvailable_) {
        return;
    }
    TFustwiz dialog(address_, elements_, window());
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    elements_ = dialog.elements();
    if (!loadPictures()) {
        Prompts::instance().message(this, pictureWarning(true), QStringLiteral("Visualization"),
                                    Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
    }
    // Boxes follow the dialog's visible flags: newly shown elements get a box, hidden ones lose
    // theirs.
    for (int i = 0; i < elements_.size(); ++i) {
        if (elements_[i].visible && !boxes_[i]) {
            createBox(i);
        } else if (!elements_[i].visible && boxes_[i]) {
            destroyBox(i);
        }
    }
    Lkom_->hide();
    PGwiz_->show();
}

// Stores the dropped box's position in its element, writes it to the layout with visible set, and
// reports a failed save.
void VisualPages::endDrag(ValueBox* box) {
    box->setDragged(false);
    for (int i = 0; i < boxes_.size(); ++i) {
        if (boxes_[i] != box) {
            continue;
        }
        KN_WZ& e = elements_[i];
        e.left = box->x();
        e.top = box->y();
        KN_WZ stored = e;
        stored.visible = true;
        VisualLayout layout(VisualLayout::defaultPath(), address_);
        layout.setElement(e.group(), stored);
        QString why;
        if (!layout.save(&why)) {
            Prompts::instance().writeFailed(this, VisualLayout::defaultPath(), why,
                                            QStringLiteral("FILE ERROR !!!"));
        }
    }
}

// Handles mouse press, move and release on boxes and their children; other events go to QWidget,
// and for users other than the admin mouse events pass on unhandled.
bool VisualPages::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
        return QWidget::eventFilter(watched, event);
    }
    if (!admin()) {
        return false;
    }
    auto* pressed = qobject_cast<QWidget*>(watched);
    auto* box = qobject_cast<ValueBox*>(pressed);
    if (!box && pressed) {
        box = qobject_cast<ValueBox*>(pressed->parentWidget());
    }
    if (!box) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Positions are in the watched widget's coordinates, which move with the box, so each move
    // shifts it by the offset from the grab point: press at (10, 5), move at (14, 8) moves the box
    // by (4, 3).
    const QPoint at = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        dragged_ = box;
        grab_ = at;
        box->setDragged(true);
        box->raise();
        // A handled event returns true, so the label and edit do not also receive it.
        return true;
    }
    if (type == QEvent::MouseMove && dragged_ == box) {
        box->move(box->pos() + at - grab_);
        return true;
    }
    if (type == QEvent::MouseButtonRelease && dragged_ == box) {
        dragged_ = nullptr;
        endDrag(box);
        return true;
    }
    // Other buttons, and moves or releases on a box not being dragged, pass on.
    return false;
}

}  // namespace k417
