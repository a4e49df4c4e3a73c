#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "archive/FileKind.h"
#include "link/DeviceFileRun.h"
#include "shell/ViewProgress.h"

class QGridLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace k417 {

class OpenFileHost;
class RSN485;
class StatusBar;

// What every device read panel shares: its section, the link built from the section's
// settings, the status bar "SBfunkcje" with its "Operation status" panel, the Stop flag the
// read tests before each request, and the main menu removed while a read runs.
class DevicePanel : public QWidget {
    Q_OBJECT
  public:
    DevicePanel(const QString& section, OpenFileHost* host, QWidget* parent = nullptr);
    ~DevicePanel() override;

    const QString& section() const { return section_; }
    // The waits on a busy device of the links this panel makes (tests shorten them).
    void setPace(const DevicePace& pace) { pace_ = pace; }
    // "Written to file:" and the file's whole name and size, after a read's end message.
    static QString writtenText(const QString& target);
    // The save dialog of a read: it starts where the last file of the kind went or came
    // from, and remembers the folder chosen. Empty when cancelled.
    QString askTarget(FileKind kind, const QString& title);

    bool stopRequested() const { return stopRequested_; }
    void requestStop() { stopRequested_ = true; }
    // A read runs (its requests wait in the window's own event loop).
    bool running() const { return running_; }
    // Closed while a read runs: the read stops at its next request and the panel goes when
    // the read has ended (deleting it now would pull it from under the read's wait).
    // Otherwise it goes at once.
    void closeAfterRun();
    bool closing() const { return closing_; }

  protected:
    // While requests are out: every control that acts is held and the main menu is gone; both
    // come back when the guard goes (end() or its scope's end), however the requests ended.
    class HeldForRequest {
      public:
        explicit HeldForRequest(DevicePanel& panel) : panel_(&panel) {
            panel.holdControls(true);
            panel.beginRun();
        }
        ~HeldForRequest() { end(); }
        HeldForRequest(const HeldForRequest&) = delete;
        HeldForRequest& operator=(const HeldForRequest&) = delete;
        void end() {
            if (panel_) {
                panel_->endRun();
                panel_->holdControls(false);
                panel_ = nullptr;
            }
        }

      private:
        QPointer<DevicePanel> panel_;
    };

    // The progress of a read: the panel's gauge and status, and its Stop flag.
    class RunProgress : public ViewProgress {
      public:
        RunProgress(DevicePanel& panel, QProgressBar* gauge)
            : ViewProgress(gauge, panel.status_), panel_(&panel) {}
        // A panel gone (or going) stops its read at the next request.
        bool stopRequested() const override { return !panel_ || panel_->stopRequested_; }

      private:
        QPointer<DevicePanel> panel_;
    };

    std::unique_ptr<RSN485> makeLink() const;
    // A read of the panel begins (true) and ends (false): its own controls, then beginRun or
    // endRun.
    virtual void setReading(bool reading) { reading ? beginRun() : endRun(); }
    // A read into target on a link of its own: read(RSN485&, QIODevice&) runs its steps into
    // the open file and returns its outcome. A link or file that cannot be opened is shown
    // once the controls are back; the read's end is shown while its state still shows.
    template <class Read>
    void readIntoFile(const QString& target, const QString& portStatus, Progress& progress,
                      Read&& read) {
        setReading(true);
        auto link = makeLink();
        DeviceReadFile out(target);
        const auto run = DeviceFileRun::run(*link, progress, portStatus, out,
                                            [&](QIODevice& file) { return read(*link, file); });
        showRun(run, run.result, target, progress);
    }
    // A read begins (menu removed, Stop cleared) and ends (menu back).
    void beginRun();
    void endRun();
    StatusBar* status() const { return status_; }
    // While a request runs: every control that acts is disabled (and enabled again after);
    // the status bar and the fields that only show stay readable, unlike a disabled panel.
    void holdControls(bool hold);
    // The box that tells how a read ended (none after a stop).
    void showEnd(const struct ReadOutcome& outcome, const QString& target);
    // The end of a readIntoFile, and the controls returned.
    void showRun(const DeviceFileRun::End& run, const ReadOutcome& outcome, const QString& target,
                 Progress& progress);
    void addStatusBar();
    // The counter "ELR" (at "0") and the gauge "CGA" of a read, on two rows of grid from row.
    void addReadRows(QGridLayout* grid, int row, QWidget* parent, const QString& counterLabel,
                     const QString& gaugeLabel, QLineEdit*& counter, QProgressBar*& gauge);

  private:
    QString section_;
    DevicePace pace_;
    OpenFileHost* host_;
    StatusBar* status_ = nullptr;
    bool stopRequested_ = false;
    bool running_ = false;
    bool closing_ = false;
    QList<QPointer<QWidget>> held_;
};

}  // namespace k417
