// The axes of the records chart: both logarithmic, each with labels a reader can take in at a
// glance whatever points it holds: the sizes with thousands' separators on the digit axis, and
// times in seconds in steps of 1, 2 and 5 on the time axis.
#pragma once

#include <string>
#include <vector>

#include "results/run_history.h"

// A labelled place on an axis, in the axis' own unit (digits or seconds).
struct AxisTick {
  double at;
  std::string label;
};

// One logarithmic axis: its range and its labelled places, in ascending order.
struct LogAxis {
  double low, high;
  std::vector<AxisTick> ticks;
};

struct ChartAxes {
  LogAxis digits;   // from half a step below the smallest size to half a step above the largest
  LogAxis seconds;  // from the 1-2-5 step at or below the least time / 1.25 to the one at or
                    // above the greatest × 1.25: at least two labels
};

// The axes for the points of best (any number; none gives every size and 0.01 … 10,000 s).
// Every size from the smallest to the largest is labelled when there are at most seven, else
// every other one from the smallest; the time labels are the 1-2-5 steps in the range, or only
// the decades when those would be more than eight.
ChartAxes chart_axes(const std::vector<BestTime>& best);

// A time label: "0.02", "5", "200", "2,000".
std::string seconds_label(double seconds);
