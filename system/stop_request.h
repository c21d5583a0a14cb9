// The stop request: a run's one flag for "end now", set by the user (the window's 中止, a
// signal) and read by the engine before every stage of every product and every scratch
// transfer. A set request makes the scratch store's failure state read as set, so a run ends
// as after a failed transfer: its own files removed, the user's as they were.
#pragma once

// Asks the run under way to stop. Any thread; async-signal-safe (one lock-free atomic store).
void request_run_stop();

// Asks every run from now on to stop, for the process is ending on a signal that its command's
// thread is to act on (system/end_signals.h): withdraw_run_stop no longer withdraws it, and
// each look at it (run_stop_requested) first lets the command's thread take the signal
// (take_posted_end_signal). Any thread; lock-free.
void request_ending_stop();

// Whether a stop was requested and not yet withdrawn.
bool run_stop_requested();

// Withdraws the request (before a new run starts), unless the process is ending.
void withdraw_run_stop();
