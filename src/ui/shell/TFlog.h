#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QLineEdit;

namespace k417 {

// The login window: a known user and the right password, or the program ends.
class TFlog : public QDialog {
    Q_OBJECT
  public:
    explicit TFlog(QWidget* parent = nullptr);

    // The user who logged in (after OK).
    QString loggedUser() const { return loggedUser_; }

    void BokClick();
    void BendClick();
    void CBuserChange();

  private:
    QComboBox* CBuser_;
    QLineEdit* Epass_;
    QStringList names_;
    QList<QByteArray> secrets_;
    QString loggedUser_;
};

}  // namespace k417
