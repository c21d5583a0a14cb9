#include "app/records_chart.h"

#include <QChart>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <map>

#include "app/window_texts.h"
#include "results/sizes.h"
#include "text/format_text.h"
#include "text/language.h"

namespace {

QString local_string(const char* text) { return QString::fromUtf8(local_text(text)); }

// n·log₂²n: the growth of a run's work with its digit count n (transforms of n log n, over
// log n passes).
double growth(double n) { return n * std::log2(n) * std::log2(n); }

QLogValueAxis* log_axis(const QString& title, const char* format) {
  auto* axis = new QLogValueAxis;
  axis->setBase(10);
  axis->setTitleText(title);
  axis->setLabelFormat(format);
  axis->setMinorTickCount(-1);
  return axis;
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
  auto* x = log_axis(local_string(text::chart_axis_digits), "%.0f");
  auto* y = log_axis(local_string(text::chart_axis_seconds), "%g");
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  const auto add = [&](QLineSeries* series) {
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
  };
  std::map<int32_t, QLineSeries*> by_threads;
  double least = 1e300, greatest = 0;
  int32_t first = size_count, last = -1;
  for (const BestTime& b : best) {
    QLineSeries*& series = by_threads[b.threads];
    if (series == nullptr) {
      series = new QLineSeries;
      series->setName(QString::fromStdString(format_text(local_text(text::chart_threads), b.threads)));
      series->setPointsVisible(true);
    }
    const double seconds = b.nanoseconds / 1e9;
    series->append(b.digits, seconds);
    least = std::min(least, seconds);
    greatest = std::max(greatest, seconds);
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
    x->setRange(size_digits(first) / 1.5, size_digits(last) * 1.5);
    y->setRange(least / 2, greatest * 2);
  } else {
    x->setRange(size_digits(0), size_digits(size_count - 1));
    y->setRange(0.01, 10'000);
  }
  QChart* old = this->chart();
  setChart(chart);
  delete old;
}

void show_records_chart(QWidget* window) {
  auto* chart = window->findChild<RecordsChart*>();
  if (chart == nullptr) {
    chart = new RecordsChart(window);
    chart->setWindowFlag(Qt::Window);
    chart->move(window->frameGeometry().topRight() + QPoint(8, 0));
  }
  std::vector<BestTime> best;
  std::string error;
  history_best_times(best, error);  // a history that cannot be read draws as an empty one
  chart->show_times(best);
  chart->show();
  chart->raise();
}
