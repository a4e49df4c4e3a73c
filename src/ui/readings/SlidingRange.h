#pragma once

#include <deque>

namespace k417 {

// The lowest and highest value of a window of values that grows at its new end and shrinks
// at its old end, in constant time per value on average.
class SlidingRange {
  public:
    void clear() {
        lows_.clear();
        highs_.clear();
    }
    // The newest value.
    void push(double v) {
        while (!lows_.empty() && lows_.back() > v) {
            lows_.pop_back();
        }
        lows_.push_back(v);
        while (!highs_.empty() && highs_.back() < v) {
            highs_.pop_back();
        }
        highs_.push_back(v);
    }
    // The oldest value leaves the window.
    void pop(double v) {
        if (!lows_.empty() && lows_.front() == v) {
            lows_.pop_front();
        }
        if (!highs_.empty() && highs_.front() == v) {
            highs_.pop_front();
        }
    }
    bool empty() const { return lows_.empty(); }
    double low() const { return lows_.front(); }
    double high() const { return highs_.front(); }

  private:
    std::deque<double> lows_;
    std::deque<double> highs_;
};

}  // namespace k417
