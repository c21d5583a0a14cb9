#include "run/history_best.h"

bool history_best_times(std::vector<BestTime>& best, std::string& message) {
  std::vector<HistoryRun> runs;
  const bool read = history_read(-1, runs, message);
  best = best_times(runs);
  return read;
}
