// The run history's best times, for a front end that shows them beside the records (the
// terminal's records list, the window's chart).
#pragma once

#include <string>
#include <vector>

#include "results/run_history.h"

// The least time of each size and thread count among the correct runs of "runs.db", by size,
// then threads (best_times). A missing history is empty. False, with best empty and the
// warning in message, when the history cannot be read; true with the notice of rows skipped
// (history_read), or message empty.
bool history_best_times(std::vector<BestTime>& best, std::string& message);
