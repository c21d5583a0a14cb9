#include "run/history_best.h"

bool history_best_times(std::vector<BestTime>& best, std::string& error, bool with_disturbed) {
  std::vector<HistoryRun> runs;
  const bool read = history_read(-1, runs, error);
  best = best_times(runs, with_disturbed);
  return read;
}
