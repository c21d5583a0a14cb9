// The signals that end a process, handled so that an interrupted command leaves no half-made
// file and the user's files agree: each front end installs the handling once, and the last
// stage of a run holds the signals off while it puts its results in place.
#pragma once

// Called from the signal handler just before the process ends, with the signal and whether a
// run had put its results in place by then. Must be async-signal-safe (write(2), no stdio).
using EndHook = void (*)(int sig, bool results_saved);

// Called from the signal handler first, to remove what the command left half-made. Must be
// async-signal-safe.
using EndCleanup = void (*)();

// Sets the dispositions of the process; call it on the thread that runs the commands:
// - SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, and every other signal whose default
//   ends the process without a core dump (SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, the
//   real-time signals), on whichever thread they arrive,
//   interrupt that thread, which removes what the command left half-made (cleanup, when
//   not null), calls hook (when not null) and ends the process with exit status
//   128 + the signal; while the signals are held (hold_end_signals) one that arrives is
//   remembered and acted on at release_end_signals;
// - SIGXFSZ and SIGPIPE are ignored: a write past the file-size limit, or to a closed pipe,
//   fails and is reported like any other failed write;
// - a signal of either group that the process inherited as ignored stays ignored (a command
//   started in the background by a script keeps its SIGINT ignored);
// - every other signal, SIGQUIT with its core dump among them, keeps its default.
void install_end_signals(EndCleanup cleanup, EndHook hook);

// From now until release_end_signals, the ending signals are remembered, not acted on. When a
// signal is already ending the process, waits for that end.
void hold_end_signals();

// Records that the run's results are in place (for the hook's report).
void note_results_saved();

// A further run of the same command begins: until it puts its results in place
// (note_results_saved), an ending signal finds them not saved.
void forget_results_saved();

// Ends the hold; a signal that arrived meanwhile ends the process now (the first one, when
// several arrived).
void release_end_signals();

// On the thread that runs the commands: acts on an ending signal that arrived on a thread that
// may not end the process itself (Windows' console events: see end_signals_windows.cpp), as the
// signal's own handler would have; does nothing on another thread or when none came. The
// command's thread comes here whenever it looks at a stop request that such a signal made
// (system/stop_request.h), and at hold_end_signals and release_end_signals; a front end calls
// it where a command ends without having looked.
void take_posted_end_signal();
