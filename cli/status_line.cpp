#include "cli/status_line.h"

#include <chrono>

namespace {

std::string clock_text(long s) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s % 3600 / 60, s % 60);
  return text;
}

}  // namespace

long estimate_left(int done, int total, long elapsed) {
  if (done < 1) return -1;
  return elapsed * (total + 1 - done) / (done + 1);
}

std::string status_text(long digits, int done, int total, long elapsed, long left) {
  char text[160];
  std::snprintf(text, sizeof text, "kelvoru: %ld digits, pass %d of %d, elapsed %s, left %s%s",
                digits, done, total, clock_text(elapsed).c_str(), left < 0 ? "" : "~",
                left < 0 ? "estimating" : clock_text(left).c_str());
  return text;
}

StatusLine::StatusLine(std::FILE* err, long digits, bool enabled)
    : err_(err), digits_(digits), enabled_(enabled) {}

StatusLine::~StatusLine() { stop(); }

void StatusLine::update(int done, int total, long elapsed) {
  if (!enabled_) return;
  std::lock_guard<std::mutex> hold(mutex_);
  if (stopping_) return;
  done_ = done;
  total_ = total;
  elapsed_ = elapsed;
  noticed_ = std::chrono::steady_clock::now();
  if (!running_) {
    running_ = true;
    ticker_ = std::thread([this] { tick(); });
  }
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

void StatusLine::draw() {
  if (!running_ || stopping_) return;
  const long since =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - noticed_)
          .count();
  long left = estimate_left(done_, total_, elapsed_);
  if (left >= 0) left = left > since ? left - since : 0;
  std::fprintf(err_, "\r\033[K%s",
               status_text(digits_, done_, total_, elapsed_ + since, left).c_str());
  std::fflush(err_);
  shown_ = true;
}

void StatusLine::erase() {
  if (!shown_) return;
  std::fputs("\r\033[K", err_);
  std::fflush(err_);
  shown_ = false;
}

void StatusLine::tick() {
  std::unique_lock<std::mutex> hold(mutex_);
  while (!stopping_) {
    wake_.wait_for(hold, std::chrono::seconds(1));
    draw();
  }
}
