/*
 * A modal dialog that asks for a device user from a list and a digits-only password. The password
 * field shows stars through a proxy style, and its length and characters are limited as they are
 * typed. accept keeps the dialog open while DevicePassword::problem reports something or no user
 * is chosen. Callers read chosenUser and password after it is accepted, and the destructor clears
 * the typed password.
 */
#include "link/TPASSW.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "link/DevicePassword.h"
#include "shell/Form.h"
#include "shell/Prompts.h"

namespace k417 {

namespace {

// The typed digits are shown as "*".
class StarEcho : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only the password echo character is changed; every other hint goes to the base style.
        if (hint == SH_LineEdit_PasswordCharacter) {
            return '*';
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

TPASSW::TPASSW(const QString& functionName, const QStringList& users, const QString& refused,
               QWidget* parent)
    : QDialog(parent), refused_(refused) {
    setObjectName(QStringLiteral("TPASSW"));
    setWindowTitle(QStringLiteral("User identyfication"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    QLabel* function = Form::label(this, functionName, QStringLiteral("Lfunkcja"), true);
    function->setAlignment(Qt::AlignCenter);
    layout->addWidget(function);
    auto* grid = new QGridLayout;
    grid->addWidget(Form::label(this, QStringLiteral("Choose user")), 0, 0);
    users_ = new QComboBox(this);
    users_->setObjectName(QStringLiteral("CMusers"));
    users_->addItems(users);
    // An empty list leaves no user chosen, and accept then never closes the dialog.
    users_->setCurrentIndex(users.isEmpty() ? -1 : 0);
    grid->addWidget(users_, 0, 1);
    grid->addWidget(Form::label(this, QStringLiteral("Enter password (digits from 1 to 9)")), 1, 0);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Password"));
    password_->setEchoMode(QLineEdit::Password);
    auto* star = new StarEcho;
    // The field does not own its style, so the style is parented to the field and destroyed with
    // it.
    star->setParent(password_);
    password_->setStyle(star);
    password_->setMaxLength(DevicePassword::kMaxLength);
    // Keys other than the digits 1 to 9 are dropped as they are typed.
    password_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[1-9]{0,%1}").arg(DevicePassword::kMaxLength)),
        password_));
    // Without a context menu, no cut, copy or paste menu is offered for the password.
    password_->setContextMenuPolicy(Qt::NoContextMenu);
    grid->addWidget(password_, 1, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = Form::button(this, QStringLiteral("OK"), QStringLiteral("BOK"));
    QPushButton* cancel = Form::button(this, QStringLiteral("Cancel"), QStringLiteral("BCancel"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TPASSW::accept);
    connect(cancel, &QPushButton::clicked, this, &TPASSW::reject);
    password_->setFocus();
}

TPASSW::~TPASSW() {
    // The typed password is cleared from the field as the dialog is destroyed.
    password_->clear();
}

int TPASSW::chosenUser() const {
    // The index into the users list given to the constructor, or -1 when that list was empty.
    return users_->currentIndex();
}

QString TPASSW::password() const {
    return password_->text();
}

void TPASSW::accept() {
    // The password is checked first, with a message. An empty user list then blocks OK silently,
    // even with a good password.
    const QString problem = DevicePassword::problem(password_->text(), refused_);
    if (!problem.isEmpty()) {
        Prompts::instance().message(this, problem, windowTitle(), Prompts::Icon::Warning,
                                    Prompts::Ok, Prompts::Ok);
        password_->setFocus();
        return;
    }
    if (users_->currentIndex() < 0) {
        return;
    }
    QDialog::accept();
}

}  // namespace k417
