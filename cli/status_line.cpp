#include "cli/status_line.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cwchar>
#include <system_error>
#include <vector>

#include "cli/terminal_texts.h"
#include "run/progress_view.h"
#include "system/console.h"
#include "system/thread_signals.h"
#include "text/elapsed.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

// Set when the terminal is resized (SIGWINCH); the ticker looks at it every tenth of a second and redraws.
std::atomic<bool> resized{false};

void on_resize() { resized.store(true); }

std::string clock_text(long s) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s % 3600 / 60, s % 60);
  return text;
}

// A character of text at at: its bytes (one for a byte that starts no UTF-8 character) and its
// columns.
struct Glyph {
  size_t bytes;
  int columns;
};

// The character at at, decoded as UTF-8 (every text the program shows is UTF-8, whatever the
// locale: the C runtime's own decoding would follow the locale's code page on Windows).
Glyph glyph_at(const std::string& text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  const size_t bytes = lead < 0x80             ? 1
                       : (lead & 0xe0) == 0xc0 ? 2
                       : (lead & 0xf0) == 0xe0 ? 3
                       : (lead & 0xf8) == 0xf0 ? 4
                                               : 0;
  if (bytes == 0 || bytes > text.size() - at) return {1, 1};
  char32_t c = bytes == 1 ? lead : lead & (0x7f >> bytes);
  for (size_t i = 1; i < bytes; ++i) {
    if ((byte(i) & 0xc0) != 0x80) return {1, 1};
    c = c << 6 | (byte(i) & 0x3f);
  }
  // A 16-bit wchar_t (Windows) holds no character past U+FFFF: one column.
  if (c > static_cast<char32_t>(WCHAR_MAX)) return {bytes, 1};
  return {bytes, character_columns(static_cast<wchar_t>(c))};
}

// The fields joined, as many from the left as fit width columns (all when width ≤ 0).
std::string fitted(const std::vector<std::string>& fields, int width) {
  std::string line;
  int used = 0;
  for (const std::string& field : fields) {
    used += display_columns(field);
    if (width > 0 && used > width) break;
    line += field;
  }
  return line;
}

}  // namespace

int display_columns(const std::string& text) {
  int used = 0;
  for (size_t at = 0; at < text.size();) {
    const Glyph g = glyph_at(text, at);
    used += g.columns;
    at += g.bytes;
  }
  return used;
}

static std::string series_field(SeriesPlace place) {
  return place.count > 1 ? format_text(local_text(text::status_field_series), place.index, place.count)
                         : std::string();
}

std::string status_text(long digits, const ProgressReport& report, double since, int width,
                        SeriesPlace place) {
  const ProgressView view = progress_view(report, since);
  return fitted({format_text(local_text(text::status_field_percent), view.percent),
                 series_field(place),
                 view.left >= 0 ? format_text(local_text(text::status_field_left),
                                              std::string("~").append(clock_text(view.left)).c_str())
                                : std::string(local_text(text::status_line_estimating)),
                 format_text(local_text(text::status_field_elapsed), clock_text(view.elapsed).c_str()),
                 format_text(local_text(text::status_field_pass), report.passes_done, report.passes_total),
                 format_text(local_text(text::status_field_digits), with_commas(digits).c_str())},
                width);
}

std::string finished_status_text(long digits, double seconds, int passes, int width,
                                 SeriesPlace place) {
  const std::string time =
      seconds < 60.0 ? format_text(local_text(text::status_line_seconds), hundredths_text(seconds).c_str())
                     : clock_text(whole_seconds(seconds));
  return fitted({format_text(local_text(text::status_field_percent), 100), series_field(place),
                 format_text(local_text(text::status_field_elapsed), time.c_str()),
                 format_text(local_text(text::status_field_pass), passes, passes),
                 format_text(local_text(text::status_field_digits), with_commas(digits).c_str())},
                width);
}

StatusLine::StatusLine(std::FILE* err, long digits, bool enabled)
    : err_(err), digits_(digits), enabled_(enabled) {
  if (enabled_) {
    watch_console_size(on_resize);
  }
}

StatusLine::~StatusLine() { stop(); }

void StatusLine::restart(long digits, SeriesPlace place) {
  stop();
  std::lock_guard<std::mutex> hold(mutex_);
  digits_ = digits;
  place_ = place;
  running_ = false;
  stopping_ = false;
}

void StatusLine::update(const ProgressReport& report) {
  if (!enabled_) return;
  std::lock_guard<std::mutex> hold(mutex_);
  if (stopping_) return;
  report_ = report;
  noticed_ = std::chrono::steady_clock::now();
  if (!running_) {
    running_ = true;
    try {
      ticker_ = std::thread([this] {
        block_asynchronous_signals();
        tick();
      });
    } catch (const std::system_error&) {
      // No thread to spare (a process limit): the line is redrawn at each notice only.
    }
  }
  erase();
  draw();
}

void StatusLine::stop() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
    erase();
  }
  wake_.notify_all();
  if (ticker_.joinable()) ticker_.join();
}

int StatusLine::line_width() const {
  const int columns = console_columns(StandardStream::error);
  return columns < 2 ? 0 : columns - 1;
}

void StatusLine::draw() {
  if (!running_ || stopping_) return;
  const double since =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - noticed_).count();
  // One column short of the width: a line that fills the last column leaves some terminals
  // waiting to wrap.
  const std::string line = status_text(digits_, report_, since, line_width(), place_);
  std::fputs(line.c_str(), err_);
  std::fflush(err_);
  shown_ = true;
}

void StatusLine::erase() {
  if (!shown_) return;
  std::fputs("\r\033[K", err_);
  std::fflush(err_);
  shown_ = false;
}

void StatusLine::finish(double seconds, int passes) {
  if (!enabled_) return;
  std::lock_guard<std::mutex> hold(mutex_);
  erase();
  std::fputs((finished_status_text(digits_, seconds, passes, line_width(), place_) + "\n").c_str(), err_);
  std::fflush(err_);
}

void StatusLine::tick() {
  std::unique_lock<std::mutex> hold(mutex_);
  auto next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!stopping_) {
    wake_.wait_for(hold, std::chrono::milliseconds(100));
    if (stopping_) break;
    if (resized.exchange(false) || std::chrono::steady_clock::now() >= next) {
      next = std::chrono::steady_clock::now() + std::chrono::seconds(1);
      erase();
      draw();
    }
  }
}
