// What the front ends show of a run's progress at a moment between two reports: the last
// report moved on by the seconds since it came, in whole seconds. The window's status area and
// the terminal's status line both show this one view.
#pragma once

#include <cstdint>

#include "run/toolkit.h"

struct ProgressView {
  int percent;      // the share of the run's work done, in whole percent, cut
  int32_t elapsed;  // whole seconds since the run started, cut
  int32_t left;     // whole seconds left, rounded up (never 0 while the estimate says work is
                    // left); -1 while there is no estimate yet
};

// The view of report, since seconds after it came (since ≥ 0). The elapsed time runs on by
// since, the time left runs down by since to no less than 0.
ProgressView progress_view(const ProgressReport& report, double since);

// s seconds as whole seconds: cut, and held to 0 … INT32_MAX.
int32_t whole_seconds(double s);
