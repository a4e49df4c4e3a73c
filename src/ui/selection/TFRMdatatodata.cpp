/*
 * Provides the panel that selects the records between a beginning and an end date and time. The
 * constructor builds the four date and time edits and sets them to now. When the open archive's
 * oldest and newest records are known, or can be found with one quiet OldestNewest pass, it sets
 * them to that span instead. BstartClick turns the edits into text keys, checks them with
 * DateSelection::check, and runs DateSelection through runSelection, which allows hourly archives
 * and reports the count in LFRi_.
 */
#include "selection/TFRMdatatodata.h"
#include "archive/CheckTexts.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "archive/ArchiveFile.h"
#include "selection/DateSelection.h"
#include "selection/OldestNewest.h"
#include "selection/SelectionFrame.h"
#include "selection/SelectionSource.h"
#include "shell/Form.h"
#include "shell/OpenFileHost.h"
#include "shell/Progress.h"
#include "shell/Prompts.h"
#include "shell/ViewProgress.h"

namespace k417 {

namespace {

QByteArray keyOf(const QDate& d, const QTime& t) {
    // The key is a two-digit year, month and day, then ";" and the time of day, as Latin-1 bytes.
    // Two-digit years match the 2000 to 2099 range the date edits allow.
    return (d.toString(QStringLiteral("yy-MM-dd")) + ';' + t.toString(QStringLiteral("HH:mm:ss")))
        .toLatin1();
}

}  // namespace

TFRMdatatodata::TFRMdatatodata(OpenFileHost& host, QWidget* parent)
    : SelectionPanel(host, QStringLiteral("FRMdatatodata"),
                     QStringLiteral("Select data / from date (earlier) to date (later)"),
                     QStringLiteral(" Operation status "), parent) {
    QLabel* text = Form::label(this, QStringLiteral("Choose  DATE and TIME of starting and ending "
                                                    "data record. Data records from chosen range "
                                                    "will be selected and saved to file."));
    text->setWordWrap(true);
    body()->addWidget(text);
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    auto makeDate = [&](const char* name) {
        auto* e = new QDateEdit(fields);
        e->setObjectName(QLatin1String(name));
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        e->setCalendarPopup(true);
        // The range keeps every date the edits can hold within one century of two-digit years.
        e->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
        return e;
    };
    auto makeTime = [&](const char* name) {
        auto* e = new QTimeEdit(fields);
        e->setObjectName(QLatin1String(name));
        e->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        return e;
    };
    DPcp_ = makeDate("DPcp");
    TPcp_ = makeTime("TPcp");
    DKcp_ = makeDate("DKcp");
    TKcp_ = makeTime("TKcp");
    grid->addWidget(Form::label(fields, QStringLiteral("BEGINNING:"), QString(), true), 0, 0);
    grid->addWidget(DPcp_, 0, 1);
    grid->addWidget(TPcp_, 0, 2);
    grid->addWidget(Form::label(fields, QStringLiteral("END:"), QString(), true), 1, 0);
    grid->addWidget(DKcp_, 1, 1);
    grid->addWidget(TKcp_, 1, 2);
    grid->addWidget(Form::label(fields, QStringLiteral("Number of found records:")), 2, 0);
    LFRi_ = Form::label(fields, QStringLiteral("0"), QStringLiteral("LFRi"), true);
    grid->addWidget(LFRi_, 2, 1);
    grid->setColumnStretch(3, 1);
    body()->addWidget(fields);

    // Now is the starting interval when the archive's span stays unknown.
    const QDateTime now = QDateTime::currentDateTime();
    DPcp_->setDate(now.date());
    DKcp_->setDate(now.date());
    TPcp_->setTime(now.time());
    TKcp_->setTime(now.time());
    // The interval starts as the file's own span: the eldest and the youngest record, found
    // here when no search has found them yet (one quick pass), so EXECUTE as shown selects.
    if (ArchiveFile* file = host.openFile(); file && file->oldestDate.isEmpty()) {
        SelectionSource source;
        Progress quiet;
        if (SelectionSource::from(*file, source)) {
            const OldestNewest::Result found = OldestNewest::run(source, quiet);
            if (found.status == OldestNewest::Status::Found) {
                OldestNewest::store(found, *file);
            }
        }
    }
    if (const ArchiveFile* file = host.openFile(); file && !file->oldestDate.isEmpty()) {
        // The stored span is Latin-1 text in ISO form; it is parsed back into the four edits.
        DPcp_->setDate(QDate::fromString(QString::fromLatin1(file->oldestDate), Qt::ISODate));
        TPcp_->setTime(QTime::fromString(QString::fromLatin1(file->oldestTime), Qt::ISODate));
        DKcp_->setDate(QDate::fromString(QString::fromLatin1(file->newestDate), Qt::ISODate));
        TKcp_->setTime(QTime::fromString(QString::fromLatin1(file->newestTime), Qt::ISODate));
    }
}

void TFRMdatatodata::BstartClick() {
    const QByteArray from = keyOf(DPcp_->date(), TPcp_->time());
    const QByteArray to = keyOf(DKcp_->date(), TKcp_->time());
    // Reset before the check, so a refused interval shows 0 found.
    LFRi_->setText(QStringLiteral("0"));
    const DateSelection::Check check = DateSelection::check(from, to);
    // A refused interval stops here, before the open archive is checked or the save dialog
    // appears.
    if (check != DateSelection::Check::Ok) {
        message(DateSelection::message(check), DateSelection::caption(check),
                int(Prompts::Icon::Warning));
        return;
    }
    // Records off their places (a file not evenly laid out) are told as the check tells them.
    const ArchiveFile* open = host_.openFile();
    // Corrupted-file texts come from the archive check's texts for the open file's kind; they are
    // empty when no file is open, a case that runSelection then stops at its source check.
    const QString corrupted = open ? CheckTexts::stopMessage(open->kind(), open->name) : QString();
    const QString corruptedCaption = open ? CheckTexts::of(open->kind()).stopCaption : QString();
    runSelection(
        true, false,
        [&](const SelectionSource& source, const QString& target, Progress& progress) {
            return DateSelection::run(source, from, to, target, progress);
        },
        LFRi_, corrupted, corruptedCaption, SelectionFrame::nothingFoundMessage(),
        QStringLiteral("WARNING !!!"));
}

}  // namespace k417
