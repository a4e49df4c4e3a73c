/*
 * Login dialog: the user picks a name from the users file and enters its password, and OK either
 * accepts the dialog with loggedUser() set or counts a wrong try. The constructor creates a
 * default users file when none exists, reads names and secrets, centres the window and preselects
 * the name stored under Program/LastUser. From the third wrong password in a row, OK is disabled
 * and a one-second timer counts down through tick(), showing the seconds left. A success resets
 * the count and stores the name as LastUser. Exit rejects the dialog, and choosing another name
 * clears the password.
 */
#include "shell/TFlog.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/DeviceLogo.h"
#include "shell/Form.h"
#include "shell/IniFile.h"
#include "shell/PasswordHash.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"
#include "shell/UsersFile.h"

namespace k417 {

TFlog::TFlog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Flog"));
    setWindowTitle(QStringLiteral("K417-RP"));
    // A dialog border without a system menu: only OK and Exit close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QFrame(this);
    title->setAutoFillBackground(true);
    QPalette white = title->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    title->setPalette(white);
    auto* titleLayout = new QHBoxLayout(title);
    QLabel* memo = Form::label(
        title,
        QStringLiteral("K417-RP v1.00\nprogram for data visualisation\nfor K417 flow computers."),
        QStringLiteral("Mtitle"));
    QFont big = memo->font();
    // The title text is drawn at 1.2 times the default size.
    big.setPointSizeF(big.pointSizeF() * 1.2);
    memo->setFont(big);
    titleLayout->addWidget(memo, 1);
    titleLayout->addWidget(new DeviceLogo(title));
    layout->addWidget(title);

    auto* group = new QGroupBox(QStringLiteral(" Program login "), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(Form::label(group, QStringLiteral("Select username from list:")), 0, 0);
    CBuser_ = new QComboBox(group);
    CBuser_->setObjectName(QStringLiteral("CBuser"));
    CBuser_->setEditable(false);
    grid->addWidget(CBuser_, 0, 1);
    grid->addWidget(Form::label(group, QStringLiteral("Enter user password:")), 1, 0);
    Epass_ = new QLineEdit(group);
    Epass_->setObjectName(QStringLiteral("Epass"));
    Epass_->setEchoMode(QLineEdit::Password);
    grid->addWidget(Epass_, 1, 1);
    QLabel* warning = Form::label(group, QStringLiteral("WARNING !!!"), QString(), true);
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);
    grid->addWidget(warning, 2, 0, 1, 2);
    QLabel* rule = Form::label(group, QStringLiteral("1. There is difference between small and "
                                                     "capital       letter in password field "
                                                     "(\"A\" is not equal \"a\")."));
    rule->setWordWrap(true);
    grid->addWidget(rule, 3, 0, 1, 2);
    Lwait_ = Form::label(group, QString(), QStringLiteral("Lwait"), true);
    Lwait_->setPalette(red);
    // The wait label stays hidden until a wrong password starts a wait.
    Lwait_->hide();
    grid->addWidget(Lwait_, 4, 0, 1, 2);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* ok = Form::button(this, QStringLiteral("OK"), QStringLiteral("Bok"));
    ok->setDefault(true);
    Bok_ = ok;
    wait_ = new QTimer(this);
    // One tick a second, so secondsLeft_ counts whole seconds.
    wait_->setInterval(1000);
    connect(wait_, &QTimer::timeout, this, &TFlog::tick);
    QPushButton* end = Form::button(this, QStringLiteral("Exit"), QStringLiteral("Bend"));
    buttons->addWidget(ok);
    buttons->addWidget(end);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &TFlog::BokClick);
    connect(end, &QPushButton::clicked, this, &TFlog::BendClick);
    // Any index change empties the password, including those made below while the list is filled
    // and the last user preselected.
    connect(CBuser_, &QComboBox::currentIndexChanged, this, &TFlog::CBuserChange);

    UsersFile users;
    // A missing file is created before reading, so there is always a file to read the names from.
    if (!users.exists()) {
        users.createDefault();
    }
    users.read(names_, secrets_);
    // The size is settled before centring, so rect() is the dialog's final size.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    CBuser_->addItems(names_);
    // The user who logged in last on this machine is chosen: a password and Enter log in.
    const QString last = IniFile(ProgramFolder::configFile())
                             .readString(QStringLiteral("Program"), lastUserKey(), QString());
    // indexOf is an exact match; a stored name no longer in the file, or none stored, leaves no
    // user chosen, and OK then only moves focus to the list.
    CBuser_->setCurrentIndex(last.isEmpty() ? -1 : int(names_.indexOf(last)));
    Epass_->setFocus();
}

int TFlog::waitSeconds(int wrongInRow) {
    // Worked through: 1 or 2 wrong tries give 0; 3 gives 1 << 0 = 1; 4, 5, 6 and 7 give 2, 4, 8
    // and 16; 8 would give 32, but from 8 on the result is 30 without any shift, so a large count
    // never shifts past the width of an int.
    if (wrongInRow < 3) {
        return 0;
    }
    return wrongInRow - 3 >= 5 ? 30 : qMin(30, 1 << (wrongInRow - 3));
}

QString TFlog::waitText(int seconds) {
    return QStringLiteral("Too many wrong passwords: wait ") + QString::number(seconds) +
           QStringLiteral(" s before the next try.");
}

void TFlog::tick() {
    // Decrements before testing: a wait of 4 shows 3, 2 and 1 on the next ticks and ends on the
    // fourth, about 4 s after it began.
    if (--secondsLeft_ > 0) {
        Lwait_->setText(waitText(secondsLeft_));
        return;
    }
    wait_->stop();
    Lwait_->hide();
    Bok_->setEnabled(true);
    Epass_->setFocus();
}

void TFlog::BokClick() {
    // A call while the countdown runs does nothing, even though OK is also disabled then.
    if (wait_->isActive()) {
        return;  // guessing waits
    }
    if (CBuser_->currentIndex() < 0) {
        CBuser_->setFocus();
        return;
    }
    const QString name = CBuser_->currentText();
    int at = -1;
    // Case-insensitive lookup; a name not found is handled like a wrong password.
    for (int i = 0; i < names_.size(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
            at = i;
            break;
        }
    }
    if (at < 0 || !PasswordHash::verify(secrets_[at], Epass_->text())) {
        Epass_->setFocus();
        Prompts::instance().message(
            this, QStringLiteral("Incorrect password given\nfor chosen user!"),
            QStringLiteral("WRONG PASSWORD!"), Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
        // The count grows before waitSeconds sees it, so the third wrong try in a row is the first
        // to wait, 1 s.
        secondsLeft_ = waitSeconds(++wrongInRow_);
        if (secondsLeft_ > 0) {
            // OK stays disabled until tick() reaches zero.
            Bok_->setEnabled(false);
            Lwait_->setText(waitText(secondsLeft_));
            Lwait_->show();
            wait_->start();
        }
        return;
    }
    // A success ends the run of wrong tries.
    wrongInRow_ = 0;
    loggedUser_ = name;
    IniFile cfg(ProgramFolder::configFile());
    // The name is stored as the list shows it, which is the form the constructor's exact lookup
    // finds again.
    cfg.writeString(QStringLiteral("Program"), lastUserKey(), name);
    (void)cfg.save();  // a login is not refused for a settings file that cannot be written
    accept();
}

void TFlog::BendClick() {
    reject();
}

void TFlog::CBuserChange() {
    Epass_->clear();
}

}  // namespace k417
