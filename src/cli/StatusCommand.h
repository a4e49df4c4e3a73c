#pragma once

#include <QJsonValue>
#include <QStringList>

namespace k417 {

// k417rp-cli status: the archive and card status's thirteen fields, by their labels (and in
// JSON by fixed names).
class StatusCommand {
  public:
    static int run(const QStringList& linkOptions, const QStringList& args);
    // The JSON name of a field ("E12" -> "availableRecords") and its value: a number, an
    // ISO 8601 time, a text, or null when the device told nothing.
    static QString jsonKey(const QString& field);
    static QJsonValue jsonValue(const QString& field, const QString& text);
};

}  // namespace k417
