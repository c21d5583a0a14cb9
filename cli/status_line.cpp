#include "cli/status_line.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cwchar>
#include <system_error>

#include "cli/terminal_texts.h"
#include "run/progress_view.h"
#include "system/thread_signals.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

// Set by SIGWINCH; the ticker looks at it every tenth of a second and redraws.
std::atomic<bool> resized{false};

extern "C" void on_resize(int) { resized.store(true); }

std::string clock_text(long s) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s % 3600 / 60, s % 60);
  return text;
}

}  // namespace

std::string cut_to_columns(const std::string& text, int width) {
  std::mbstate_t state{};
  size_t at = 0;
  for (int used = 0; at < text.size();) {
    wchar_t c = 0;
    size_t bytes = std::mbrtowc(&c, text.data() + at, text.size() - at, &state);
    int columns = 1;
    if (bytes == 0 || bytes > text.size() - at) {
      bytes = 1;  // not a character of the locale: one byte, one column
      state = std::mbstate_t{};
    } else {
      columns = std::max(0, ::wcwidth(c));
    }
    if (used + columns > width) break;
    used += columns;
    at += bytes;
  }
  return text.substr(0, at);
}

std::string status_text(long digits, const ProgressReport& report, double since, int width) {
  const ProgressView view = progress_view(report, since);
  const std::string left_text = view.left >= 0 ? "~" + clock_text(view.left)
                                               : std::string(local_text(text::status_line_estimating));
  const std::string line =
      format_text(local_text(text::status_line), view.percent, left_text.c_str(),
                  clock_text(view.elapsed).c_str(), report.passes_done, report.passes_total, digits);
  return width > 0 ? cut_to_columns(line, width) : line;
}

StatusLine::StatusLine(std::FILE* err, long digits, bool enabled)
    : err_(err), digits_(digits), enabled_(enabled) {
  if (enabled_) {
    struct sigaction action {};
    action.sa_handler = on_resize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &action, nullptr);
  }
}

StatusLine::~StatusLine() { stop(); }

void StatusLine::restart(long digits) {
  stop();
  std::lock_guard<std::mutex> hold(mutex_);
  digits_ = digits;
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

int StatusLine::width() const {
  winsize size{};
  if (::ioctl(fileno(err_), TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

void StatusLine::draw() {
  if (!running_ || stopping_) return;
  const double since =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - noticed_).count();
  // One column short of the width: a line that fills the last column leaves some terminals
  // waiting to wrap.
  const int columns = width();
  const std::string line = status_text(digits_, report_, since, columns > 1 ? columns - 1 : 0);
  std::fputs(line.c_str(), err_);
  std::fflush(err_);
  shown_ = true;
  shown_length_ = line.size();
}

void StatusLine::erase() {
  if (!shown_) return;
  // A terminal made narrower may have wrapped the line on the screen: go up to its first row
  // and clear from there to the end of the screen.
  const int columns = width();
  const size_t rows = columns > 0 && shown_length_ > 0
                          ? (shown_length_ - 1) / static_cast<size_t>(columns) + 1
                          : 1;
  if (rows > 1) {
    std::fprintf(err_, "\r\033[%zuA\033[J", rows - 1);
  } else {
    std::fputs("\r\033[J", err_);
  }
  std::fflush(err_);
  shown_ = false;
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
