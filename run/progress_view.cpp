/*
 * Turns the last progress report into whole percent and whole seconds, moved on by the time since
 * that report came.
 */
#include "run/progress_view.h"

#include <algorithm>
#include <cmath>

int32_t whole_seconds(double s) {
  return static_cast<int32_t>(std::min(std::floor(std::max(s, 0.0)), 2147483647.0));
}

ProgressView progress_view(const ProgressReport& report, double since) {
  ProgressView view;
  view.percent = static_cast<int>(std::floor(report.fraction * 100.0));
  view.elapsed = whole_seconds(report.elapsed + since);
  view.left = report.left < 0 ? -1 : whole_seconds(std::ceil(std::max(0.0, report.left - since)));
  return view;
}
