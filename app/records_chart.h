// RecordsChart: the run history's best times drawn against the digit count, both axes
// logarithmic and labelled (app/chart_axes.h): one series per thread count (runs made while other
// work used the processors are left out), and faintly the growth a run is expected to follow,
// time = c · n·log²n with c fitted to this machine's points, so that a size slower than the rest
// stands out. It opens beside the window when the records are shown.
#pragma once

#include <QChartView>
#include <vector>

#include "run/history_best.h"

class RecordsChart : public QChartView {
  Q_OBJECT

 public:
  explicit RecordsChart(QWidget* parent = nullptr);

  // Draws best (history_best_times: by size, then threads) in place of what was drawn.
  void show_times(const std::vector<BestTime>& best);
};

// c of the expected growth time = c · n·log₂²n fitted to the fastest time of each size in best
// (a least-squares fit of log time); 0 when best is empty.
double fitted_growth(const std::vector<BestTime>& best);

// Where the chart's window of size chart opens for the main window's frame window on a screen
// whose available area is available: to the right of the window when it fits there, else to its
// left, else over the window at the right edge of the two; its top level with the window's,
// moved up as far as needed to stay inside the area (the top-left corner always inside).
QPoint chart_place(const QRect& available, const QRect& window, const QSize& chart);

// Reads the history of the working directory (its undisturbed runs) and shows its chart in a
// window of its own placed by chart_place, made on the first call and brought up to date on
// every later one.
void show_records_chart(QWidget* window);
