#pragma once

#include "graphs/ValueChoiceFrame.h"

namespace k417 {

class CLSpliksumsred;

// The choice of totalisers and hourly minima, averages, maxima and times for the graph.
class TFRMnawykresSS : public ValueChoiceFrame {
    Q_OBJECT
  public:
    TFRMnawykresSS(OpenFileHost& host, const CLSpliksumsred& file, QWidget* parent = nullptr);

    static QStringList availableValues(const CLSpliksumsred& file);

  protected:
    KanWyk makeValue(int i, const QString& text) const override;

  private:
    QStringList totaliserKeys_;
    QStringList averageKeys_;
};

}  // namespace k417
