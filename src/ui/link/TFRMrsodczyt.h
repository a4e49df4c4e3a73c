#pragma once

#include <QMenuBar>
#include <QPointer>

#include <QMap>
#include <QWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QStackedLayout;

namespace k417 {

class OpenFileHost;
class TODCZYT_RS485;

// The choice of a device address and of a device function.
class TFRMrsodczyt : public QWidget {
    Q_OBJECT
  public:
    explicit TFRMrsodczyt(OpenFileHost& host, QWidget* parent = nullptr);
    ~TFRMrsodczyt() override;

    void CBadresChange();
    // The seven function buttons; code: the four characters of the button's name from 8.
    void functionClick(const QString& code);
    // A device menu item: the function, or "param" for the settings.
    void menuItem(const QString& code);
    void Return();

    TODCZYT_RS485* hostPanel() const { return hostPanel_; }
    QMenuBar* menu() const { return menu_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenu();

    OpenFileHost& host_;
    QComboBox* CBadres_;
    QLineEdit* EadresRS_;
    QStackedLayout* pages_;
    TODCZYT_RS485* hostPanel_ = nullptr;
    // Shown in the main window, which takes it; deleted with this view if still there.
    QPointer<QMenuBar> menu_;
    QMap<QString, QAction*> items_;
};

}  // namespace k417
