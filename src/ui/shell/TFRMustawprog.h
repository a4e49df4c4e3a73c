#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace k417 {

// Program settings: the administrator adds and deletes users and changes the
// administrator's password. Each change rewrites the users file at once.
class TFRMustawprog : public QWidget {
    Q_OBJECT
  public:
    TFRMustawprog(const QString& loggedUser, QWidget* parent = nullptr);

    void UAaddClick();
    void BAdelClick();
    void BApassClick();

  private:
    void readUsers();
    bool writeUsers();
    int indexOfName(const QString& name) const;
    bool passwordInUse(const QString& password) const;
    QLineEdit* field(const char* name) const;

    QListWidget* USlist_;
    QStringList names_;
    QList<QByteArray> secrets_;
};

}  // namespace k417
