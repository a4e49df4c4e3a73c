#pragma once

#include <qcustomplot.h>

#include <QString>

namespace k417 {

// The axis labels every chart of the program uses: record date over time on the X axis,
// plain digits with a decimal comma on the Y axis.
class ChartTickers {
  public:
    static QString commaNumber(double v, char format, int precision) {
        return QString::number(v, format, precision).replace(QLatin1Char('.'), QLatin1Char(','));
    }

    // Date over time, as the records write them.
    class Record : public QCPAxisTickerDateTime {
      public:
        Record() {
            setDateTimeFormat(QStringLiteral("yy-MM-dd\nHH:mm:ss"));
            setDateTimeSpec(Qt::UTC);
            setTickCount(6);
        }
    };

    // Values as the program writes them everywhere: plain digits and a decimal comma, never
    // the system's separators or a power of ten.
    class Plain : public QCPAxisTicker {
      protected:
        double getTickStep(const QCPRange& range) override;
        QString getTickLabel(double tick, const QLocale&, QChar, int) override;

      private:
        int decimals_ = 0;
    };
};

}  // namespace k417
