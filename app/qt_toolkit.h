// QtToolkit: the toolkit the commands talk to when they run under the window.
//
// A command runs on a worker thread and must touch no widget, so everything it does to the
// window leaves as a signal carrying plain values; the window connects them and does the
// showing on its own thread. Memo signals may be queued: the worker goes on at once, and the
// window shows the lines in the order they were added. box_requested must be connected with
// Qt::BlockingQueuedConnection, so that message_box returns only once the user has dismissed
// the box, as the commands expect. Progress reports go out as queued plain values too.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <functional>

#include "run/toolkit.h"

class QtToolkit : public QObject, public Toolkit {
  Q_OBJECT

 public:
  using Command = std::function<void(Toolkit&)>;

  explicit QtToolkit(QObject* parent = nullptr) : QObject(parent) {}

  // Runs command against this toolkit, on the calling (worker) thread. A std::exception that
  // escapes the command is reported through exception_escaped instead of ending the process.
  void run(const Command& command);
  // Whether the last command run showed a warning box (or an exception escaped it); read
  // after the worker has ended.
  bool warned() const { return warned_; }

  void memo_clear() override;
  void memo_add(const std::string& line) override;
  void message_box(const std::string& text, const std::string& caption, BoxIcon icon) override;
  void progress(const ProgressReport& report) override;
  void run_timed(double seconds) override;

 signals:
  void memo_cleared();
  void line_added(const QString& line);
  void box_requested(const QString& text, const QString& caption, BoxIcon icon);
  void exception_escaped(const QString& what);
  void progress_reported(const ProgressReport& report);
  void run_time_taken(double seconds);

 private:
  bool warned_ = false;
};

Q_DECLARE_METATYPE(ProgressReport)
