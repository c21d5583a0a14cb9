/*
 * Adds work units to one relaxed atomic total and, after each addition, calls a single
 * function-pointer watcher; the watcher and its context are plain globals.
 */
#include "fastmul/work_meter.h"

#include <atomic>

namespace {

std::atomic<int64_t> units{0};
WorkWatcher watcher_fn = nullptr;
void* watcher_context = nullptr;

}  // namespace

void work_meter_count(int64_t added) {
  units.fetch_add(added, std::memory_order_relaxed);
  // The count is added before the call, so a watcher reading work_meter_units sees this addition.
  if (watcher_fn != nullptr) watcher_fn(watcher_context);
}

int64_t work_meter_units() { return units.load(std::memory_order_relaxed); }

void work_meter_watch(WorkWatcher watcher, void* context) {
  watcher_fn = watcher;
  watcher_context = context;
}
