#include "app/records_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGuiApplication>
#include <QLineSeries>
#include <QScreen>
#include <QLogValueAxis>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <map>

#include "app/chart_axes.h"
#include "app/window_texts.h"
#include "results/sizes.h"
#include "text/format_text.h"
#include "text/language.h"

namespace {

QString local_string(const char* text) { return QString::fromUtf8(local_text(text)); }

// n·log₂²n: the growth of a run's work with its digit count n (transforms of n log n, over
// log n passes).
double growth(double n) { return n * std::log2(n) * std::log2(n); }

// A logarithmic axis over range that maps the series and is not drawn: the labelled axis shown
// in its place (labelled_axis) spans the same range.
QLogValueAxis* log_axis(const LogAxis& range) {
  auto* axis = new QLogValueAxis;
  axis->setBase(10);
  axis->setRange(range.low, range.high);
  axis->setVisible(false);
  return axis;
}

// The axis the reader sees: linear in the logarithm, so that it lines up with log_axis, with a
// label and a grid line at every tick.
QCategoryAxis* labelled_axis(const QString& title, const LogAxis& range) {
  auto* axis = new QCategoryAxis;
  axis->setTitleText(title);
  axis->setRange(std::log10(range.low), std::log10(range.high));
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  for (const AxisTick& tick : range.ticks)
    axis->append(QString::fromStdString(tick.label), std::log10(tick.at));
  return axis;
}

// The legend's name of a thread count: "1スレッド" / "1 thread", "2 threads".
QString threads_name(int32_t threads) {
  if (threads == 1) return local_string(text::chart_one_thread);
  return QString::fromStdString(format_text(local_text(text::chart_threads), threads));
}

}  // namespace

RecordsChart::RecordsChart(QWidget* parent) : QChartView(parent) {
  setRenderHint(QPainter::Antialiasing);
  setWindowTitle(local_string(text::chart_window_title));
  resize(640, 460);
}

double fitted_growth(const std::vector<BestTime>& best) {
  std::map<int32_t, BestTime> fastest;
  for (const BestTime& b : best) {
    const auto [at, added] = fastest.try_emplace(b.size_index, b);
    if (!added && b.nanoseconds < at->second.nanoseconds) at->second = b;
  }
  if (fastest.empty()) return 0;
  double sum = 0;  // log c = mean of log(time / growth) minimises the squares of log time
  for (const auto& [k, b] : fastest) sum += std::log(b.nanoseconds / 1e9 / growth(b.digits));
  return std::exp(sum / static_cast<double>(fastest.size()));
}

void RecordsChart::show_times(const std::vector<BestTime>& best) {
  auto* chart = new QChart;
  chart->setTitle(local_string(text::chart_title));
  const ChartAxes axes = chart_axes(best);
  auto* x = log_axis(axes.digits);
  auto* y = log_axis(axes.seconds);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  chart->addAxis(labelled_axis(local_string(text::chart_axis_digits), axes.digits), Qt::AlignBottom);
  chart->addAxis(labelled_axis(local_string(text::chart_axis_seconds), axes.seconds), Qt::AlignLeft);
  const auto add = [&](QLineSeries* series) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
  };
  std::map<int32_t, QLineSeries*> by_threads;
  int32_t first = size_count, last = -1;
  for (const BestTime& b : best) {
    QLineSeries*& series = by_threads[b.threads];
    if (series == nullptr) {
      series = new QLineSeries;
      series->setName(threads_name(b.threads));
      series->setPointsVisible(true);
    }
    series->append(b.digits, b.nanoseconds / 1e9);
    first = std::min(first, b.size_index);
    last = std::max(last, b.size_index);
  }
  if (last >= 0) {
    auto* expected = new QLineSeries;
    expected->setName(local_string(text::chart_expected));
    QPen pen(QColor(128, 128, 128, 110));
    pen.setStyle(Qt::DashLine);
    pen.setWidthF(1.5);
    expected->setPen(pen);
    const double c = fitted_growth(best);
    for (int32_t k = first; k <= last; ++k) expected->append(size_digits(k), c * growth(size_digits(k)));
    add(expected);
    for (const auto& [threads, series] : by_threads) add(series);
  }
  QChart* old = this->chart();
  setChart(chart);
  delete old;
}

QPoint chart_place(const QRect& available, const QRect& window, const QSize& chart) {
  constexpr int gap = 8;
  const int top = std::clamp(window.top(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - chart.height()));
  if (window.right() + gap + chart.width() <= available.right() + 1)
    return {window.right() + 1 + gap, top};
  if (window.left() - gap - chart.width() >= available.left())
    return {window.left() - gap - chart.width(), top};
  // Over the window, as far right as the screen lets it, its top-left corner always on screen.
  const int left = std::max(available.left(), std::min(window.right() + 1, available.right() + 1) - chart.width());
  return {left, top};
}

void show_records_chart(QWidget* window) {
  auto* chart = window->findChild<RecordsChart*>();
  if (chart == nullptr) {
    chart = new RecordsChart(window);
    chart->setWindowFlag(Qt::Window);
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr)
      chart->move(chart_place(screen->availableGeometry(), window->frameGeometry(), chart->size()));
  }
  std::vector<BestTime> best;
  std::string error;
  history_best_times(best, error);  // a history that cannot be read draws as an empty one
  chart->show_times(best);
  chart->show();
  chart->raise();
}
