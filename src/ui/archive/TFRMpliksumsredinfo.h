#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace k417 {

class CLSpliksumsred;

// What the heading of the hourly archive's current set says; another set can be chosen.
class TFRMpliksumsredinfo : public QWidget {
    Q_OBJECT
  public:
    TFRMpliksumsredinfo(CLSpliksumsred& file, QWidget* parent = nullptr);

    // Reads the chosen set, unless it is the current one.
    void LBsegmClick(int row);

  private:
    void fill();
    QLineEdit* edit(const char* name) const;

    CLSpliksumsred& file_;
    QLabel* Lopis_;
    QLabel* Lsegm_;
    QLabel* Lwier_;
    QLabel* Lpartial_;
    QListWidget* LBsegm_;
    QTableWidget* ASG_;
};

}  // namespace k417
