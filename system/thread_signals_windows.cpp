// Windows sends a process no asynchronous signals: a console's Ctrl-C comes to a control
// handler on a thread of its own. There is nothing for a helper thread to block.
#include "system/thread_signals.h"

void block_asynchronous_signals() {}
