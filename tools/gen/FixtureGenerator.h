#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include "FixtureSpec.h"
#include "archive/CodeAlphabet.h"

namespace k417 {

// Writes archive and log files with correct code words, or with the faults asked for.
class FixtureGenerator {
  public:
    // A spec whose letters are not sixteen proper letters writes with the program's own.
    explicit FixtureGenerator(const FixtureSpec& spec)
        : spec_(spec), letters_(CodeAlphabet::from(spec.letters).value_or(CodeAlphabet())) {}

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

    // A wrong code word: its first letter changed.
    QByteArray spoilt(QByteArray word) const;

    FixtureSpec spec_;
    CodeAlphabet letters_;
};

}  // namespace k417
