#pragma once

#include <QString>

namespace k417 {

// The pictures of the plant the device simulator measures, and the visualization layout that
// puts its value boxes on them, for one device address of a program folder.
class DemoPlant {
  public:
    enum class Outcome { Written, Kept, Failed };
    // Writes home/pictures/plant-L.png and the layout of address into home/K417-RP.wz, unless
    // that address has a layout already (Kept). message says what happened.
    static Outcome write(const QString& home, const QString& address, QString& message);
};

}  // namespace k417
