// SignalStop: SIGTERM, SIGINT and SIGHUP (the terminal that started it closed) end the window
// program the way "はい" to the close question does: a computation under way is asked to stop
// at once (from the handler itself), its scratch files and temporaries go, the user's files
// stay as they were, and the window closes once the command has ended. The handler
// (system/window_signals.h) only sets the stop request and makes a descriptor readable; the
// window's thread reads it and ends the program. An exit(3) from inside a library while the
// window runs (Qt's, when the X server goes away) cleans up the same way and ends the program
// with 128 + SIGHUP, so that a script can tell it from 終了's status 1.
#pragma once

#include <QObject>

class QSocketNotifier;
class MainWindow;

class SignalStop : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers for form's program. One object per process.
  explicit SignalStop(MainWindow& form);
  ~SignalStop() override;

  // The signal that ended the program, 0 if none.
  int received() const { return received_; }

 private slots:
  void on_readable();

 private:
  MainWindow& form_;
  QSocketNotifier* notifier_;
  int received_ = 0;
};
