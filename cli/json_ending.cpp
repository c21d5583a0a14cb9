/*
 * Keeps the single --json document that is printed once, either by normal code or by the signal
 * hook. The atomic printed flag is shared with json_ending_on_signal. Every normal print holds the
 * end signals and sets printed before releasing them, so a signal that was held finds the document
 * already out. A document is printed either whole through json_ending_print or as parts followed
 * by json_ending_last_part. json_ending_start_over resets all of this state.
 */
#include "cli/json_ending.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdio>

#include "cli/json_ending_seam.h"
#include "cli/prepared_ending.h"
#include "system/console.h"
#include "system/end_signals.h"

namespace {

PreparedEnding documents;
std::atomic<bool> printed{false};
bool parts_begun = false;  // a part of a document printed in parts is out
int print_error = 0;       // errno of the first failed printing of the document
std::FILE* output = nullptr;  // where the document goes; stdout when null

// Puts text on stdout and flushes it, noting the first failure in print_error.
bool put(const std::string& text) {
  std::FILE* out = output != nullptr ? output : stdout;
  const bool written = std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0;
  // EIO stands in when a failed write left errno at zero, so print_error is never zero after a
  // failure.
  if (!written && print_error == 0) print_error = errno != 0 ? errno : EIO;
  return written;
}

}  // namespace

void json_ending_prepare(std::string before_saved, std::string after_saved) {
  documents.prepare(std::move(before_saved), std::move(after_saved));
}

bool json_ending_print(const std::string& document) {
  // A repeated print writes nothing and reports the first print's outcome.
  if (printed.load()) {
    errno = print_error;
    return print_error == 0;
  }
  hold_end_signals();
  const bool written = put(document);
  // printed is set before release_end_signals, so a handler run for a held signal finds it set and
  // writes nothing.
  printed.store(true);
  release_end_signals();
  errno = print_error;
  return written;
}

bool json_ending_part(const std::string& part, const std::string& interrupted_tail) {
  assert(!printed.load());
  hold_end_signals();
  // From the first part onward, the tail that closes the parts is what a signal prints, whether or
  // not results were saved.
  if (!parts_begun) json_ending_prepare(interrupted_tail, interrupted_tail);
  parts_begun = true;
  const bool written = put(part);
  release_end_signals();
  errno = print_error;
  return written;
}

bool json_ending_last_part(const std::string& tail) {
  assert(parts_begun && !printed.load());
  hold_end_signals();
  put(tail);
  printed.store(true);
  release_end_signals();
  errno = print_error;
  // put's own result is not used; print_error also covers failures of earlier parts.
  return print_error == 0;
}

void json_ending_on_signal(bool results_saved) {
  // The exchange lets only one of the handler and the normal printing claim the output.
  if (printed.exchange(true)) return;
  const std::string* document = documents.text(results_saved);
  if (document != nullptr) write_standard(StandardStream::output, document->data(), document->size());
}

void json_ending_start_over(std::FILE* out) {
  printed.store(false);
  parts_begun = false;
  print_error = 0;
  output = out;
}
