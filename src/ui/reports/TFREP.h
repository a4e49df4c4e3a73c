#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;

namespace k417 {

class OpenFileHost;
class PagePreview;
class Progress;
class ReportDocument;
class StatusBar;

// The print preview ("PWwidok") over the main window's client area: the pages of one report
// with zoom, page buttons, printer choice and printing (to a PDF file when no printer is
// installed). The main window's menu is removed and its caption names the report while it
// is shown.
class TFREP : public QWidget {
    Q_OBJECT
  public:
    // Builds the report's pages with the user's description line.
    using Builder = std::function<std::unique_ptr<ReportDocument>(const QString& description)>;

    // kind: 'W', 'D', 'Z' or 'C'; suffix: added to the main window's caption; cover: the
    // widget the preview lies over (its parent).
    TFREP(char kind, const QString& suffix, Builder build, OpenFileHost* host, QWidget* cover);
    ~TFREP() override;

    // Asks for the description and prepares the pages.
    void start();

    char rodzaj() const { return kind_; }
    int page() const;
    int pages() const;
    QString pageStatus() const;
    const ReportDocument* document() const { return doc_.get(); }
    const QString& description() const { return description_; }

    void SB150Click();
    void SBszerstrClick();
    void SBcalastrClick();
    void FirstClick() { showPage(1); }
    void PreviousClick() { showPage(page() - 1); }
    void NextClick() { showPage(page() + 1); }
    void LastClick() { showPage(pages()); }
    void SBsetupprnClick();
    void SBdrukujClick();
    void SBcloseClick();
    void QRwidokPageAvailable();

    // The printer setup dialog; tests replace it. True when a printer was chosen.
    std::function<bool(QPrinter& printer)> printerSetup;
    // Whether the system has a printer; tests replace it.
    std::function<bool()> printersInstalled;
    // "Printer: " and the name, or that none is installed and printing saves a PDF file.
    static QString printerLine(const QString& name);
    // The printer and its settings as the user chose them (null until one is known).
    QPrinter* printer() const { return printer_.get(); }

  signals:
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void build();
    // Runs print with the progress shown and Cancel heard; the toolbar waits meanwhile.
    bool printWith(const std::function<bool(Progress&)>& print);
    static QString pageStatusText(int page, int pages);
    void showPage(int page);
    void applyZoom();

    char kind_;
    Builder build_;
    OpenFileHost* host_;
    QWidget* cover_;
    QString keptCaption_;
    QString suffix_;
    bool started_ = false;
    QString description_;
    QString printerName_;
    std::unique_ptr<QPrinter> printer_;
    bool pageChosen_ = false;  // the paper and orientation come from the printer's settings
    std::unique_ptr<ReportDocument> doc_;
    QLabel* Lprinter_;
    QLabel* Lprint_;
    QProgressBar* PBprint_;
    QPushButton* Bprintstop_;
    QToolBar* TBmenu_;
    bool printing_ = false;
    QLabel* LU_;
    QScrollArea* scroll_;
    PagePreview* QRwidok_;
    StatusBar* StatusBar_;
    QToolButton* SB150_;
    QToolButton* SBszerstr_;
    QToolButton* SBcalastr_;
    QToolButton* First_;
    QToolButton* Previous_;
    QToolButton* Next_;
    QToolButton* Last_;
};

}  // namespace k417
