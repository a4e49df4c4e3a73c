#pragma once

#include <QList>
#include <QWidget>

namespace k417 {

class LogFile;

// The information view shared by the two logs: the heading's fields and the list of entries.
class LogInfoView : public QWidget {
    Q_OBJECT
  public:
    struct Texts {
        QString formName;
        QString pathLabel;
        QString deviceLabel;
        QString countLabel;
        QString listLabel;
        QStringList columns;
        QList<int> widths;
        QString printButton;
    };

    LogInfoView(LogFile& file, const Texts& texts, QWidget* parent = nullptr);

  signals:
    // Bprint: the print preview of the open log.
    void printRequested();
};

}  // namespace k417
