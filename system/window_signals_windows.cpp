#include "system/window_signals.h"

int window_signals_watch() { return -1; }

int window_signals_received() { return 0; }

void window_signals_unwatch() {}

// Windows has no SIGHUP; the figure stays that of the POSIX programs.
int display_lost_status() { return 129; }
