// RunSummary: what a compute command found out, as plain values, for a front end that hands a
// run's figures to scripts (kelvoru-cli --json). The command fills each field as its run gets
// there; a run that ended early leaves the later ones at their defaults.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "system/disturbance.h"
#include "system/machine_facts.h"

struct RunSummary {
  int32_t k = -1;                 // list index of the size; -1 when no size was chosen
  int32_t digits = 0;             // 4n decimals
  int32_t passes = 0;             // passes of the iteration (k + 11)
  int32_t threads = 0;            // threads of the arithmetic
  time_t started = 0;             // wall clock at the start line
  double seconds = -1.0;          // monotonic time from t0 to the end clock, fractional
  int64_t nanoseconds = -1;       // the same time in nanoseconds, as measured
  int32_t stored_seconds = -1;    // the whole seconds shown, logged and offered as the record
  double rounding_distance = -1;  // largest distance of a product term from its integer
  std::string sha256;             // of the pi.dat written (on a mismatch: of the one refused)
  bool verified = false;          // the digits written are π's (sha256 is the table's row)
  int32_t previous_best = -1;     // the record of the size before the run; -1 for none
  bool new_record = false;        // the run's time became the record
  MachineFacts machine{};         // what the run is made on, gathered at the start line
  Disturbance load{};             // what else the processors did from t0 to the end clock
  std::string verdict;            // the check's verdict (results/run_history.h); empty when the
                                  // run ended before its check gave one
  std::string history_note;       // the memo line the history gave (a row not written, a
                                  // damaged file moved aside); empty for none
};
