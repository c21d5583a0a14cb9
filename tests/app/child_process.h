// A process that a window test starts, ended with the test in every outcome: its id is held by
// a ProcessGuard from the moment it has started, and when the test returns (a failed QVERIFY
// returns too) the guard kills it, and whatever else the test handed the guard, by its id; then
// the process is reaped. A hung test is ended by the suite's watchdog, which kills them too.
#pragma once

#include <sys/types.h>

#include <QProcess>

#include "support/process_guard.h"

class ChildProcess : public QProcess {
 public:
  ChildProcess() {
    connect(this, &QProcess::started, this, [this] { guard.hold(static_cast<pid_t>(processId())); });
  }
  ~ChildProcess() override {
    guard.end();
    waitForFinished(10000);
  }

  // Holds the processes this one starts for the test (the program under strace, which a
  // killed strace would leave running).
  ProcessGuard guard;
};
