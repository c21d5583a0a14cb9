// The terminal's status line text: the share done, the time left counted down from the run's
// estimate, the elapsed time counted on, and the cut to the terminal's width.
#include <gtest/gtest.h>

#include <string>

#include "cli/status_line.h"

TEST(StatusLine, TextOfAReport) {
  const struct {
    ProgressReport report;
    double since;
    int width;
    const char* text;
  } rows[] = {
      {{0.37, 80, 190, 9, 19}, 0, 0,
       "kelvoru: 37%, left ~0:03:10, elapsed 0:01:20, pass 9 of 19, 4194304 digits"},
      // 1.5 s after the report: 81.5 s elapsed shows 81, 188.5 s left shows 189.
      {{0.37, 80, 190, 9, 19}, 1.5, 0,
       "kelvoru: 37%, left ~0:03:09, elapsed 0:01:21, pass 9 of 19, 4194304 digits"},
      // Past the estimate the time left stays at 0.
      {{0.99, 3599.2, 0.5, 19, 19}, 2, 0,
       "kelvoru: 99%, left ~0:00:00, elapsed 1:00:01, pass 19 of 19, 4194304 digits"},
      {{0.01, 0.4, -1, 0, 19}, 0.3, 0,
       "kelvoru: 1%, left estimating, elapsed 0:00:00, pass 0 of 19, 4194304 digits"},
      {{0.999, 36000, 0.2, 19, 19}, 0, 0,
       "kelvoru: 99%, left ~0:00:01, elapsed 10:00:00, pass 19 of 19, 4194304 digits"},
      {{1.0, 5, 0, 19, 19}, 0, 0,
       "kelvoru: 100%, left ~0:00:00, elapsed 0:00:05, pass 19 of 19, 4194304 digits"},
      // Cut to a narrow terminal's width, and not cut when it fits exactly.
      {{0.37, 80, 190, 9, 19}, 0, 49, "kelvoru: 37%, left ~0:03:10, elapsed 0:01:20, pas"},
      {{0.37, 80, 190, 9, 19}, 0, 76,
       "kelvoru: 37%, left ~0:03:10, elapsed 0:01:20, pass 9 of 19, 4194304 digits"},
      {{0.37, 80, 190, 9, 19}, 0, 10, "kelvoru: 3"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(status_text(4194304, r.report, r.since, r.width), r.text)
        << r.report.fraction << " " << r.since << " " << r.width;
  }
}
