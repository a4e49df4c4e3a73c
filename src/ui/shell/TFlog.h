#pragma once

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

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

    // After three wrong passwords in a row, OK waits this long before the next try: 1 s,
    // doubling with every further wrong one, at most 30 s.
    static int waitSeconds(int wrongInRow);
    static QString waitText(int seconds);
    static QString lastUserKey() { return QStringLiteral("LastUser"); }

  private:
    void tick();

    QPushButton* Bok_;
    QLabel* Lwait_;
    QTimer* wait_;
    int wrongInRow_ = 0;
    int secondsLeft_ = 0;
    QComboBox* CBuser_;
    QLineEdit* Epass_;
    QStringList names_;
    QList<QByteArray> secrets_;
    QString loggedUser_;
};

}  // namespace k417
