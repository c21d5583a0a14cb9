// Helper threads block the signals that come from outside.
#include "system/thread_signals.h"

#include <pthread.h>
#include <signal.h>

#include <initializer_list>

void block_asynchronous_signals() {
  sigset_t set;
  sigfillset(&set);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT}) sigdelset(&set, sig);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}
