#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

namespace k417 {

// A picture of our own drawing for one group of the demo plant: a pipe with a meter for each
// process value and a tank, and the places beside them where the value boxes stand.
class PlantPicture {
  public:
    // group: the group letter; values: how many process values the group has.
    PlantPicture(QChar group, int values);

    QImage image() const { return image_; }
    // Where the value box of the i-th process value stands; totalisers below them.
    QPoint valuePlace(int i) const;
    QPoint totalPlace(int i) const;

  private:
    QImage image_;
    int values_;
};

}  // namespace k417
