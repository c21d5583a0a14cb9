#include "run/history_best.h"

bool history_best_times(std::vector<BestTime>& best, std::string& message) {
  BestTimeTable table;
  const bool read = history_each(
      -1,
      [&table](const HistoryRun& run) {
        table.add(run);
        return true;
      },
      message);
  best = read ? table.list() : std::vector<BestTime>{};
  return read;
}
