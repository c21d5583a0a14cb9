/*
 * Copies a finished run's summary into one history row and appends it; the verdict is stored in
 * summary before the row is built.
 */
#include "run/run_history_note.h"

#include <string>

void note_run_in_history(Toolkit& ui, RunSummary& summary, const char* verdict) {
  summary.verdict = verdict;
  HistoryRun run;
  run.started = iso8601_utc(summary.started);
  run.size_index = summary.k;
  run.digits = summary.digits;
  run.nanoseconds = summary.nanoseconds;
  run.threads = summary.threads;
  run.verdict = verdict;
  run.rounding_distance = summary.rounding_distance;
  run.machine = summary.machine;
  run.load = summary.load;
  // history_append fills history_note when a row cannot be written or a damaged file is moved
  // aside, and any such note becomes one warning line.
  history_append(run, summary.history_note);
  if (!summary.history_note.empty()) ui.warning_line(summary.history_note);
}
