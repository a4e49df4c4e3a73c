#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QGroupBox;

namespace k417 {

// The transmission settings of one user and device address; closing the panel saves them.
class TRS485param : public QWidget {
    Q_OBJECT
  public:
    TRS485param(const QString& section, QWidget* parent = nullptr);
    ~TRS485param() override;

    void RBclick();
    // The exit check of Eip, Eport, TMall and Etmt; false when the message was shown.
    bool checkField(QLineEdit* edit);
    // Writes the section (also done when the panel closes); a failed write is shown.
    bool save() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString section_;
    bool checking_ = false;
    QRadioButton* RBcom_;
    QRadioButton* RBnet_;
    QGroupBox* GBcom_;
    QGroupBox* GBnet_;
    QComboBox* CBport_;
    QComboBox* CBpred_;
    QComboBox* CBparz_;
    QCheckBox* CXcrc_;
    QLineEdit* TMall_;
    QLineEdit* Eip_;
    QLineEdit* Eport_;
    QLineEdit* Etmt_;
};

}  // namespace k417
