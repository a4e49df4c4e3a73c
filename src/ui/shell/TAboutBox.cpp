/*
 * A sunken panel holds a large bold version label placed by hand above a grid with the maker's
 * text and the device drawing, and a centred OK button sits below; the label is centred and the
 * dialog moved over its parent only when shown, once sizes are final.
 */
#include "shell/TAboutBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/DeviceLogo.h"
#include "shell/Form.h"

namespace k417 {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About software"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    auto* layout = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setMinimumSize(320, 200);
    QLabel* version =
        Form::label(panel, QStringLiteral("K417-RP   v1.00"), QStringLiteral("Lwersja"), true);
    QFont big = version->font();
    // The font is 1.5 times its point size; adjustSize then gives the label the height used for
    // the spacing below.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    version->setFont(big);
    version->adjustSize();
    version->move(0, 12);  // centred horizontally in showEvent
    auto* grid = new QGridLayout;
    grid->addWidget(Form::label(panel, QStringLiteral("Created by")), 0, 0);
    grid->addWidget(Form::label(panel, QStringLiteral("K417-RP developers"), QString(), true), 0,
                    1);
    grid->addWidget(Form::label(panel, QStringLiteral("for")), 1, 0);
    grid->addWidget(new DeviceLogo(panel), 1, 1);
    auto* inner = new QVBoxLayout(panel);
    // The label is in no layout, so this spacing reserves its height plus 12 px above and 12
    // below, and the grid starts under it.
    inner->addSpacing(version->height() + 24);
    inner->addLayout(grid);
    layout->addWidget(panel);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* ok = Form::button(this, QStringLiteral("OK"), QStringLiteral("OKButton"));
    ok->setDefault(true);
    row->addWidget(ok);
    row->addStretch(1);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    auto* panel = findChild<QFrame*>(QStringLiteral("Panel1"));
    auto* version = findChild<QLabel*>(QStringLiteral("Lwersja"));
    // Found by the object names set in the constructor; a 320 px panel and a 140 px label put the
    // label at x 90.
    version->move((panel->width() - version->width()) / 2, version->y());
    if (parentWidget()) {
        // The dialog's centre is moved onto the centre of the parent's geometry.
        move(parentWidget()->geometry().center() - rect().center());
    }
}

}  // namespace k417
