/*
 * Administrator panel for managing the program's user list and the administrator's password. The
 * constructor builds the widgets and wires each button to its handler. It shows the group and
 * loads the list only when the logged-in name equals UsersFile::kAdmin. names_ and secrets_ are
 * parallel lists, index for index, and the list widget's rows follow names_, with row 0 treated as
 * the administrator. Each handler first re-reads the users file, checks its inputs against that
 * fresh copy, edits both lists together and then calls writeUsers, which reports a failed write
 * and reloads the file either way.
 */
#include "shell/TFRMustawprog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include "shell/TFcodeletters.h"

#include "shell/Form.h"
#include "shell/IniFile.h"
#include "shell/PasswordHash.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"
#include "shell/UsersFile.h"

namespace k417 {

namespace {

// "@" separates the users file's entries, so it can never be typed into these fields.
QLineEdit* entry(QWidget* parent, const QString& name, bool password) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // A string holding '@' anywhere fails the pattern, so the edit that would add it, typed or
    // pasted, is refused whole rather than stripped.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^@]*")), e));
    if (password) {
        e->setEchoMode(QLineEdit::Password);
    }
    return e;
}

}  // namespace

// Only the group box's visibility depends on the user: the widgets and connections are built for
// everyone, so the handlers always find their fields.
TFRMustawprog::TFRMustawprog(const QString& loggedUser, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FRMustawprog"));
    auto* layout = new QVBoxLayout(this);
    auto* admin = new QGroupBox(QStringLiteral(" Administrator settings "), this);
    admin->setObjectName(QStringLiteral("GBadmin"));
    auto* grid = new QGridLayout(admin);

    auto* list = new QVBoxLayout;
    list->addWidget(Form::label(admin, QStringLiteral("List of define users:")));
    USlist_ = new QListWidget(admin);
    USlist_->setObjectName(QStringLiteral("USlist"));
    USlist_->setMinimumWidth(200);
    list->addWidget(USlist_, 1);
    // The user list spans rows 0 to 2 of column 0, beside the three groups stacked in column 1.
    grid->addLayout(list, 0, 0, 3, 1);

    auto* add = new QGroupBox(QStringLiteral(" Adding new users "), admin);
    auto* ag = new QGridLayout(add);
    ag->addWidget(Form::label(add, QStringLiteral("User name:")), 0, 0);
    ag->addWidget(entry(add, QStringLiteral("UAname"), false), 0, 1);
    ag->addWidget(Form::label(add, QStringLiteral("User password:")), 1, 0);
    ag->addWidget(entry(add, QStringLiteral("UApass1"), true), 1, 1);
    ag->addWidget(Form::label(add, QStringLiteral("Repeat password:")), 2, 0);
    ag->addWidget(entry(add, QStringLiteral("UApass2"), true), 2, 1);
    QPushButton* addButton = Form::button(add, QStringLiteral("Add user"), QStringLiteral("UAadd"));
    ag->addWidget(addButton, 3, 1, Qt::AlignRight);
    grid->addWidget(add, 0, 1);

    auto* del = new QGroupBox(QStringLiteral(" Delete users from list "), admin);
    auto* dg = new QVBoxLayout(del);
    QLabel* hint = Form::label(del, QStringLiteral("Mark user on list and then press button to "
                                                   "delete selected user from list."));
    hint->setWordWrap(true);
    dg->addWidget(hint);
    QPushButton* delButton = Form::button(del, QStringLiteral("Delete selected user from list."),
                                          QStringLiteral("BAdel"));
    delButton->setToolTip(hint->text());
    dg->addWidget(delButton, 0, Qt::AlignRight);
    grid->addWidget(del, 1, 1);

    auto* pass =
        new QGroupBox(QStringLiteral(" Change program administrator (ADMIN) password "), admin);
    auto* pg = new QGridLayout(pass);
    pg->addWidget(Form::label(pass, QStringLiteral("Current password:")), 0, 0);
    pg->addWidget(entry(pass, QStringLiteral("APbiez"), true), 0, 1);
    pg->addWidget(Form::label(pass, QStringLiteral("New password:")), 1, 0);
    pg->addWidget(entry(pass, QStringLiteral("APnew1"), true), 1, 1);
    pg->addWidget(Form::label(pass, QStringLiteral("Repet new password:")), 2, 0);
    pg->addWidget(entry(pass, QStringLiteral("APnew2"), true), 2, 1);
    QPushButton* passButton =
        Form::button(pass, QStringLiteral("Change ADMIN password"), QStringLiteral("BApass"));
    pg->addWidget(passButton, 3, 1, Qt::AlignRight);
    grid->addWidget(pass, 2, 1);
    // Column 1 takes the spare width, so the entry groups widen while the list keeps its minimum
    // of 200.
    grid->setColumnStretch(1, 1);
    QPushButton* letters =
        Form::button(admin, QStringLiteral("Code letters..."), QStringLiteral("BCodeLetters"));
    grid->addWidget(letters, 3, 1, Qt::AlignLeft);
    // The dialog lives on the stack and runs modally under the top-level window; its result is not
    // used here.
    connect(letters, &QPushButton::clicked, this, [this] {
        TFcodeletters dialog(window());
        dialog.exec();
    });

    layout->addWidget(admin);
    layout->addStretch(1);

    connect(addButton, &QPushButton::clicked, this, &TFRMustawprog::UAaddClick);
    connect(delButton, &QPushButton::clicked, this, &TFRMustawprog::BAdelClick);
    connect(passButton, &QPushButton::clicked, this, &TFRMustawprog::BApassClick);

    // An exact, case-sensitive match: a name that differs from kAdmin only in case does not get
    // the panel.
    const bool isAdmin = loggedUser == QLatin1String(UsersFile::kAdmin);
    admin->setVisible(isAdmin);
    if (isAdmin) {
        // Users other than the administrator never read the users file through this panel.
        readUsers();
    }
}

QLineEdit* TFRMustawprog::field(const char* name) const {
    // Finds an entry by the object name given in entry(); findChild searches all descendants, so
    // the group boxes in between do not matter.
    return findChild<QLineEdit*>(QLatin1String(name));
}

void TFRMustawprog::readUsers() {
    // Replaces both lists with the file's contents; clearing the widget also drops its selection,
    // which is why BAdelClick reads the selection before calling this.
    UsersFile().read(names_, secrets_);
    USlist_->clear();
    USlist_->addItems(names_);
}

bool TFRMustawprog::writeUsers() {
    const UsersFile file;
    QString why;
    const bool written = file.write(names_, secrets_, &why);
    if (!written) {
        Prompts::instance().writeFailed(this, file.path(), why, QStringLiteral("FILE ERROR !!!"));
    }
    // Reloading after a failed write discards the unsaved edit: a user appended in UAaddClick
    // leaves names_, secrets_ and the list again, so they never hold a user the file lacks.
    readUsers();  // the list shows what the file holds
    return written;
}

int TFRMustawprog::indexOfName(const QString& name) const {
    for (int i = 0; i < names_.size(); ++i) {
        // Case-insensitive, so with ADMIN on file the name admin counts as taken; the first match
        // wins, and -1 means none.
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

bool TFRMustawprog::passwordInUse(const QString& password) const {
    for (const QByteArray& secret : secrets_) {
        // Every stored secret is checked, the administrator's at index 0 included, and the scan
        // stops at the first one PasswordHash::verifyIgnoringCase accepts.
        if (PasswordHash::verifyIgnoringCase(secret, password)) {
            return true;
        }
    }
    return false;
}

void TFRMustawprog::UAaddClick() {
    Prompts& prompts = Prompts::instance();
    QLineEdit* name = field("UAname");
    QLineEdit* pass1 = field("UApass1");
    QLineEdit* pass2 = field("UApass2");
    // The checks below run against the file as it is now, not against what was loaded when the
    // panel opened.
    readUsers();
    if (name->text().isEmpty() || pass1->text().isEmpty() || pass2->text().isEmpty()) {
        prompts.plain(this, QStringLiteral("Some of required fields for\ncreating new user were "
                                           "not filled out."));
    } else if (indexOfName(name->text()) >= 0) {
        prompts.plain(this, QStringLiteral("Cannot add new user: ") + name->text() +
                                QStringLiteral("\nbecause given user name already exist.\nChoose "
                                               "different user name."));
        name->setFocus();
    } else if (passwordInUse(pass1->text())) {
        prompts.plain(this, QStringLiteral("Password for user: ") + name->text() +
                                QStringLiteral("\nalready in use by other user.\nChoose different "
                                               "password."));
        pass1->setFocus();
        pass2->clear();
    } else if (pass1->text() != pass2->text()) {
        prompts.plain(this, QStringLiteral("Password for user: ") + name->text() +
                                QStringLiteral("\nwas not repeated correctly.\nPasswords have to "
                                               "be the same."));
        pass2->setFocus();
    } else {
        // Name and secret are appended together, so index i still pairs a name with its secret.
        names_.append(name->text());
        secrets_.append(PasswordHash::make(pass1->text()));
        // On a failed write the fields are kept, so the administrator can try again without
        // retyping.
        if (!writeUsers()) {
            return;
        }
        name->clear();
        pass1->clear();
        pass2->clear();
    }
}

void TFRMustawprog::BAdelClick() {
    Prompts& prompts = Prompts::instance();
    // The current row alone is not a choice: row 0 is current before anything is picked.
    const QList<QListWidgetItem*> picked = USlist_->selectedItems();
    // The first selected row counts; with nothing selected the result is -1.
    const int selected = picked.isEmpty() ? -1 : USlist_->row(picked.first());
    // Reloading may shorten the list if the file lost users meanwhile, so the row is checked
    // against names_ only after it.
    readUsers();
    // Row 0 holds the administrator and is never deleted.
    if (selected == 0) {
        prompts.plain(this, QStringLiteral("It is not possible to remove ADMIN user."));
        return;
    }
    if (selected < 0 || selected >= names_.size()) {
        prompts.plain(this, QStringLiteral("To remove user from list\nfirst select user on list."));
        return;
    }
    const QString name = names_[selected];
    const int answer = prompts.message(
        this,
        QStringLiteral("Press [OK] to delete user:\n\n") + name +
            QStringLiteral("\n\nfrom program users list.\nPress [CANCEL] to cancel operation."),
        QStringLiteral("WARNING DELETING USER!!!"), Prompts::Icon::Warning,
        Prompts::Ok | Prompts::Cancel, Prompts::Cancel);
    if (answer != Prompts::Ok) {
        // readUsers cleared the highlight, so cancelling puts the chosen row back.
        USlist_->setCurrentRow(selected);
        return;
    }
    // Both lists lose the same index, keeping names paired with secrets.
    names_.removeAt(selected);
    secrets_.removeAt(selected);
    // If the users file is not written, the configuration file is left untouched.
    if (!writeUsers()) {
        return;
    }

    // The user's device and graph settings: sections named user + blank + two-digit address.
    IniFile cfg(ProgramFolder::configFile());
    bool erased = false;
    for (const QString& section : cfg.readSections()) {
        // For the name JAN, a section "jan 07" has length 6 = 3 + 3, a blank at 3 and digits at 4
        // and 5, and matches; "JAN 7" (length 5) and "JANEK 07" (length 8) do not. The length test
        // comes first, so the indexing that follows stays inside the string.
        if (section.size() == name.size() + 3 && section[name.size()] == QLatin1Char(' ') &&
            section[name.size() + 1].isDigit() && section[name.size() + 2].isDigit() &&
            section.left(name.size()).compare(name, Qt::CaseInsensitive) == 0) {
            cfg.eraseSection(section);
            erased = true;
        }
    }
    QString why;
    // The file is saved only when a section went; a failed save is reported, but the user is
    // already gone from the users file.
    if (erased && !cfg.save(&why)) {
        prompts.writeFailed(this, cfg.path(), why, QStringLiteral("FILE ERROR !!!"));
    }
}

void TFRMustawprog::BApassClick() {
    Prompts& prompts = Prompts::instance();
    QLineEdit* current = field("APbiez");
    QLineEdit* new1 = field("APnew1");
    QLineEdit* new2 = field("APnew2");
    // Reloads so the current password is checked against the stored secret, not a copy from when
    // the panel opened.
    readUsers();
    if (current->text().isEmpty() || new1->text().isEmpty() || new2->text().isEmpty()) {
        prompts.plain(this, QStringLiteral("Some of required fields for\nchanging program "
                                           "administrator\npassword were not filled out."));
    } else if (secrets_.isEmpty() || !PasswordHash::verify(secrets_[0], current->text())) {
        prompts.plain(this, QStringLiteral("ADMIN password cannot be changed\nbecause current "
                                           "password is invalid."));
        current->setFocus();
    } else if (passwordInUse(new1->text())) {
        prompts.plain(this, QStringLiteral("New password for administrator is already\nascribed "
                                           "to another user.\nChoose different password."));
        new1->setFocus();
        new2->clear();
    } else if (new1->text() != new2->text()) {
        prompts.plain(this, QStringLiteral("New administrator password\nwas not repeated "
                                           "correctly.\nPasswords have to be the same."));
        new2->setFocus();
    } else {
        // Only the secret at index 0 changes; all names and other secrets are written back as
        // read.
        secrets_[0] = PasswordHash::make(new1->text());
        if (!writeUsers()) {
            return;
        }
        current->clear();
        new1->clear();
        new2->clear();
        prompts.plain(this, QStringLiteral("Administrator password has been changed.\nDuring next "
                                           "logging to program\nnew password will take effect."));
    }
}

}  // namespace k417
