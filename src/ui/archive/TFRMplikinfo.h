#pragma once

#include <QWidget>

class QTableWidget;

namespace k417 {

class CLSplik;

// What the heading of the open main archive says, with its channel table.
class TFRMplikinfo : public QWidget {
    Q_OBJECT
  public:
    TFRMplikinfo(CLSplik& file, QWidget* parent = nullptr);

  private:
    void fillChannels(const QByteArray& channelTable);

    QTableWidget* SGkan_;
};

}  // namespace k417
