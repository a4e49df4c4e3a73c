#pragma once

#include "graphs/ValueChoiceFrame.h"

namespace k417 {

class CLSpliksumsred;

// The choice of totalisers and hourly minima, averages, maxima and times for the graph.
class TFRMnawykresSS : public ValueChoiceFrame {
    Q_OBJECT
  public:
    TFRMnawykresSS(OpenFileHost& host, const CLSpliksumsred& file, QWidget* parent = nullptr);

  protected:
    KanWyk makeValue(int i, const QString& text) const override;

  private:
    const CLSpliksumsred& file_;
};

}  // namespace k417
