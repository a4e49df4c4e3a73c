/*
 * Reads a chosen period of the device's main archive into a file. BAdatyClick has to succeed
 * first: it asks the device for the archive information, shows the first and last record times,
 * presets the pickers, and enables them together with the start button. It also keeps the record
 * length and the last record's key for the read. BSTarchClick builds "yy-MM-dd;HH:mm:ss" keys from
 * the pickers, checks the period, asks for a target file and lets readIntoFile run
 * ArchiveRead::read. setReading swaps the buttons while a read runs.
 */
#include "link/TRS485arch.h"
#include "link/DeviceReadFile.h"

#include <QDateEdit>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "archive/RecordTime.h"
#include "link/ArchiveRead.h"
#include "link/AttemptLog.h"
#include "link/CardFileRead.h"
#include "link/RSN485.h"
#include "link/RequestFailureView.h"
#include "shell/Form.h"
#include "shell/Prompts.h"
#include "shell/StatusBar.h"

namespace k417 {

namespace {

// "yy-mm-dd;hh:nn:ss" of two pickers.
QByteArray key(const QDateEdit* date, const QTimeEdit* time) {
    // Two-digit year, month and day, then a 24-hour time, joined by ';' and encoded as Latin-1.
    return (date->date().toString(QStringLiteral("yy-MM-dd")) + QLatin1Char(';') +
            time->time().toString(QStringLiteral("HH:mm:ss")))
        .toLatin1();
}

}  // namespace

TRS485arch::TRS485arch(const QString& section, OpenFileHost* host, QWidget* parent)
    : DevicePanel(section, host, parent) {
    setObjectName(QStringLiteral("TRS485arch"));
    auto* layout = new QVBoxLayout(this);
    for (const char* line :
         {"Reading archive procedure:", "1. Read date of first and last data record in archive.",
          "2. Set START and END date of period in archive to read.", "3. Start reading archive."}) {
        layout->addWidget(Form::label(this, QLatin1String(line)));
    }
    auto* info = new QGridLayout;
    BAdaty_ = Form::button(this, QStringLiteral("Read date of first and last record"),
                           QStringLiteral("BAdaty"));
    info->addWidget(BAdaty_, 0, 0, 1, 2);
    ERSpocz_ = Form::row(info, 1, QStringLiteral("Date of first record in archive:"),
                         QStringLiteral("ERSpocz"), QString());
    ERSkonc_ = Form::row(info, 2, QStringLiteral("Date of last record in archive:"),
                         QStringLiteral("ERSkonc"), QString());
    info->setColumnStretch(2, 1);
    layout->addLayout(info);

    auto* period = new QGroupBox(this);
    auto* grid = new QGridLayout(period);
    grid->addWidget(
        Form::label(period, QStringLiteral("Select DATE and TIME first and last record of "
                                           "data. Records from selected period will be read "
                                           "from device archive (SD/MMC card) and written to "
                                           "selected file.")),
        0, 0, 1, 4);
    auto picker = [&](int row, const char* caption, const char* dateName, const char* timeName,
                      QDateEdit*& date, QTimeEdit*& time) {
        QLabel* label = Form::label(period, QLatin1String(caption));
        // Both dates start at today; BAdatyClick later replaces them with the archive's limits.
        date = new QDateEdit(QDate::currentDate(), period);
        date->setObjectName(QLatin1String(dateName));
        date->setDisplayFormat(QStringLiteral("yy-MM-dd"));
        date->setCalendarPopup(true);
        time = new QTimeEdit(period);
        time->setObjectName(QLatin1String(timeName));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        grid->addWidget(label, row, 0);
        grid->addWidget(date, row, 1);
        grid->addWidget(time, row, 2);
        intervalControls_ << label << date << time;
    };
    picker(1, "BEGIN:", "DP", "TP", DP_, TP_);
    picker(2, "END:", "DK", "TK", DK_, TK_);
    // The default period runs from the start of the begin day to the last second of the end day.
    TP_->setTime(QTime(0, 0, 0));
    TK_->setTime(QTime(23, 59, 59));
    grid->setColumnStretch(3, 1);
    layout->addWidget(period);

    auto* read = new QGridLayout;
    BSTarch_ =
        Form::button(this, QStringLiteral("Start reading archive"), QStringLiteral("BSTarch"));
    BSParch_ =
        Form::button(this, QStringLiteral("Stop reading archive"), QStringLiteral("BSParch"));
    BSParch_->setEnabled(false);
    read->addWidget(BSTarch_, 0, 0);
    read->addWidget(BSParch_, 0, 1);
    addReadRows(read, 1, this, QStringLiteral("Number of received and written records:"),
                QStringLiteral("Progress of reading archive"), ELR_, CGA_);
    layout->addLayout(read);
    layout->addStretch(1);
    addStatusBar();
    // The pickers and the start button stay disabled until the archive information has been read.
    enablePickers(false);

    connect(BAdaty_, &QPushButton::clicked, this, &TRS485arch::BAdatyClick);
    connect(BSTarch_, &QPushButton::clicked, this, &TRS485arch::BSTarchClick);
    connect(BSParch_, &QPushButton::clicked, this, &TRS485arch::BSParchClick);
}

void TRS485arch::enablePickers(bool enabled) {
    for (QWidget* w : intervalControls_) {
        w->setEnabled(enabled);
    }
    // The start button follows the pickers, so a read cannot start before the information is in.
    BSTarch_->setEnabled(enabled);
}

void TRS485arch::BAdatyClick() {
    RunProgress progress(*this, CGA_);
    auto link = makeLink();
    // Nothing else may start while the answer is awaited; the status stays readable.
    HeldForRequest held(*this);
    const ArchiveRead::Info info = ArchiveRead::info(*link, progress);
    // The hold ends before any message box, so the user can answer it.
    held.end();
    Prompts& prompts = Prompts::instance();
    // Each failure status shows its message and returns with the pickers unchanged; only Read goes
    // on.
    switch (info.status) {
        case ArchiveRead::InfoStatus::LinkFailed:
            RequestFailureView::show(this, info.failure, progress);
            return;
        case ArchiveRead::InfoStatus::StateCode:
            prompts.message(this, CardFileRead::stateMessage(info.entry),
                            CardFileRead::stateCaption(), Prompts::Icon::Warning, Prompts::Ok,
                            Prompts::Ok);
            return;
        case ArchiveRead::InfoStatus::Invalid:
            prompts.message(this, CardFileRead::invalidMessage(), CardFileRead::invalidCaption(),
                            Prompts::Icon::Warning, Prompts::Ok, Prompts::Ok);
            return;
        case ArchiveRead::InfoStatus::Read:
            break;
    }
    recordLength_ = info.recordLength;
    // Kept in the same "date;time" shape as the period keys and handed to ArchiveRead::read.
    youngest_ = info.youngestDate + ';' + info.youngestTime;
    ERSpocz_->setText(QString::fromLatin1(info.eldestDate + "   " + info.eldestTime));
    ERSkonc_->setText(QString::fromLatin1(info.youngestDate + "   " + info.youngestTime));
    RecordTime t;
    // A date that fails to parse leaves its picker as it was, while the pickers are still enabled
    // below.
    if (t.parse(info.eldestDate + ';' + info.eldestTime)) {
        DP_->setDate(QDate(t.year, t.month, t.day));
        TP_->setTime(QTime(t.hour, t.minute, t.second));
    }
    if (t.parse(info.youngestDate + ';' + info.youngestTime)) {
        DK_->setDate(QDate(t.year, t.month, t.day));
        TK_->setTime(QTime(t.hour, t.minute, t.second));
    }
    enablePickers(true);
}

void TRS485arch::setReading(bool reading) {
    BAdaty_->setEnabled(!reading);
    BSTarch_->setEnabled(!reading);
    BSParch_->setEnabled(reading);
    // While reading only the Stop button acts; the interval stays to be seen and is chosen
    // again afterwards (a read starts only once the archive information is in).
    enablePickers(!reading);
    reading ? beginRun() : endRun();
}

void TRS485arch::BSTarchClick() {
    Prompts& prompts = Prompts::instance();
    ELR_->setText(QStringLiteral("0"));
    CGA_->setValue(0);
    status()->clearStep();
    // The keys are taken before the file dialog, so the period checked is the one read.
    const QByteArray begin = key(DP_, TP_);
    const QByteArray end = key(DK_, TK_);
    const ArchiveRead::IntervalCheck check = ArchiveRead::checkInterval(begin, end);
    if (check != ArchiveRead::IntervalCheck::Ok) {
        prompts.message(this, ArchiveRead::intervalMessage(check),
                        ArchiveRead::intervalCaption(check), Prompts::Icon::Warning, Prompts::Ok,
                        Prompts::Ok);
        // A rejected period also leaves an idle-coloured note in status panel 1.
        status()->setPanelText(1, ArchiveRead::intervalStatus());
        status()->setColor(ViewProgress::colorOf(Progress::Tone::Idle));
        return;
    }
    const QString target =
        askTarget(FileKind::Main, QStringLiteral("Save selected records to file"));
    // An empty target ends the click without touching the device.
    if (target.isEmpty()) {
        return;
    }
    // Written aside and put in place when the read ends well: a failed search or read leaves
    // an existing file as it was.
    RunProgress progress(*this, CGA_);
    readIntoFile(target, ArchiveRead::portStatus(), progress, [&](RSN485& link, QIODevice& file) {
        return ArchiveRead::read(
            link, begin, end, recordLength_, file, progress,
            [this](qint64 n) { ELR_->setText(QString::number(n)); }, youngest_);
    });
}

}  // namespace k417
