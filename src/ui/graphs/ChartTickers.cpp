/*
 * Y-axis ticker that keeps QCustomPlot's step but labels each tick with only the decimals that
 * step needs, using a decimal comma. getTickStep stores the count that getTickLabel uses.
 */
#include "graphs/ChartTickers.h"

#include <cmath>

namespace k417 {

double ChartTickers::Plain::getTickStep(const QCPRange& range) {
    const double step = QCPAxisTicker::getTickStep(range);
    // As many decimals as the step needs (2,5 needs one, 0,25 two).
    decimals_ = 0;
    // For step 0,25: 0,25 and 2,5 are not whole, 25 is, so 2 decimals. The count is capped at 9.
    while (decimals_ < 9 && step > 0) {
        const double scaled = step * std::pow(10.0, decimals_);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * qMax(1.0, scaled)) {
            break;
        }
        ++decimals_;
    }
    return step;
}

QString ChartTickers::Plain::getTickLabel(double tick, const QLocale&, QChar, int) {
    // A tick that is zero except for rounding prints as 0.
    if (std::abs(tick) < 1e-12) {
        tick = 0;
    }
    return commaNumber(tick, 'f', decimals_);
}

}  // namespace k417
