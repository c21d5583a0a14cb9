// The stop request: a run's one flag for "end now", set by the user (the window's 中止, a
// signal) and read by the engine before every stage of every product and every scratch
// transfer. A set request makes the scratch store's failure state read as set, so a run ends
// as after a failed transfer: its own files removed, the user's as they were.
#pragma once

// Asks the run under way to stop. Any thread; async-signal-safe (one lock-free atomic store).
void request_run_stop();

// Whether a stop was requested and not yet withdrawn.
bool run_stop_requested();

// Withdraws the request (before a new run starts).
void withdraw_run_stop();
