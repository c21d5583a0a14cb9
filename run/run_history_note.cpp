#include "run/run_history_note.h"

#include <string>

void note_run_in_history(Toolkit& ui, const RunSummary& summary, const char* verdict) {
  HistoryRun run;
  run.started = iso8601_utc(summary.started);
  run.k = summary.k;
  run.digits = summary.digits;
  run.nanoseconds = summary.nanoseconds;
  run.threads = summary.threads;
  run.verdict = verdict;
  run.rounding_distance = summary.rounding_distance;
  run.machine = summary.machine;
  std::string message;
  history_append(run, message);
  if (!message.empty()) ui.memo_add(message);
}
