#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace k417 {

// "User identyfication": the device user and the password a control function is sent with.
class TPASSW : public QDialog {
    Q_OBJECT
  public:
    // users as the device names them; refused: the password that is never accepted.
    TPASSW(const QString& functionName, const QStringList& users, const QString& refused,
           QWidget* parent = nullptr);
    ~TPASSW() override;

    int chosenUser() const;
    QString password() const;

    // "OK": refused with a message while the password is empty or the refused one.
    void accept() override;

  private:
    QComboBox* users_;
    QLineEdit* password_;
    QString refused_;
};

}  // namespace k417
