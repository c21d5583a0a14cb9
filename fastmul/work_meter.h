// work_meter: the work of a run's products, counted for its progress. Every transform of
// length len (forward or backward, whole or in the product's sweep) adds len units, so a
// product of transform length len counts about 3·len and a Newton step at length d about
// 7·d. A watcher, when one is set, hears of each addition on the thread that computes.
#pragma once

#include <cstdint>

using WorkWatcher = void (*)(void* context);

// Adds units to the count, then calls the watcher if one is set.
void work_meter_count(int64_t units);

// The units counted since the program started.
int64_t work_meter_units();

// Calls watcher(context) after each addition from now on; nullptr stops the calls. Set and
// cleared by the thread that computes, while it does not compute.
void work_meter_watch(WorkWatcher watcher, void* context);
