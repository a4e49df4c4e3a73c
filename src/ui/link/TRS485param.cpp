/*
 * Builds the panel of one section's link settings, serial port or TCP/IP, loads them from the
 * program's configuration file and writes them back when the panel is destroyed. The two radio
 * buttons show only the group box of the chosen method. The delay, IP address and port fields take
 * keys through eventFilter, which drops printable non-digits, and are checked by checkField when
 * the focus leaves them for another control of this panel; a failed check paints the field yellow,
 * warns and returns the focus there.
 */
#include "link/TRS485param.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include "link/LinkSettings.h"
#include "shell/Form.h"
#include "shell/IniFile.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"

namespace k417 {

namespace {

// A narrow line edit for the numeric and address fields.
QLineEdit* edit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(160);
    return e;
}

QComboBox* list(QWidget* parent, const QString& name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

// Selects a text in a combo box. A found item is selected; a text missing from a non-editable box
// gives index -1, which leaves that box with no selection; an editable box shows the missing text
// as typed, for a port name not in the list.
void select(QComboBox* box, const QString& text) {
    const int at = box->findText(text);
    if (at >= 0 || !box->isEditable()) {
        box->setCurrentIndex(at);
    } else {
        box->setEditText(text);  // a device path typed before
    }
}

}  // namespace

TRS485param::TRS485param(const QString& section, QWidget* parent)
    : QWidget(parent), section_(section) {
    setObjectName(QStringLiteral("RS485param"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(Form::label(this, QStringLiteral("Device address:")));
    // The shown address is the last two characters of the section name.
    head->addWidget(Form::label(this, section.right(2), QStringLiteral("LRSadr"), true));
    head->addStretch(1);
    layout->addLayout(head);

    auto* method = new QGroupBox(QStringLiteral(" Method of transmission data "), this);
    auto* ml = new QHBoxLayout(method);
    RBcom_ = new QRadioButton(QStringLiteral("COM <-> RS485"), method);
    RBcom_->setObjectName(QStringLiteral("RBcom"));
    RBnet_ = new QRadioButton(QStringLiteral("TCP/IP <-> RS485"), method);
    RBnet_->setObjectName(QStringLiteral("RBnet"));
    ml->addWidget(RBcom_);
    ml->addWidget(RBnet_);
    ml->addStretch(1);
    layout->addWidget(method);

    const QString delay = QStringLiteral(
        "Additional delay between sending request and reveiving answer from device.");
    const QString hint =
        QStringLiteral("typically 0sec, increasing value may be need for ethernet converters");

    GBcom_ = new QGroupBox(QStringLiteral(" Transmission data settings port COM <-> RS485 "), this);
    GBcom_->setObjectName(QStringLiteral("GBcom"));
    auto* cg = new QGridLayout(GBcom_);
    QStringList ports;
    // Ports the system reports come first; COM1 to COM99 are then always offered, whether or not
    // they exist.
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts()) {
        ports << p.systemLocation();
    }
    for (int i = 1; i <= 99; ++i) {
        ports << QStringLiteral("COM%1").arg(i);
    }
    CBport_ = list(GBcom_, QStringLiteral("CBport"), ports);
    CBport_->setEditable(true);  // a device path can be typed
    CBpred_ = list(GBcom_, QStringLiteral("CBpred"),
                   {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"});
    CBparz_ = list(GBcom_, QStringLiteral("CBparz"), {"none", "even", "odd"});
    CXcrc_ = new QCheckBox(QStringLiteral("CRC transmition control:"), GBcom_);
    CXcrc_->setObjectName(QStringLiteral("CXcrc"));
    // Right-to-left places the check box after its caption, so the caption lines up with the row
    // labels above.
    CXcrc_->setLayoutDirection(Qt::RightToLeft);
    TMall_ = edit(GBcom_, QStringLiteral("TMall"));
    TMall_->setText(QStringLiteral("0"));
    TMall_->setToolTip(hint);
    cg->addWidget(Form::label(GBcom_, QStringLiteral("Port:")), 0, 0);
    cg->addWidget(CBport_, 0, 1);
    cg->addWidget(Form::label(GBcom_, QStringLiteral("Baud rate:")), 1, 0);
    cg->addWidget(CBpred_, 1, 1);
    cg->addWidget(Form::label(GBcom_, QStringLiteral("Parity:")), 2, 0);
    cg->addWidget(CBparz_, 2, 1);
    cg->addWidget(CXcrc_, 3, 0, 1, 2, Qt::AlignLeft);
    QLabel* d1 = Form::label(GBcom_, delay);
    d1->setWordWrap(true);
    cg->addWidget(d1, 4, 0);
    cg->addWidget(TMall_, 4, 1);
    cg->addWidget(Form::label(GBcom_, QStringLiteral("[second]")), 4, 2);
    cg->setColumnStretch(3, 1);
    layout->addWidget(GBcom_);

    GBnet_ = new QGroupBox(QStringLiteral(" Transmission data settings TCP/IP <-> RS485 "), this);
    GBnet_->setObjectName(QStringLiteral("GBnet"));
    auto* ng = new QGridLayout(GBnet_);
    Eip_ = edit(GBnet_, QStringLiteral("Eip"));
    Eport_ = edit(GBnet_, QStringLiteral("Eport"));
    Etmt_ = edit(GBnet_, QStringLiteral("Etmt"));
    Etmt_->setToolTip(hint);
    ng->addWidget(Form::label(GBnet_, QStringLiteral("IP Address:")), 0, 0);
    ng->addWidget(Eip_, 0, 1);
    ng->addWidget(Form::label(GBnet_, QStringLiteral("Port:")), 1, 0);
    ng->addWidget(Eport_, 1, 1);
    QLabel* d2 = Form::label(GBnet_, delay);
    d2->setWordWrap(true);
    ng->addWidget(d2, 2, 0);
    ng->addWidget(Etmt_, 2, 1);
    ng->addWidget(Form::label(GBnet_, QStringLiteral("[second]")), 2, 2);
    ng->setColumnStretch(3, 1);
    layout->addWidget(GBnet_);
    layout->addStretch(1);

    // Key filtering for the four fields that take only digits, plus dots in the IP address.
    for (QLineEdit* e : {TMall_, Eip_, Eport_, Etmt_}) {
        e->installEventFilter(this);
    }
    connect(RBcom_, &QRadioButton::clicked, this, &TRS485param::RBclick);
    connect(RBnet_, &QRadioButton::clicked, this, &TRS485param::RBclick);

    // Settings are read after all widgets exist, so select and setText have their targets; any
    // mode that is not serial checks the TCP/IP button.
    const LinkSettings link = LinkSettings::read(IniFile(ProgramFolder::configFile()), section_);
    (link.serial() ? RBcom_ : RBnet_)->setChecked(true);
    select(CBport_, link.portName);
    select(CBpred_, link.baudRate);
    select(CBparz_, link.parity);
    CXcrc_->setChecked(link.crcControl);
    TMall_->setText(link.portTimeout);
    Eip_->setText(link.ipAddress);
    Eport_->setText(link.ipPort);
    Etmt_->setText(link.ipTimeout);
    // The exit checks run when the user moves to another control of this panel, not when
    // a menu opens or another application takes the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        auto* e = qobject_cast<QLineEdit*>(old);
        // A check sends the focus back to its field; that move checks nothing.
        if (e && now && now != old && !checking_ && isAncestorOf(e) && isAncestorOf(now) &&
            (e == TMall_ || e == Eip_ || e == Eport_ || e == Etmt_)) {
            checking_ = true;
            checkField(e);
            checking_ = false;
        }
    });
    // setChecked above does not emit clicked, so the group visibility for the loaded method is set
    // by this explicit call.
    RBclick();
}

// Saving on destruction writes whatever the controls hold; checkField is not run here.
TRS485param::~TRS485param() {
    save();
}

void TRS485param::RBclick() {
    GBcom_->setVisible(RBcom_->isChecked());
    GBnet_->setVisible(RBnet_->isChecked());
}

// Swallows a key press, with a beep, when it would type a printable non-digit, except '.' in the
// IP field. Keys with empty text or a non-printable first character, such as Backspace, arrows or
// Delete, pass, so editing still works.
bool TRS485param::eventFilter(QObject* watched, QEvent* event) {
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        if (!t.isEmpty() && t[0].isPrint() && !t[0].isDigit() &&
            !(e == Eip_ && t == QLatin1String("."))) {
            QApplication::beep();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Resets the field's background first, so a field corrected after an earlier failure loses its
// yellow. Example: an empty Etmt fails toInt, so the delay message is shown; Eip is checked only
// for emptiness, so any non-empty text passes.
bool TRS485param::checkField(QLineEdit* e) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QPalette().color(QPalette::Base));
    e->setPalette(p);
    QString message;
    bool number = false;
    e->text().toInt(&number);
    if (e == Eip_ && e->text().isEmpty()) {
        message = QStringLiteral("IP address field is empty.");
    } else if (e == Eport_ && !number) {
        message = QStringLiteral("Wrong definition of port\nor field is empty.");
    } else if ((e == TMall_ || e == Etmt_) && !number) {
        message = QStringLiteral("Error additional delay time value\nor field is empty.");
    }
    if (message.isEmpty()) {
        return true;
    }
    p.setColor(QPalette::Base, Qt::yellow);
    e->setPalette(p);
    Prompts::instance().message(this, message, QStringLiteral("WARNING !!!"),
                                Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
    e->setFocus();
    return false;
}

// Collects every control into a LinkSettings for section_. The section is written only into a
// configuration file that was loaded, but the file is saved either way; a failed save shows the
// path and the reason and returns false.
bool TRS485param::save() const {
    IniFile ini(ProgramFolder::configFile());
    LinkSettings link;
    link.mode = RBnet_->isChecked() ? QStringLiteral("TCP/IP") : QStringLiteral("COM");
    link.portName = CBport_->currentText();
    link.baudRate = CBpred_->currentText();
    link.parity = CBparz_->currentText();
    link.portTimeout = TMall_->text();
    link.crcControl = CXcrc_->isChecked();
    link.ipAddress = Eip_->text();
    link.ipPort = Eport_->text();
    link.ipTimeout = Etmt_->text();
    if (ini.loaded()) {
        link.write(ini, section_);
    }
    QString why;
    if (!ini.save(&why)) {
        // const_cast only to give the prompt a parent widget; nothing of the panel is changed.
        Prompts::instance().writeFailed(const_cast<TRS485param*>(this), ini.path(), why,
                                        QStringLiteral("FILE ERROR !!!"));
        return false;
    }
    return true;
}

}  // namespace k417
