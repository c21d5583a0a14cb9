#include "app/chart_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "results/sizes.h"
#include "text/format_text.h"

namespace {

// The decade of the step with index i: steps 3d, 3d + 1 and 3d + 2 are 1, 2 and 5 × 10^d.
int decade_of(int i) { return static_cast<int>(std::floor(i / 3.0)); }

// The step of the 1-2-5 sequence with index i: …, 0.5, 1, 2, 5, 10, … (i = 0 is 1).
double step(int i) {
  static constexpr double mantissa[] = {1, 2, 5};
  return mantissa[i - 3 * decade_of(i)] * std::pow(10.0, decade_of(i));
}

// The index of the largest step at or below v (with a margin for rounding of the logarithm).
int step_at_or_below(double v) {
  int i = static_cast<int>(std::floor(std::log10(v) * 3)) + 3;
  while (step(i) > v * (1 + 1e-12)) --i;
  while (step(i + 1) <= v * (1 + 1e-12)) ++i;
  return i;
}

}  // namespace

std::string seconds_label(double seconds) {
  if (seconds >= 1000) return with_commas(std::llround(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

ChartAxes chart_axes(const std::vector<BestTime>& best) {
  int first = 0, last = size_count - 1;
  double least = 0.01 * 1.25, greatest = 10'000 / 1.25;
  if (!best.empty()) {
    first = last = best.front().size_index;
    least = greatest = best.front().nanoseconds / 1e9;
    for (const BestTime& b : best) {
      first = std::min(first, b.size_index);
      last = std::max(last, b.size_index);
      least = std::min(least, b.nanoseconds / 1e9);
      greatest = std::max(greatest, b.nanoseconds / 1e9);
    }
  }
  ChartAxes axes;
  // Sizes double from one to the next: half a step is a factor √2.
  axes.digits = {size_digits(first) / std::sqrt(2.0), size_digits(last) * std::sqrt(2.0), {}};
  const int every = last - first + 1 <= 7 ? 1 : 2;
  for (int k = first; k <= last; k += every)
    axes.digits.ticks.push_back({static_cast<double>(size_digits(k)), with_commas(size_digits(k))});

  const int low = step_at_or_below(least / 1.25);
  int high = step_at_or_below(greatest * 1.25);
  if (step(high) < greatest * 1.25 * (1 - 1e-12)) ++high;
  axes.seconds = {step(low), step(high), {}};
  const bool decades_only = high - low + 1 > 8;
  for (int i = low; i <= high; ++i)
    if (!decades_only || i == 3 * decade_of(i))
      axes.seconds.ticks.push_back({step(i), seconds_label(step(i))});
  return axes;
}
