#pragma once

#include <QList>
#include <QVector>
#include <functional>

#include "graphs/KanWyk.h"

namespace k417 {

class ArchiveFile;
class Progress;

// The points of one chosen value: X in seconds since 1970 (the device's clock read as UTC,
// so no time zone moves it), Y in single precision.
struct GraphSeries {
    enum Flag : quint8 {
        Emergency = 1,    // the value was written with "a" for its point (an emergency value)
        BreakBefore = 2,  // a record without this value, or a gap in the record numbers,
                          // lies between this point and the one before
    };
    QVector<double> x;
    QVector<double> y;
    QVector<quint8> flags;  // one per point
};

// Reads the chosen values of the open main or hourly archive, one series per value, from
// every record with data; values "--" and "**" give no point, "83a5" is 83,5.
class GraphData {
  public:
    // Each series comes in time order whatever the file's order (a clock set back, a ring
    // read out of order): outOfOrder says when the file's records were not.
    static bool read(const ArchiveFile& file, const QList<KanWyk>& values,
                     QVector<GraphSeries>& series, Progress& progress, bool* outOfOrder = nullptr);
    // Puts a series in time order, points of equal time in file order; false when it was.
    static bool sortByTime(GraphSeries& series);
    // Puts a series in time order, points of equal time in their order, keeping of each
    // point's flags those in keep.
    static void putInTimeOrder(GraphSeries& series, quint8 keep);
    // The point of a series in time order nearest the time at (of two as near, the later);
    // -1 without points.
    static int nearestPoint(const GraphSeries& series, double at);

    // Screens of n points: the count for the active series' point counts (1 when n is 0 or
    // there are no points).
    static int screens(int pointsPerScreen, const QList<int>& activePointCounts);
    // The X range of screen page (from 1) over the first active series' points: timeOf gives
    // the time of its point k.
    static bool screenRange(int pointsPerScreen, int page, qint64 points,
                            const std::function<bool(qint64, double&)>& timeOf, double& from,
                            double& to);
    // Every Y to 0..100 of its own range; 50 when all are equal.
    static void toPercent(QVector<double>& y);
    static double percentOf(double y, double lowest, double highest) {
        return highest == lowest ? 50.0 : (y - lowest) * 100.0 / (highest - lowest);
    }
};

}  // namespace k417
