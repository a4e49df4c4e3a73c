#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "FixtureSpec.h"

namespace k417 {

// Writes archive and log files with correct code words, or with the faults asked for.
class FixtureGenerator {
  public:
    explicit FixtureGenerator(const FixtureSpec& spec) : spec_(spec) {}

    bool write(QIODevice& out) const;
    bool write(const QString& path) const;
    QByteArray bytes() const;

  private:
    QByteArray mainHeading(QByteArray& crc1) const;
    QByteArray hourlyHeading(int set, QByteArray& crc1) const;
    QByteArray logHeading(QByteArray& crc1) const;
    // Line 1 over the heading's other lines, with both code words and the heading fault.
    QByteArray finishHeading(const QByteArray& lead, const QByteArray& formatHead, char kindDigit,
                             const QByteArray& rest, const QByteArray& crc1Text, int lines,
                             QByteArray& crc1) const;
    QByteArray record(qint64 index, qint64 sequence, const QByteArray& crc1) const;
    QByteArray mainValues(qint64 index) const;
    QByteArray hourlyValues(qint64 index) const;
    QByteArray logFields(qint64 index) const;
    QByteArray valueField(qint64 index, int field, double value, int width, char point) const;

    FixtureSpec spec_;
};

}  // namespace k417
