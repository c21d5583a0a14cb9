#include "cli/json_ending.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "system/end_signals.h"

namespace {

// The prepared documents. A replaced one is never freed: the handler may be reading it, and
// a command prepares only a few.
std::atomic<const std::string*> before{nullptr};
std::atomic<const std::string*> after{nullptr};
std::atomic<bool> printed{false};

void write_all(const std::string& text) {
  const char* at = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t put = ::write(STDOUT_FILENO, at, left);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    at += put;
    left -= static_cast<size_t>(put);
  }
}

}  // namespace

void json_ending_prepare(std::string before_saved, std::string after_saved) {
  before.store(new std::string(std::move(before_saved)));
  after.store(new std::string(std::move(after_saved)));
}

bool json_ending_print(const std::string& document) {
  if (printed.load()) return true;
  hold_end_signals();
  const bool put = std::fputs(document.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  const int error = errno;
  printed.store(true);
  release_end_signals();
  errno = error;
  return put;
}

void json_ending_on_signal(bool results_saved) {
  if (printed.exchange(true)) return;
  const std::string* document = (results_saved ? after : before).load();
  if (document != nullptr) write_all(*document);
}
