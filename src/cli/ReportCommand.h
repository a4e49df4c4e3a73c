#pragma once

#include <QStringList>

namespace k417 {

// "report": the reports of the print preview written to a PDF file without a screen.
class ReportCommand {
  public:
    static int run(const QStringList& args);
};

}  // namespace k417
