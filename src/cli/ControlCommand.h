#pragma once

#include <QStringList>

namespace k417 {

// k417rp-cli control start|start-add|stop|new|erase-new|reset-usage: the archive control
// functions with a device user, whose password never comes as an argument.
class ControlCommand {
  public:
    static int run(const QStringList& linkOptions, const QStringList& args);
    static constexpr char kPasswordVariable[] = "K417RP_DEVICE_PASSWORD";
};

}  // namespace k417
