// The signals that end a window program from outside: SIGTERM, SIGINT and SIGHUP (the terminal
// it was started from closed). Their handler only asks the run under way to stop
// (system/stop_request.h) and makes a descriptor readable; the window's event loop watches
// that descriptor and ends the program on its own thread. window_signals_posix.cpp and
// window_signals_windows.cpp implement it; a Windows window program gets no such signals (the
// end of its session comes to it as window messages), so there nothing is watched.
#pragma once

// Installs the handlers, once per process, and returns the descriptor that becomes readable
// when one of the signals arrives; -1 when there is none to watch (nothing is installed then).
// A signal the process was started with ignored stays ignored.
int window_signals_watch();

// The first of the signals that arrived since the last call, emptying the descriptor; 0 when
// none did.
int window_signals_received();

// Gives the signals whose handler window_signals_watch installed their default action back.
void window_signals_unwatch();

// The exit status of a window program whose display went away, as if the terminal had closed:
// 128 + SIGHUP, so that a script can tell it from the exit button's status 1.
int display_lost_status();
