#include "cli/json_ending.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "cli/prepared_ending.h"
#include "system/console.h"
#include "system/end_signals.h"

namespace {

PreparedEnding documents;
std::atomic<bool> printed{false};

}  // namespace

void json_ending_prepare(std::string before_saved, std::string after_saved) {
  documents.prepare(std::move(before_saved), std::move(after_saved));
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
  const std::string* document = documents.text(results_saved);
  if (document != nullptr) write_standard(StandardStream::output, document->data(), document->size());
}
