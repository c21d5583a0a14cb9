/*
 * Writes memo lines, message boxes and warnings to the out and err streams, stopping the status
 * line before each box or warning and writing memo lines inside status_.around. Lines made only of
 * spaces wait in withheld_ and are written just before the next other line, or dropped by
 * memo_clear. Every flush of out goes through flush_out, which keeps the errno of the first
 * failure.
 */
#include "cli/terminal_toolkit.h"

#include <cerrno>

#include "text/language.h"
#include "text/texts.h"

TerminalToolkit::TerminalToolkit(std::FILE* out, std::FILE* err, StatusLine& status)
    : out_(out), err_(err), status_(status) {}

void TerminalToolkit::memo_clear() { withheld_.clear(); }

void TerminalToolkit::memo_add(const std::string& line) {
  if (out_ == nullptr) return;
  // An empty line counts as blank too: "", "  " then "x" writes "\n  \nx\n".
  if (line.find_first_not_of(' ') == std::string::npos) {
    withheld_ += line + "\n";
    return;
  }
  status_.around([&] {
    std::fputs(withheld_.c_str(), out_);
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    flush_out();
  });
  withheld_.clear();
}

void TerminalToolkit::message_box(const std::string& text, const std::string& caption,
                                  BoxIcon icon) {
  status_.stop();
  if (icon == BoxIcon::warning) {
    warned_ = true;
    warning_ = text;
  }
  std::FILE* to = icon == BoxIcon::warning ? err_ : out_;
  if (to == nullptr) return;
  // Flushing out first keeps earlier stdout text ahead of this box when both streams share a
  // screen.
  flush_out();
  std::fprintf(to, "%s: %s\n", caption.c_str(), text.c_str());
  if (to == out_) {
    flush_out();
  } else {
    std::fflush(to);
  }
}

void TerminalToolkit::warning_line(const std::string& text) {
  status_.stop();
  if (err_ == nullptr) return;
  flush_out();
  std::fprintf(err_, "%s: %s\n", local_text(text::program_title), text.c_str());
  std::fflush(err_);
}

void TerminalToolkit::flush_out() {
  if (out_ == nullptr) return;
  const bool flushed = std::fflush(out_) == 0;
  // A later failure never overwrites the first errno kept.
  if ((!flushed || std::ferror(out_)) && output_error_ == 0) output_error_ = errno;
}

void TerminalToolkit::progress(const ProgressReport& report) { status_.update(report); }

void TerminalToolkit::results_ready(const RunSummary& summary) {
  if (ready_) ready_(summary);
}
