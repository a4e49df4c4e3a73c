#pragma once

#include <QString>

#include "readings/ExchangeFile.h"
#include "readings/ReadingTables.h"

namespace k417 {

class Progress;
class RSN485;
class ReadingExchange;

// Reading current values from one device: at the start the caption lists (with the headers
// of the exchange files and the tables), then one tick per period with the process values
// ("D") and the totalisers ("T"). The window and the command line drive it alike.
class CurrentReadings {
  public:
    // folder: where "dane.dat" and "sumatory.dat" are kept.
    CurrentReadings(RSN485& link, const QString& folder);

    // What ends a start or a tick badly: the red status, and a box when box is set.
    struct Failure {
        QString status;
        bool box = false;
        bool error = false;  // the error icon, else the warning icon
        QString text;
        QString caption;
        bool stopped = false;  // Stop came while the device was asked: no failure to show
    };

    // Opens the link, reads both caption lists, writes the headers and builds the tables.
    bool start(Progress& progress, Failure& failure);

    enum class Tick {
        Read,        // values are in the tables
        Changed,     // the device's captions changed ("X"): stop and start again
        Incomplete,  // fewer values than captions: this tick is skipped
        Failed,      // an exchange or a file write failed: reading stops
        Stopped,     // Stop came while the device was asked
    };
    Tick tick(Progress& progress, Failure& failure, ReadingTables::Values& values);
    // "STOP" into both exchange files. False with why set when a write failed.
    bool stop(QString* why);

    ReadingTables tables;
    int counter = 0;
    ExchangeFile valuesFile;
    ExchangeFile totalsFile;

    // The period typed in the window or given to the command line: its absolute value in
    // seconds; 0 with the message and caption set when it is no integer or zero.
    static int period(const QString& text, QString* message, QString* caption);

    // Captions read again this many times in a row (the device flags a change at every
    // reading): the next time waits one period, so the device is not asked without pause.
    static constexpr int kChangesInRow = 3;
    static QString changingStatus(int seconds) {
        return QStringLiteral(
                   "The device reports changed captions at every reading: "
                   "reading them again in %1 s.")
            .arg(seconds);
    }
    static QString startStatus() {
        return QStringLiteral("Reading data and totalisers captions. Wait ...");
    }
    static QString tickStatus() {
        return QStringLiteral("Reading current values in progress. Wait...");
    }
    static QString readStatus() {
        return QStringLiteral("Data have been read from device (periodical reading).");
    }
    static QString incompleteStatus() {
        return QStringLiteral("Received data are incomplete - values not shown.");
    }

  private:
    bool written(ExchangeFile& file, bool ok, Progress& progress, Failure& failure);
    void transmissionFailed(Progress& progress, Failure& failure, const ReadingExchange& exchange);

    RSN485& link_;
};

}  // namespace k417
