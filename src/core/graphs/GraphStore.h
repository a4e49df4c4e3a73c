#pragma once

#include <QList>
#include <QVector>
#include <memory>
#include <vector>

#include "graphs/GraphData.h"
#include "graphs/GraphRange.h"
#include "graphs/GraphSpans.h"
#include "graphs/KanWyk.h"

namespace k417 {

class ArchiveFile;
class Progress;

// The chosen values of an open main or hourly archive for the graph, without holding their
// points (see GraphRange). A file whose times go back (a clock set back, a ring read out of
// order) is read as the ranges between those places, each in time order, and what they give
// is put in time order: its memory does not grow with it either. Only a file whose times go
// back in more places than GraphRange::kMostBacks keeps its points in memory, in time order.
class GraphStore {
  public:
    GraphStore();
    ~GraphStore();

    // The pass over the file (two for a file whose times go back); false when it cannot be
    // read, ends before its last record or its records are not evenly laid out (no graph of
    // such a file). A large file is read in parts on the cores; parts other than 0 sets their
    // number.
    bool open(const ArchiveFile& file, const QList<KanWyk>& values, Progress& progress,
              int parts = 0);

    // A chosen value's points are not in the file's order of times.
    bool outOfOrder() const { return outOfOrder_; }
    int valueCount() const { return spans_.values(); }
    // Points of value j in the whole file.
    qint64 points(int j) const { return spans_.points(j); }
    // The first and last time and the lowest and highest value of value j; false without
    // points.
    bool timeSpan(int j, double& first, double& last) const {
        return spans_.timeSpan(j, first, last);
    }
    bool valueSpan(int j, double& lowest, double& highest) const {
        return spans_.valueSpan(j, lowest, highest);
    }

    // What to draw of each value for the times from..to on a chart of the given pixel
    // columns: every point in view when few enough, else per column its first, lowest,
    // highest and last value (and an emergency value's mark); with each value's nearest
    // points outside the view, so lines run to the edges. False when the file could not be
    // read.
    bool view(double from, double to, int columns, QVector<GraphSeries>& out) const;
    // Each value's points from..to.
    std::vector<qint64> pointsIn(double from, double to) const;
    // The time of value j's point k (from 0, in time order).
    bool pointTime(int j, qint64 k, double& x) const;
    // Value j's point nearest the time at (of two as near, the later).
    bool nearest(int j, double at, double& x, double& y) const;
    // Every point of every value (reads the whole file).
    bool all(QVector<GraphSeries>& out) const;

    // The memory the summary takes, for measuring.
    qint64 summaryBytes() const;
    // The ranges in time order the file was read as (1 for a file in time order, 0 when its
    // points are held in memory).
    int ranges() const { return int(ranges_.size()); }

  private:
    // Puts value j's points of several ranges (each in time order) in time order; a value
    // out of order loses its breaks, as GraphData::sortByTime does.
    void merge(QVector<GraphSeries>& series, int j) const;
    bool openInMemory(const ArchiveFile& file, const QList<KanWyk>& values, Progress& progress);

    std::vector<std::unique_ptr<GraphRange>> ranges_;
    bool outOfOrder_ = false;
    std::vector<char> valueOutOfOrder_;
    bool inMemory_ = false;
    QVector<GraphSeries> loose_;  // a file whose times go back too often: its points in order
    GraphSpans spans_;
};

}  // namespace k417
