// The last stage of a run: its results put in place as one step, as far as the file system
// allows.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "results/records.h"

// What a finished run has to record: its list index k, digit count, elapsed whole seconds and
// the time its log line names.
struct RunResult {
  int32_t k, digits, seconds;
  time_t logged;
};

// With the grouped digits complete and synced in "pi.dat.tmp" (write_grouped_digits): writes
// the improved records (when the run improves slot k) to "kiroku.dat.tmp" and syncs them; then,
// with the ending signals held off (hold_end_signals), appends the log line, renames
// "pi.dat.tmp" over "pi.dat" and "kiroku.dat.tmp" over "kiroku.dat". A failure before the
// renames leaves "pi.dat", "pi.log" and "kiroku.dat" as they were and no temporary file; a
// failed rename of the records (after "pi.dat" was replaced, which cannot be undone) takes the
// log line back. A signal that arrived meanwhile ends the process as soon as the files agree
// (release_end_signals). Returns false with the message in error on failure; slots then keep
// their old values, otherwise they hold the records stored.
bool commit_results(const RunResult& run, RecordSlots& slots, std::string& error);
