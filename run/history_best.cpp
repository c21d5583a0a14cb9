/*
 * Gathers the best times from the run history and writes them into the memo below the records,
 * with a line on this machine. history_best_times feeds each history row to a BestTimeTable and
 * takes its list only when the read succeeds. add_history_lines formats that list and the machine
 * facts, and the local helpers show negative facts as fact_unknown. records_with_history runs both
 * after the records list.
 */
#include "run/history_best.h"

#include <cstdio>

#include "run/commands.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

// A byte count in gibibytes with one decimal, or "unknown".
std::string memory_text(int64_t bytes) {
  if (bytes < 0) return fact_unknown;
  char text[32];
  // 1 << 30 is a gibibyte, so 3,221,225,472 bytes prints "3.0 GiB".
  std::snprintf(text, sizeof text, "%.1f GiB", static_cast<double>(bytes) / (1 << 30));
  return text;
}

// A count of the machine facts, or "unknown".
std::string fact_count(int64_t n) { return n < 0 ? fact_unknown : std::to_string(n); }

}  // namespace

bool history_best_times(std::vector<BestTime>& best, std::string& message, bool with_disturbed) {
  BestTimeTable table(with_disturbed);
  const bool read = history_each(
      -1,
      [&table](const HistoryRun& run) {
        table.add(run);
        return true;
      },
      message);
  // A failed read leaves best empty, so no partial list is shown.
  best = read ? table.list() : std::vector<BestTime>{};
  return read;
}

std::string machine_hardware_text(const MachineFacts& m) {
  return format_text(local_text(text::machine_hardware), m.processor.c_str(),
                     fact_count(m.usable_processors).c_str(), memory_text(m.memory_total).c_str(),
                     memory_text(m.memory_available).c_str());
}

void add_history_lines(Toolkit& ui, const std::vector<BestTime>& best, const MachineFacts& facts) {
  ui.memo_add("");
  if (!best.empty()) {
    ui.memo_add(local_text(text::records_history_head));
    for (const BestTime& b : best)
      ui.memo_add(format_text(local_text(text::records_history_line), with_commas(b.digits).c_str(),
                              b.threads, b.nanoseconds / 1e9));
  }
  ui.memo_add(format_text(local_text(text::this_machine), machine_hardware_text(facts).c_str(),
                          facts.distribution.c_str(), facts.kernel.c_str(), facts.version.c_str(),
                          facts.compiler.c_str(), facts.instruction_set.c_str()));
}

void records_with_history(Toolkit& ui) {
  RecordSlots shown;
  // When the records cannot be shown, nothing about the history is added either.
  if (!records_command_slots(ui, shown)) return;
  std::vector<BestTime> best;
  std::string error;
  // A read error goes in the memo, but the machine line still follows.
  if (!history_best_times(best, error)) ui.memo_add(error);
  add_history_lines(ui, best, gather_machine_facts(-1));
}
