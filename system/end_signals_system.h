// Between the ending signals' common state (end_signals.cpp) and the system's way of
// delivering them (end_signals_posix.cpp, end_signals_windows.cpp).
#pragma once

#include "system/end_signals.h"

// Keeps what install_end_signals was given, for the end of the process.
void set_end_actions(EndCleanup cleanup, EndHook hook);
// What a signal sig does, on the thread that runs the command (or one that has stopped it):
// ends the process now (cleanup, hook, exit status 128 + sig); while the signals are held,
// remembers the first one and returns; while another signal ends the process, waits for that.
// Async-signal-safe.
void act_on_end_signal(int sig);
// Waits for another thread's end of the process. Async-signal-safe.
[[noreturn]] void wait_for_the_end();
// Keeps sig (the first one, when several come) for the command's thread to act on at its next
// take_posted_end_signal, and makes every look at the stop request, from now on, such a take:
// for a signal that arrives on a thread that may not act on it there. Lock-free.
void post_end_signal(int sig);
// Whether the calling thread is the one that installed the handling (runs the commands).
bool on_command_thread();
