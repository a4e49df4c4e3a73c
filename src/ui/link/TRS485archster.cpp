/*
 * Builds the archive control panel and runs each of its five buttons as one ArchiveControl
 * function over a device link. Every click goes through runFunction, which holds the panel, opens
 * a link and creates an ArchiveControl that calls back into this panel, as its Operator, to
 * confirm an erase, pick a device user and password, and wait for the device's confirmation. The
 * result's optional box is shown only after the control and the link are gone and the panel is
 * released.
 */
#include "link/TRS485archster.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/DevicePassword.h"
#include "link/RSN485.h"
#include "link/TPASSW.h"
#include "link/TVeryfBox.h"
#include "shell/Cp1250.h"
#include "shell/Form.h"
#include "shell/Prompts.h"

namespace k417 {

namespace {

// Maps an ArchiveControl box icon onto the prompt icon of the same meaning; a value outside the
// three listed cases falls through to no icon.
Prompts::Icon iconOf(ArchiveControl::Box::Icon icon) {
    switch (icon) {
        case ArchiveControl::Box::Icon::Information:
            return Prompts::Icon::Information;
        case ArchiveControl::Box::Icon::Warning:
            return Prompts::Icon::Warning;
        case ArchiveControl::Box::Icon::Error:
            return Prompts::Icon::Error;
    }
    return Prompts::Icon::None;
}

// A label that wraps its text, so the long explanations take the panel's width instead of widening
// it.
QLabel* wrapped(QWidget* parent, const QString& text, bool bold = false) {
    QLabel* l = Form::label(parent, text, QString(), bold);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// Three group boxes stacked top to bottom: archiving start and stop, new archive files, and the
// reset of the usage indicator; each button is wired to its click handler at the end.
TRS485archster::TRS485archster(const QString& section, OpenFileHost* host, QWidget* parent)
    : DevicePanel(section, host, parent) {
    setObjectName(QStringLiteral("TRS485archster"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        wrapped(this, QStringLiteral("Archive control functions are available only for users "
                                     "possessing proper rights and password. Proper rights are "
                                     "given by ADMIN user in device setting.")));

    auto* archiving = new QGroupBox(this);
    auto* a = new QVBoxLayout(archiving);
    auto* start = new QHBoxLayout;
    QPushButton* Bstart =
        Form::button(archiving, QStringLiteral("START archiving"), QStringLiteral("Bstart"));
    start->addWidget(Bstart);
    // When checked, START sends the adding variant of the start function instead of the plain one;
    // the box is read at the moment START is clicked.
    CBXdopisz_ = new QCheckBox(
        QStringLiteral("start archiving with adding records from temporary buffer"), archiving);
    CBXdopisz_->setObjectName(QStringLiteral("CBXdopisz"));
    start->addWidget(CBXdopisz_);
    start->addStretch(1);
    a->addLayout(start);
    auto* stop = new QHBoxLayout;
    QPushButton* Bstop =
        Form::button(archiving, QStringLiteral("STOP archiving"), QStringLiteral("Bstop"));
    stop->addWidget(Bstop);
    stop->addStretch(1);
    a->addLayout(stop);
    layout->addWidget(archiving);

    auto* files = new QGroupBox(this);
    auto* f = new QVBoxLayout(files);
    f->addWidget(wrapped(files,
                         QStringLiteral("Functions create new archive file on MMC/SD card, but DO "
                                        "NOT START ARCHIVING automatically."),
                         true));
    auto* fresh = new QHBoxLayout;
    QPushButton* Bnewarch =
        Form::button(files, QStringLiteral("New archive file"), QStringLiteral("Bnewarch"));
    fresh->addWidget(Bnewarch);
    fresh->addWidget(
        wrapped(files, QStringLiteral("Create new archive file without deleting card.")), 1);
    f->addLayout(fresh);
    auto* erase = new QHBoxLayout;
    QPushButton* BnewarchCLS = Form::button(files, QStringLiteral("ERASE + New archive file"),
                                            QStringLiteral("BnewarchCLS"));
    erase->addWidget(BnewarchCLS);
    auto* warning = new QVBoxLayout;
    QLabel* title = Form::label(files, QStringLiteral("!!! WARNING !!!"), QString(), true);
    // Only the warning title gets a red text colour, through its own palette copy, so the
    // explanation beside it keeps the default colour.
    QPalette red = title->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    title->setPalette(red);
    warning->addWidget(title);
    warning->addWidget(wrapped(files, QStringLiteral("Creating new archive file on MMC/SD card "
                                                     "with DELETING existing files. All data "
                                                     "will be LOST PERMANENTLY.")));
    erase->addLayout(warning, 1);
    f->addLayout(erase);
    layout->addWidget(files);

    auto* usage = new QGroupBox(this);
    auto* u = new QHBoxLayout(usage);
    QPushButton* Bzerujwsk =
        Form::button(usage, QStringLiteral("Reset usage indicator"), QStringLiteral("Bzerujwsk"));
    u->addWidget(Bzerujwsk);
    u->addWidget(
        wrapped(usage, QStringLiteral("Reset usage indicator (concern only save with overwrite).")),
        1);
    layout->addWidget(usage);
    layout->addStretch(1);
    addStatusBar();

    connect(Bstart, &QPushButton::clicked, this, &TRS485archster::BstartClick);
    connect(Bstop, &QPushButton::clicked, this, &TRS485archster::BstopClick);
    connect(Bnewarch, &QPushButton::clicked, this, &TRS485archster::BnewarchClick);
    connect(BnewarchCLS, &QPushButton::clicked, this, &TRS485archster::BnewarchCLSClick);
    connect(Bzerujwsk, &QPushButton::clicked, this, &TRS485archster::BzerujwskClick);
}

void TRS485archster::BstartClick() {
    runFunction(CBXdopisz_->isChecked() ? ArchiveControl::Function::StartAdding
                                        : ArchiveControl::Function::Start);
}

void TRS485archster::BstopClick() {
    runFunction(ArchiveControl::Function::Stop);
}

void TRS485archster::BnewarchClick() {
    runFunction(ArchiveControl::Function::NewArchive);
}

void TRS485archster::BnewarchCLSClick() {
    runFunction(ArchiveControl::Function::EraseNew);
}

void TRS485archster::BzerujwskClick() {
    runFunction(ArchiveControl::Function::ResetUsage);
}

// Runs one archive control function and reports its result. Inside the block the control is
// destroyed first and the link after it, both before the panel is released, so the final message
// box appears with no link open. The control gets this panel as its Operator, so confirmErase,
// identify and awaitConfirmation run from inside control.run.
void TRS485archster::runFunction(ArchiveControl::Function function) {
    // No progress bar is passed, so only the status follows the run.
    RunProgress progress(*this, nullptr);
    // Nothing else may start while a function runs (its windows are the main window's); the
    // coloured status stays readable.
    HeldForRequest held(*this);
    ArchiveControl::Result r;
    {
        auto link = makeLink();
        ArchiveControl control(*link, progress, *this);
        r = control.run(function);
    }
    held.end();
    // Only a result that carries a box shows a message; the box's own icon is translated through
    // iconOf.
    if (r.box) {
        Prompts::instance().message(this, r.box->text, r.box->caption, iconOf(r.box->icon),
                                    Prompts::Ok, Prompts::Ok);
    }
}

// Asked before an erase: Cancel is the default button, so only an explicit OK returns true and
// lets the erase go on; the dialog is parented to the top-level window.
bool TRS485archster::confirmErase(const ArchiveControl::Box& question) {
    return Prompts::instance().message(window(), question.text, question.caption,
                                       iconOf(question.icon), Prompts::Ok | Prompts::Cancel,
                                       Prompts::Cancel) == Prompts::Ok;
}

// Offers the device's user names for a choice with a password. The names are decoded from CP1250
// only for display; the returned identity carries the raw bytes of the chosen entry, so the name
// goes back exactly as the device sent it. Cancelling, or accepting with no user chosen, gives no
// identity.
std::optional<ArchiveControl::Identity> TRS485archster::identify(const QString& functionName,
                                                                 const QList<QByteArray>& users) {
    QStringList names;
    for (const QByteArray& u : users) {
        names << Cp1250::decode(u);
    }
    TPASSW dialog(functionName, names, DevicePassword::refusedValue(), window());
    if (dialog.exec() != QDialog::Accepted || dialog.chosenUser() < 0) {
        return std::nullopt;
    }
    // users.value gives an empty array for an index outside the list; the password is sent as
    // Latin-1 bytes.
    return ArchiveControl::Identity{users.value(dialog.chosenUser()), dialog.password().toLatin1()};
}

// Shows the modal wait dialog, which runs the wait itself; the answer is the dialog's confirmed
// flag, not how exec ended.
bool TRS485archster::awaitConfirmation(const QString& functionName, ConfirmationWait& wait) {
    TVeryfBox box(functionName, wait, window());
    box.exec();
    return box.confirmed();
}

}  // namespace k417
