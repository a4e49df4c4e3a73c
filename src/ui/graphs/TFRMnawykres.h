#pragma once

#include "graphs/ValueChoiceFrame.h"

namespace k417 {

class CLSplik;

// The choice of process values of the open main archive for the graph.
class TFRMnawykres : public ValueChoiceFrame {
    Q_OBJECT
  public:
    TFRMnawykres(OpenFileHost& host, const CLSplik& file, QWidget* parent = nullptr);

  protected:
    KanWyk makeValue(int i, const QString& text) const override;

  private:
    const CLSplik& file_;
};

}  // namespace k417
