/*
 * Lets the user pick a device address and a function, then shows that device on a second page. The
 * first page offers the user's configured addresses plus a typed one, and seven function buttons.
 * A function button builds a TODCZYT_RS485 host panel for the chosen address, shows it, installs
 * the device menu in the main window and starts the function. Device menu items only switch the
 * function of that host panel. Return deletes the host panel, restores the main menu and shows the
 * address page again. The menu actions are built once and handed to every new host panel, which
 * disables the action of the function it shows.
 */
#include "link/TFRMrsodczyt.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "link/TODCZYT_RS485.h"
#include "shell/Form.h"
#include "shell/IniFile.h"
#include "shell/OpenFileHost.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"

namespace k417 {

namespace {

// Combo entry that enables the typed address field; the constructor always adds it last.
const QString kOther = QStringLiteral("OTHER ADDRESS");

}  // namespace

TFRMrsodczyt::TFRMrsodczyt(OpenFileHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("FRMrsodczyt"));
    pages_ = new QStackedLayout(this);
    auto* choose = new QWidget(this);
    pages_->addWidget(choose);
    auto* layout = new QVBoxLayout(choose);

    auto* top = new QGridLayout;
    top->addWidget(Form::label(choose, QStringLiteral("Device address:")), 0, 0);
    CBadres_ = new QComboBox(choose);
    CBadres_->setObjectName(QStringLiteral("CBadres"));
    top->addWidget(CBadres_, 0, 1);
    top->addWidget(Form::label(choose, QStringLiteral("Other address:"), QStringLiteral("Lother")),
                   1, 0);
    EadresRS_ = new QLineEdit(choose);
    EadresRS_->setObjectName(QStringLiteral("EadresRS"));
    // Two characters at most, and eventFilter drops printable non-digits, so the field holds up to
    // two digits.
    EadresRS_->setMaxLength(2);
    EadresRS_->setMaximumWidth(60);
    EadresRS_->installEventFilter(this);
    top->addWidget(EadresRS_, 1, 1, Qt::AlignLeft);
    top->setColumnStretch(2, 1);
    layout->addLayout(top);

    auto group = [&](const QString& title) {
        auto* g = new QGroupBox(title, choose);
        new QVBoxLayout(g);
        layout->addWidget(g);
        return g;
    };
    auto button = [&](QGroupBox* g, const QString& text, const QString& name,
                      const QString& note = QString()) {
        auto* row = new QHBoxLayout;
        QPushButton* b = Form::button(g, text, name);
        b->setMinimumWidth(200);
        row->addWidget(b);
        if (!note.isEmpty()) {
            row->addWidget(Form::label(g, note));
        }
        row->addStretch(1);
        static_cast<QVBoxLayout*>(g->layout())->addLayout(row);
        // The code is the four characters from index 7 of the button's name: "Bodczytbiez" gives
        // "biez" and "Brejestzdrz" gives "zdrz". Every button name must therefore have eleven
        // characters and end in its code.
        const QString code = name.mid(7, 4);
        connect(b, &QPushButton::clicked, this, [this, code] { functionClick(code); });
    };
    QGroupBox* current = group(QStringLiteral(" Read current values "));
    button(current, QStringLiteral("Reading..."), QStringLiteral("Bodczytbiez"));
    QGroupBox* registers = group(QStringLiteral(" Read registers from device "));
    button(registers, QStringLiteral("Events log..."), QStringLiteral("Brejestzdrz"));
    button(registers, QStringLiteral("Authorization log...    "), QStringLiteral("Brejestczat"));
    QGroupBox* card = group(QStringLiteral(" MMC/SD card "));
    button(card, QStringLiteral("Status..."), QStringLiteral("Barchiwstat"));
    button(card, QStringLiteral("Control..."), QStringLiteral("Barchiwster"));
    button(card, QStringLiteral("Read archive..."), QStringLiteral("Bodczytarch"),
           QStringLiteral("main archive file"));
    button(card, QStringLiteral("Read other files..."), QStringLiteral("Bodczytplik"),
           QStringLiteral("event log file, autorization log file, hourly archive file"));
    layout->addStretch(1);

    // The user's configured addresses; the first section of the file is not offered.
    const IniFile ini(ProgramFolder::configFile());
    const QStringList sections = ini.readSections();
    // Sections are named "<user> NN". For "user 05", left(size-3) is "user", which must equal the
    // logged-in user, and right(2) gives "05". This is the same shape TODCZYT_RS485::section()
    // rebuilds from the user and the address.
    for (int i = 1; i < sections.size(); ++i) {
        const QString& s = sections[i];
        if (s.size() > 3 && s.left(s.size() - 3) == host.loggedUser()) {
            CBadres_->addItem(s.right(2));
        }
    }
    // With no matching section, OTHER ADDRESS is the only entry, so index 0 selects it and the
    // typed field starts enabled.
    CBadres_->addItem(kOther);
    CBadres_->setCurrentIndex(0);
    connect(CBadres_, &QComboBox::currentIndexChanged, this, &TFRMrsodczyt::CBadresChange);
    // Called directly because the connect comes after the items are filled. This sets the first
    // state of the field and its label.
    CBadresChange();
    buildMenu();
}

TFRMrsodczyt::~TFRMrsodczyt() {
    // Return deletes the host panel and restores the main menu before the menu is deleted. If the
    // menu is already gone, the QPointer is null and the delete does nothing.
    Return();
    delete menu_;
}

void TFRMrsodczyt::buildMenu() {
    // Created without a parent; the main window takes it when functionClick installs it.
    menu_ = new QMenuBar;
    menu_->setObjectName(QStringLiteral("MModczyt_rs485"));
    auto item = [this](QWidget* where, const QString& caption, const QString& code) {
        QAction* a = nullptr;
        if (auto* bar = qobject_cast<QMenuBar*>(where)) {
            a = bar->addAction(caption);
        } else {
            a = static_cast<QMenu*>(where)->addAction(caption);
        }
        // The current readings item keeps the name the readings window is known by.
        a->setObjectName(code == QLatin1String("biez") ? QStringLiteral("RS485_biezacy")
                                                       : QStringLiteral("MM") + code);
        connect(a, &QAction::triggered, this, [this, code] { menuItem(code); });
        // Every item except Return is stored under its code, including "param", so host panels can
        // enable or disable it.
        items_[code] = a;
    };
    QAction* back = menu_->addAction(QStringLiteral(" &Return... "));
    back->setObjectName(QStringLiteral("MMpowrot"));
    connect(back, &QAction::triggered, this, &TFRMrsodczyt::Return);
    item(menu_.data(), QStringLiteral(" &Transmission settings... "), QStringLiteral("param"));
    item(menu_.data(), QStringLiteral(" Read &current values... "), QStringLiteral("biez"));
    QMenu* registers = menu_->addMenu(QStringLiteral(" Read re&gisters "));
    item(registers, QStringLiteral("Events log..."), QStringLiteral("zdrz"));
    item(registers, QStringLiteral("Autorization log..."), QStringLiteral("czat"));
    QMenu* card = menu_->addMenu(QStringLiteral(" &MMC/SD card "));
    item(card, QStringLiteral("Status..."), QStringLiteral("stat"));
    item(card, QStringLiteral("Control..."), QStringLiteral("ster"));
    card->addSeparator();
    item(card, QStringLiteral("Read archive..."), QStringLiteral("arch"));
    item(card, QStringLiteral("Read other files..."), QStringLiteral("plik"));
}

void TFRMrsodczyt::CBadresChange() {
    // Any change of choice discards a typed address.
    EadresRS_->clear();
    const bool other = CBadres_->currentText() == kOther;
    EadresRS_->setEnabled(other);
    findChild<QLabel*>(QStringLiteral("Lother"))->setEnabled(other);
    QPalette p = EadresRS_->palette();
    // The disabled field gets the button colour, so it does not look editable.
    p.setColor(QPalette::Base,
               other ? QPalette().color(QPalette::Base) : QPalette().color(QPalette::Button));
    EadresRS_->setPalette(p);
}

bool TFRMrsodczyt::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EadresRS_ && event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        // Only printable non-digit keys are swallowed with a beep; Backspace, arrows and other
        // keys with empty or non-printable text still reach the field.
        if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit()) {
            QApplication::beep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFRMrsodczyt::functionClick(const QString& code) {
    QString address;
    // The field is enabled only while OTHER ADDRESS is chosen.
    if (EadresRS_->isEnabled()) {
        QPalette p = EadresRS_->palette();
        p.setColor(QPalette::Base, QPalette().color(QPalette::Base));
        EadresRS_->setPalette(p);
        bool ok = false;
        const int n = EadresRS_->text().toInt(&ok);
        // Empty or non-numeric text fails toInt. The field is marked yellow, a warning is shown,
        // and focus stays in the field.
        if (!ok || n < 0 || n > 99) {
            p.setColor(QPalette::Base, Qt::yellow);
            EadresRS_->setPalette(p);
            Prompts::instance().message(
                this, QStringLiteral("Wrong device address entered\nor address field is empty."),
                QStringLiteral("WARNING!!"), Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
            EadresRS_->setFocus();
            return;
        }
        if (n < 10) {
            // A one-digit address is padded, so "7" becomes "07", matching the two-character
            // addresses taken from the sections.
            EadresRS_->setText(QStringLiteral("0%1").arg(n));
        }
        address = EadresRS_->text();
    } else {
        address = CBadres_->currentText();
    }
    // Any earlier host panel is deleted and the main menu restored before the new panel and its
    // menu replace them, so at most one host panel exists.
    Return();
    hostPanel_ = new TODCZYT_RS485(host_.loggedUser(), address, items_, this, &host_);
    pages_->addWidget(hostPanel_);
    pages_->setCurrentWidget(hostPanel_);
    host_.installMenu(menu_.data());
    // start may open the transmission settings instead of the function, when the section is not
    // yet configured.
    hostPanel_->start(code);
}

void TFRMrsodczyt::menuItem(const QString& code) {
    // Menu items do nothing while no host panel is shown.
    if (hostPanel_) {
        hostPanel_->open(code);
    }
}

void TFRMrsodczyt::Return() {
    if (hostPanel_) {
        delete hostPanel_;
        hostPanel_ = nullptr;
        host_.restoreMainMenu();
    }
    if (pages_) {
        pages_->setCurrentIndex(0);
    }
}

}  // namespace k417
