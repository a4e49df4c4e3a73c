#pragma once

#include <QtGlobal>
#include <algorithm>
#include <vector>

namespace k417 {

// Each chosen value's points in a graph's file, or in a range of its records: how many, their
// first and last time and their lowest and highest value.
class GraphSpans {
  public:
    void reset(size_t values) {
        points_.assign(values, 0);
        first_.assign(values, 0);
        last_.assign(values, 0);
        lowest_.assign(values, 0);
        highest_.assign(values, 0);
    }
    int values() const { return int(points_.size()); }
    qint64 points(int j) const { return points_[size_t(j)]; }
    // Takes n more points of value j, from first to last in time, lowest to highest in value.
    void add(int j, qint64 n, double first, double last, double lowest, double highest) {
        const size_t k = size_t(j);
        if (n <= 0) {
            return;
        }
        const bool none = points_[k] == 0;
        first_[k] = none ? first : std::min(first_[k], first);
        last_[k] = none ? last : std::max(last_[k], last);
        lowest_[k] = none ? lowest : std::min(lowest_[k], lowest);
        highest_[k] = none ? highest : std::max(highest_[k], highest);
        points_[k] += n;
    }
    // False without points (or no such value).
    bool timeSpan(int j, double& first, double& last) const {
        return span(j, first_, last_, first, last);
    }
    bool valueSpan(int j, double& lowest, double& highest) const {
        return span(j, lowest_, highest_, lowest, highest);
    }

  private:
    bool span(int j, const std::vector<double>& a, const std::vector<double>& b, double& x,
              double& y) const {
        if (j < 0 || j >= values() || points_[size_t(j)] == 0) {
            return false;
        }
        x = a[size_t(j)];
        y = b[size_t(j)];
        return true;
    }

    std::vector<qint64> points_;
    std::vector<double> first_, last_, lowest_, highest_;
};

}  // namespace k417
