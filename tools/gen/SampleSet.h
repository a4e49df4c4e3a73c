#pragma once

#include <QString>

namespace k417 {

// The sample files of all four kinds a new program folder starts with, and the demo
// simulator serves: a long main archive, one with faults, an hourly archive, two logs.
class SampleSet {
  public:
    static QString mainArchive() { return QStringLiteral("main-archive.txt"); }
    static QString faultyArchive() { return QStringLiteral("main-archive-faults.txt"); }
    static QString hourlyArchive() { return QStringLiteral("hourly-archive.txt"); }
    static QString eventLog() { return QStringLiteral("event-log.txt"); }
    static QString authorizationLog() { return QStringLiteral("authorization-log.txt"); }

    // Writes the files missing in folder (made if need be); files there stay as they are.
    // False with the reason when one could not be written.
    static bool write(const QString& folder, QString& error);
};

}  // namespace k417
