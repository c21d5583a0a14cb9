// The run history's best times, for a front end that shows them beside the records (the
// terminal's records list, the window's chart).
#pragma once

#include <string>
#include <vector>

#include "results/run_history.h"
#include "run/toolkit.h"

// The times of each size and thread count among the correct runs of "runs.db", by size, then
// threads (best_times: disturbed runs only with with_disturbed). A missing history is empty.
// False, with best empty and the warning in message, when the history cannot be read; true
// with the notice of rows skipped (history_read), or message empty.
bool history_best_times(std::vector<BestTime>& best, std::string& message,
                        bool with_disturbed = false);

// The machine's hardware in words: processor, usable processors, memory and memory available.
std::string machine_hardware_text(const MachineFacts& facts);

// The lines both front ends add below the records list: a blank line, the best time of each
// size and thread count in best to the millisecond (with a heading; none when best is empty)
// and a line naming the machine of facts.
void add_history_lines(Toolkit& ui, const std::vector<BestTime>& best, const MachineFacts& facts);

// The window's 記録: the fifteen records (records_command_slots), then, as the terminal shows
// them, the history's best time of each size and thread count (of undisturbed runs) and this
// machine (add_history_lines); a history that cannot be read says so in one memo line.
void records_with_history(Toolkit& ui);
