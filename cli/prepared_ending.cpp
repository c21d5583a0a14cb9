/*
 * Keeps one file-level PreparedEnding for a command's interrupted text. prepare swaps in new
 * strings through the atomic pointers, and interrupted_text_on_signal loads the current one and
 * writes its bytes to stderr without building any text.
 */
#include "cli/prepared_ending.h"

#include "system/console.h"

namespace {

PreparedEnding interrupted;

}  // namespace

void PreparedEnding::prepare(std::string before_saved, std::string after_saved) {
  const std::string* replaced_before = before_.exchange(new std::string(std::move(before_saved)));
  const std::string* replaced_after = after_.exchange(new std::string(std::move(after_saved)));
  delete retired_before_;
  delete retired_after_;
  retired_before_ = replaced_before;
  retired_after_ = replaced_after;
}

const std::string* PreparedEnding::text(bool results_saved) const {
  return (results_saved ? after_ : before_).load();
}

void interrupted_text_prepare(std::string before_saved, std::string after_saved) {
  interrupted.prepare(std::move(before_saved), std::move(after_saved));
}

bool interrupted_text_on_signal(bool results_saved) {
  const std::string* text = interrupted.text(results_saved);
  // Nothing prepared (null) or an empty text returns false, so the handler prints its one-line
  // message instead.
  if (text == nullptr || text->empty()) return false;
  write_standard(StandardStream::error, text->data(), text->size());
  return true;
}
