// Helper threads (the pool's workers, a status line's ticker) take no asynchronous signal.
//
// A signal sent to the process goes to any one thread that does not block it. Were that a
// helper thread, it could only pass the signal on to the thread that runs the command, and a
// command that was just ending could exit before the passed-on signal reached it: the signal
// would be lost. With the helpers blocking them, such signals always reach a thread that acts
// on them at once.
#pragma once

// Blocks, in the calling thread, every signal but those a fault of the thread itself raises
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT). Call it first thing in a helper
// thread.
void block_asynchronous_signals();
