#pragma once

#include <QMap>
#include <QWidget>

class QAction;
class QVBoxLayout;

namespace k417 {

// The host panel of one chosen device ("RS485"): it shows one function panel, or the
// transmission settings, at a time.
class TODCZYT_RS485 : public QWidget {
    Q_OBJECT
  public:
    // host: the main window, whose menu a device read removes while it runs.
    TODCZYT_RS485(const QString& user, const QString& address, QMap<QString, QAction*> items,
                  QWidget* parent = nullptr, class OpenFileHost* host = nullptr);
    ~TODCZYT_RS485() override;

    // The first function: a section not yet configured opens the settings instead.
    void start(const QString& code);
    // Opens the function of the code ("biez", "arch", "plik", "ster", "stat", "zdrz", "czat")
    // or the settings ("param") in place of the panel shown.
    void open(const QString& code);
    QString section() const { return user_ + QLatin1Char(' ') + address_; }
    QWidget* panel() const { return panel_; }
    QString panelCode() const { return code_; }

    // The functions' names, as the device menu shows them.
    static QString functionName(const QString& code);

  private:
    QWidget* createPanel(const QString& code);
    void closePanel();

    QString user_;
    OpenFileHost* host_;
    QString address_;
    QMap<QString, QAction*> items_;
    QVBoxLayout* layout_;
    QWidget* panel_ = nullptr;
    QString code_;
};

}  // namespace k417
