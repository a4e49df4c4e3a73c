/*
 * Builds the record check view and runs the check on request. The constructor lays out two groups:
 * code word counts and record continuity. Each group has count labels, save buttons and hidden
 * "saved to" labels. Below them come the hidden hint labels, the places table and the run
 * controls. BstartClick() runs ArchiveCheck with progress, stops with a message on Corrupted or
 * Unreadable, and otherwise keeps the check in check_ and shows counts taken from file_. All three
 * save buttons lead to B_zapisz_wynik_kontroli(), which tells them apart by object name, so those
 * names are part of the control flow.
 */
#include "archive/CheckView.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "archive/ArchiveFile.h"
#include "archive/CheckPlaces.h"
#include "archive/CheckTexts.h"
#include "archive/CodeLetters.h"
#include "archive/HeadingMessages.h"
#include "shell/Cp1250.h"
#include "shell/Form.h"
#include "shell/Prompts.h"
#include "shell/RememberedSave.h"
#include "shell/RunControls.h"
#include "shell/StatusBar.h"
#include "shell/ViewProgress.h"

namespace k417 {

namespace {

// Every count starts at "0". The red ones are counts of faults.
QLabel* countLabel(QWidget* parent, const QString& name, bool red) {
    QLabel* l = Form::label(parent, QStringLiteral("0"), name, true);
    l->setMinimumWidth(90);
    if (red) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(p);
    }
    return l;
}

}  // namespace

CheckView::CheckView(ArchiveFile& file, const Texts& texts, QWidget* parent)
    : QWidget(parent), file_(file), texts_(texts) {
    setObjectName(texts.formName);
    auto* layout = new QVBoxLayout(this);

    // Record code words.
    auto* encryption = new QGroupBox(texts.encryptionGroup, this);
    auto* eg = new QGridLayout(encryption);
    LOKcrc_ = countLabel(encryption, QStringLiteral("LOKcrc"), false);
    LERcrc_ = countLabel(encryption, QStringLiteral("LERcrc"), true);
    // The object names "BOKScrc" and "BERScrc" are compared in B_zapisz_wynik_kontroli() to pick
    // the list and the labels. Any other name, here NCBzap, falls through to the discontinuity
    // list.
    BOKScrc_ = Form::button(encryption, QStringLiteral("Save correct records to file"),
                            QStringLiteral("BOKScrc"));
    BERScrc_ = Form::button(encryption, QStringLiteral("Save invalid records to file"),
                            QStringLiteral("BERScrc"));
    L5crc_ = Form::label(encryption, QStringLiteral("Data were saved to file: "),
                         QStringLiteral("L5crc"));
    LOKFcrc_ = Form::label(encryption, QStringLiteral("(file)"), QStringLiteral("LOKFcrc"), true);
    L6crc_ = Form::label(encryption, QStringLiteral("Data were saved to file: "),
                         QStringLiteral("L6crc"));
    LERFcrc_ = Form::label(encryption, QStringLiteral("(file)"), QStringLiteral("LERFcrc"), true);
    eg->addWidget(Form::label(encryption, texts.correctLabel), 0, 0);
    eg->addWidget(LOKcrc_, 0, 1);
    eg->addWidget(BOKScrc_, 0, 2);
    eg->addWidget(L5crc_, 0, 3);
    eg->addWidget(LOKFcrc_, 0, 4);
    eg->addWidget(Form::label(encryption, texts.invalidLabel), 1, 0);
    eg->addWidget(LERcrc_, 1, 1);
    eg->addWidget(BERScrc_, 1, 2);
    eg->addWidget(L6crc_, 1, 3);
    eg->addWidget(LERFcrc_, 1, 4);
    eg->setColumnStretch(4, 1);
    QPlainTextEdit* memo1 = Form::memo(encryption, texts.encryptionMemo);
    // The memo is fixed at four text lines plus 10 pixels. For example, a line spacing of 16 gives
    // 74 pixels.
    memo1->setFixedHeight(memo1->fontMetrics().lineSpacing() * 4 + 10);
    eg->addWidget(memo1, 2, 0, 1, 5);
    layout->addWidget(encryption);

    // Record numbers.
    auto* continuity = new QGroupBox(texts.continuityGroup, this);
    auto* cg = new QGridLayout(continuity);
    NClicz_ = countLabel(continuity, QStringLiteral("NClicz"), true);
    NCBzap_ = Form::button(continuity, QStringLiteral("Save discontinuity periods to file"),
                           QStringLiteral("NCBzap"));
    NCFop_ = Form::label(continuity, QStringLiteral("Data were saved to file: "),
                         QStringLiteral("NCFop"));
    NCFpl_ = Form::label(continuity, QStringLiteral("(file)"), QStringLiteral("NCFpl"), true);
    cg->addWidget(Form::label(continuity, texts.gapLabel), 0, 0);
    cg->addWidget(NClicz_, 0, 1);
    cg->addWidget(NCBzap_, 0, 2);
    cg->addWidget(NCFop_, 0, 3);
    cg->addWidget(NCFpl_, 0, 4);
    cg->setColumnStretch(4, 1);
    QPlainTextEdit* memo2 = Form::memo(continuity, texts.continuityMemo);
    // This memo gets five lines, so its fixed height is lineSpacing * 5 + 10.
    memo2->setFixedHeight(memo2->fontMetrics().lineSpacing() * 5 + 10);
    cg->addWidget(memo2, 1, 0, 1, 5);
    layout->addWidget(continuity);

    auto* identity = new QHBoxLayout;
    identity->addWidget(Form::label(this, QStringLiteral("Device identification:")));
    LERpa_ = Form::label(this, QString(), QStringLiteral("LERpa"), true);
    identity->addWidget(LERpa_, 1);
    layout->addLayout(identity);
    Lletters_ = Form::label(this, CodeLetters::hint(), QStringLiteral("Lletters"));
    Lletters_->setWordWrap(true);
    QPalette red = Lletters_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Lletters_->setPalette(red);
    // Hidden until BstartClick() finds that every record failed its code word.
    Lletters_->hide();
    layout->addWidget(Lletters_);
    Lcomputed_ = Form::label(this, ArchiveCheck::computedText(), QStringLiteral("Lcomputed"));
    Lcomputed_->setWordWrap(true);
    Lcomputed_->hide();
    layout->addWidget(Lcomputed_);
    // Where the faults are, after the counts: the first invalid records and breaks.
    Lplaces_ = Form::label(this, QString(), QStringLiteral("Lplaces"));
    Lplaces_->hide();
    layout->addWidget(Lplaces_);
    // Starts with no rows and three columns; showPlaces() sets the rows after each successful
    // check.
    SGplaces_ = new QTableWidget(0, 3, this);
    SGplaces_->setObjectName(QStringLiteral("SGplaces"));
    SGplaces_->setHorizontalHeaderLabels({QStringLiteral("Record number"),
                                          QStringLiteral("Date and time"),
                                          QStringLiteral("What failed")});
    SGplaces_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGplaces_->verticalHeader()->hide();
    // Each row is the font height plus 4 pixels, which keeps the table dense.
    SGplaces_->verticalHeader()->setDefaultSectionSize(SGplaces_->fontMetrics().height() + 4);
    SGplaces_->horizontalHeader()->setStretchLastSection(true);
    SGplaces_->setColumnWidth(0, 110);
    SGplaces_->setColumnWidth(1, 150);
    SGplaces_->hide();
    // Stretch factor 1 gives the table the spare vertical space of the view.
    layout->addWidget(SGplaces_, 1);
    // This warning is decided once, from the file as it was when the view was built, and no later
    // check updates it.
    if (file.trailingBytes() > 0) {
        layout->addWidget(Form::warning(this, ArchiveFile::trailingText(file.trailingBytes()),
                                        QStringLiteral("Lpartial")));
    }

    const RunControls run = RunControls::add(this, layout, texts.statusPanel0);
    QPushButton* start = run.start;
    CG1_ = run.gauge;
    SBfunkcje_ = run.status;

    // Each save button stays disabled until a check finds records of its kind. The button is
    // captured so that one slot serves all three.
    for (QPushButton* b : {BOKScrc_, BERScrc_, NCBzap_}) {
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, b] { B_zapisz_wynik_kontroli(b); });
    }
    // These labels stay hidden until a save succeeds or a check reports the device identification.
    for (QLabel* l : {L5crc_, LOKFcrc_, L6crc_, LERFcrc_, NCFop_, NCFpl_, LERpa_}) {
        l->setVisible(false);
    }
    connect(start, &QPushButton::clicked, this, &CheckView::BstartClick);
}

void CheckView::BstartClick() {
    // ViewProgress ties the run to this view's gauge and status panel for the length of the check.
    ViewProgress progress(CG1_, SBfunkcje_);
    // The lists of the last finished check stay behind the save buttons until a new
    // check finishes.
    ArchiveCheck check;
    const ArchiveCheck::Result result = check.run(file_, progress);
    if (result == ArchiveCheck::Result::Corrupted) {
        Prompts::instance().message(this, CheckTexts::stopMessage(file_.kind(), file_.name),
                                    CheckTexts::of(file_.kind()).stopCaption,
                                    Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
        // Returning here, before check_ is replaced, keeps the previous counts, lists and buttons
        // as they were.
        return;
    }
    if (result == ArchiveCheck::Result::Unreadable) {
        Prompts::instance().message(this, HeadingMessages::message(file_.kind(), 1),
                                    HeadingMessages::caption(file_.kind()), Prompts::Icon::Error,
                                    Prompts::Ok, Prompts::Ok);
        return;
    }
    // The check is moved in only after a usable result, so the save buttons always refer to a
    // finished check.
    check_ = std::move(check);
    LOKcrc_->setText(QString::number(file_.correctCount));
    LERcrc_->setText(QString::number(file_.invalidCount));
    NClicz_->setText(QString::number(file_.gapCount));
    // Example: correctCount 0 and invalidCount 5 leave only "Save invalid records" enabled.
    BOKScrc_->setEnabled(file_.correctCount != 0);
    BERScrc_->setEnabled(file_.invalidCount != 0);
    NCBzap_->setEnabled(file_.gapCount != 0);
    // Every record failing its code word: most likely letters the program has not learned,
    // unless the records are the program's own computed ones, which carry none.
    const bool computed = check_.computed > 0 && check_.computed == file_.invalidCount;
    Lletters_->setVisible(file_.correctCount == 0 && file_.invalidCount > 0 && !computed);
    Lcomputed_->setVisible(computed);
    showPlaces();
    if (file_.identified) {
        LERpa_->setText(Cp1250::decode(file_.identification));
        // Puts the view's own palette back on the label before showing the decoded identification.
        LERpa_->setPalette(palette());
        LERpa_->setVisible(true);
    } else {
        LERpa_->setVisible(false);
    }
}

void CheckView::B_zapisz_wynik_kontroli(QPushButton* button) {
    const QString name = button->objectName();
    // The button's object name picks the list. Any name other than the two compared here selects
    // the gaps.
    const RecordList& list = name == QLatin1String("BOKScrc")   ? check_.correct
                             : name == QLatin1String("BERScrc") ? check_.invalid
                                                                : check_.gaps;
    const QString target = RememberedSave::ask(this, user_, file_.kind(),
                                               QStringLiteral("Save selected data records to file"),
                                               texts_.saveFilter);
    // An empty target means the dialog was cancelled, and nothing changes.
    if (target.isEmpty()) {
        return;
    }
    QString error;
    // Refused, Changed and Failed each show their message and return before the labels change.
    // Those labels therefore still name the last successful save.
    switch (list.save(file_.heading, target, file_.path, &error)) {
        case RecordList::SaveResult::Refused:
            Prompts::instance().message(this, CheckTexts::refusalMessage(file_.name),
                                        CheckTexts::of(file_.kind()).refusalCaption,
                                        Prompts::Icon::Error, Prompts::Ok, Prompts::Ok);
            return;
        case RecordList::SaveResult::Changed:
            Prompts::instance().message(this, RecordList::changedMessage(file_.name),
                                        CheckTexts::of(file_.kind()).refusalCaption,
                                        Prompts::Icon::Error, Prompts::Ok, Prompts::Ok);
            return;
        case RecordList::SaveResult::Failed:
            Prompts::instance().writeFailed(this, target, error,
                                            CheckTexts::of(file_.kind()).refusalCaption);
            return;
        case RecordList::SaveResult::Saved:
            break;
    }
    // The same name mapping picks the labels: L5crc_/LOKFcrc_ for correct records, L6crc_/LERFcrc_
    // for invalid ones, NCFop_/NCFpl_ for gaps.
    QLabel* caption = name == QLatin1String("BOKScrc")   ? L5crc_
                      : name == QLatin1String("BERScrc") ? L6crc_
                                                         : NCFop_;
    QLabel* fileLabel = name == QLatin1String("BOKScrc")   ? LOKFcrc_
                        : name == QLatin1String("BERScrc") ? LERFcrc_
                                                           : NCFpl_;
    caption->setVisible(true);
    fileLabel->setText(QFileInfo(target).fileName());
    // The label shows only the file name; the tooltip carries the full path.
    fileLabel->setToolTip(QFileInfo(target).absoluteFilePath());
    fileLabel->setVisible(true);
    // The label names the file alone; the status says where it went and how much.
    SBfunkcje_->setPanelText(1, savedText(target, list.count()));
}

// Example: 1 gives "1 record saved to /data/out.dat", while 0 or 12 use "records".
QString CheckView::savedText(const QString& target, qint64 records) {
    return QString::number(records) +
           (records == 1 ? QStringLiteral(" record saved to ")
                         : QStringLiteral(" records saved to ")) +
           QFileInfo(target).absoluteFilePath();
}

// Replaces the CodeLetters::hint() text set in the constructor; BstartClick() still decides
// whether it shows.
void CheckView::setLettersHint(const QString& text) {
    Lletters_->setText(text);
}

void CheckView::showPlaces() {
    // The table is rebuilt after each check. setRowCount() drops the old rows, and the table takes
    // ownership of each new item.
    const QList<CheckPlaces::Place> places = CheckPlaces::list(file_, check_);
    SGplaces_->setRowCount(int(places.size()));
    for (int r = 0; r < places.size(); ++r) {
        SGplaces_->setItem(r, 0, new QTableWidgetItem(places[r].number));
        SGplaces_->setItem(r, 1, new QTableWidgetItem(places[r].time));
        SGplaces_->setItem(r, 2, new QTableWidgetItem(places[r].what));
    }
    // Both counts are capped at CheckPlaces::kShown. For example, 3 invalid records with a larger
    // cap read "the first 3".
    Lplaces_->setText(
        QStringLiteral("Where: the first %1 invalid records and %2 records at breaks.")
            .arg(qMin<qint64>(check_.invalid.count(), CheckPlaces::kShown))
            .arg(qMin<qint64>(check_.gaps.count(), CheckPlaces::kShown)));
    // The label and the table show only when the list of places is not empty.
    Lplaces_->setVisible(!places.isEmpty());
    SGplaces_->setVisible(!places.isEmpty());
}

}  // namespace k417
