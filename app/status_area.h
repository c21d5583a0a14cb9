// StatusArea: the strip below the memo. During a run: a progress bar with its percentage, and
// the elapsed time and the estimated time left in the memo's style ("経過 0時間 01分 20秒　残り約
// 0時間 03分 10秒"), counted on four times a second between the run's reports. The clock stops
// when the run's time is taken and then shows that figure, the memo's closing time, with two
// decimals under a minute ("経過 0.53秒"). When no run is under way: the last run's outcome (its
// time and "計算が終了しました。" or "計算を中止しました。"), or nothing. Always: the working folder, with a button that opens it in the desktop's file
// manager.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "run/progress_view.h"
#include "run/toolkit.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The times line of a progress view: the elapsed time, and the time left or that there is no
// estimate yet.
QString status_times(const ProgressView& view);

// The elapsed time of a stopped clock: seconds with two decimals, cut, under a minute
// ("経過 0.53秒"), otherwise whole hours, minutes and seconds as while the run goes.
QString status_elapsed(double seconds);

class StatusArea : public QWidget {
  Q_OBJECT

 public:
  // The strip's default size (its height always, its least width); the window places it below
  // the memo, as wide as the memo.
  static constexpr int width = 505;
  static constexpr int height = 72;

  explicit StatusArea(QWidget* parent = nullptr);

  QProgressBar* bar;
  QLabel* times;
  QLabel* folder;
  QPushButton* open_folder;
  // The command that opens a folder, the folder's path appended: xdg-open.
  QStringList opener{"xdg-open"};

  enum class Outcome { finished, stopped, failed };

  // A run begins: the bar at 0, the clock at 0, no estimate.
  void run_started();
  // A report of the run under way; after the run's time was taken it moves only the bar.
  void show_report(const ProgressReport& report);
  // The run's time is taken: the clock stops at seconds, which the area shows from now on.
  void run_timed(double seconds);
  // The run has ended: the bar and the times keep its last state and its outcome is shown;
  // after a failure (whose box says what happened) the area is emptied.
  void run_ended(Outcome outcome);
  // A run refused before it began: the bar emptied and why in place of the times.
  void show_refused(const QString& why);
  // The last report's fraction and the seconds since the run began (the run's time once taken).
  double fraction() const { return report_.fraction; }
  double seconds() const;

 signals:
  // The folder could not be opened (no opener, or it ended with an error): its path.
  void open_failed(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private slots:
  void tick();
  void open_work_folder();

 private:
  // The working folder's line, fitted to the label's width.
  void show_folder();

  ProgressReport report_{};
  QElapsedTimer since_report_;
  QTimer ticker_;
};
