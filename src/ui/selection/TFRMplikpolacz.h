#pragma once

#include <QWidget>
#include <memory>

class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace k417 {

class CLSplik_dolacz;
class OpenFileHost;
class StatusBar;

// Merges a second main archive into the open one and saves the result, which becomes the
// open file.
class TFRMplikpolacz : public QWidget {
    Q_OBJECT
  public:
    explicit TFRMplikpolacz(OpenFileHost& host, QWidget* parent = nullptr);
    ~TFRMplikpolacz() override;

    void BwybierzplikClick();
    void BpolaczplikiClick();

  private:
    void fillBasic();
    void clearAttached();
    QLineEdit* edit(const QString& name) const;

    OpenFileHost& host_;
    std::unique_ptr<CLSplik_dolacz> attached_;
    QRadioButton* RBnew_;
    QRadioButton* RBall_;
    QProgressBar* CGpostep_;
    StatusBar* SBstatus_;
};

}  // namespace k417
