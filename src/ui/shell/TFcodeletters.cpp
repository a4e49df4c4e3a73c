/*
 * Dialog that derives the device's code letters from files read from it and saves them as a
 * setting. The constructor shows the letters stored now, from CodeLetters::load. Each file added
 * through BaddClick joins files_, and learn() passes the whole list to CodeLetters::learn. Only a
 * complete result is kept in letters_ and enables Save, whose BsaveClick writes it with
 * CodeLetters::save and closes the dialog as accepted; Close rejects it.
 */
#include "shell/TFcodeletters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "archive/CodeLetters.h"
#include "shell/Form.h"
#include "shell/ProgramFolder.h"
#include "shell/Prompts.h"

namespace k417 {

TFcodeletters::TFcodeletters(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFcodeletters"));
    setWindowTitle(QStringLiteral("Code letters"));
    resize(560, 380);
    auto* layout = new QVBoxLayout(this);
    auto* intro = Form::label(
        this, QStringLiteral("The code words of headings and records are written with sixteen "
                             "code letters of the device. Choose files read from the device: "
                             "the letters are learned from their records."));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    layout->addWidget(Form::label(
        this,
        QStringLiteral("Letters in use: ") + QString::fromLatin1(CodeLetters::load().letters()),
        QStringLiteral("Lcurrent"), true));
    Lfiles_ = new QListWidget(this);
    Lfiles_->setObjectName(QStringLiteral("Lfiles"));
    layout->addWidget(Lfiles_, 1);
    Lresult_ = Form::label(this, QString(), QStringLiteral("Lresult"));
    Lresult_->setWordWrap(true);
    Lresult_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(Lresult_);
    auto* buttons = new QHBoxLayout;
    QPushButton* add = Form::button(this, QStringLiteral("Add file..."), QStringLiteral("Badd"));
    Bsave_ = Form::button(this, QStringLiteral("Save letters"), QStringLiteral("Bsave"));
    // Save stays off until learn() has a complete set, so BsaveClick never writes an incomplete
    // one.
    Bsave_->setEnabled(false);
    Bsave_->setShortcut(QKeySequence::Save);
    QPushButton* close = Form::button(this, QStringLiteral("Close"), QStringLiteral("Bclose"));
    buttons->addWidget(add);
    buttons->addStretch(1);
    buttons->addWidget(Bsave_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TFcodeletters::BaddClick);
    connect(Bsave_, &QPushButton::clicked, this, &TFcodeletters::BsaveClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns whatever the result label shows: the learned letters, CodeLetters' report when learning
// is incomplete, or nothing before the first file.
QString TFcodeletters::result() const {
    return Lresult_->text();
}

void TFcodeletters::BaddClick() {
    const QString path = Prompts::instance().openFileName(
        this, QStringLiteral("Choose a file read from the device"), ProgramFolder::path(),
        QStringLiteral("Text files (*.txt);;All files (*.*)"), QStringLiteral("txt"));
    // An empty path means the file dialog was cancelled; a file already listed is not added twice,
    // so its records are not counted twice.
    if (path.isEmpty() || files_.contains(path)) {
        return;
    }
    files_ << path;
    Lfiles_->addItem(path);
    learn();
}

void TFcodeletters::learn() {
    // Learning reruns over every listed file, so each added file adds to what the earlier ones
    // gave.
    const CodeLetters::Learned learned = CodeLetters::learn(files_);
    // letters_ only ever holds a complete set; any other result empties it.
    letters_ = learned.complete() ? learned.letters : QByteArray();
    Lresult_->setText(
        learned.complete()
            ? QStringLiteral("Letters learned from %1 records: ").arg(learned.records) +
                  QString::fromLatin1(learned.letters)
            : learned.report());
    Bsave_->setEnabled(learned.complete());
}

void TFcodeletters::BsaveClick() {
    QString why;
    if (!CodeLetters::save(letters_, &why)) {
        Prompts::instance().writeFailed(this, ProgramFolder::configFile(), why,
                                        QStringLiteral("FILE ERROR !!!"));
        // On failure the dialog stays open with its letters, so saving can be retried.
        return;
    }
    Prompts::instance().plain(this, QStringLiteral("The code letters have been saved: ") +
                                        QString::fromLatin1(letters_) + QStringLiteral("\nin ") +
                                        ProgramFolder::configFile());
    accept();
}

}  // namespace k417
