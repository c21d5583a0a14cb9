/*
 * Runs compute, records, explain and verify for the terminal, each returning whether it ended
 * normally and, under json, filling document for the caller to print. Under json each command
 * first prepares an interrupted document through json_ending_prepare before doing any work, so an
 * ending signal in the middle prints a valid document. compute replaces that document again once
 * the run's results are saved. verify_text turns a FileCheck and an optional WrongDigits into the
 * line shown after the file name, and cli_verify chooses whether that line goes to stderr or into
 * the memo.
 */
#include "cli/command_runs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/history_commands.h"
#include "cli/json_ending.h"
#include "cli/json_report.h"
#include "cli/run_loops.h"
#include "cli/terminal_texts.h"
#include "results/file_names.h"
#include "results/sizes.h"
#include "run/commands.h"
#include "run/reference_digits.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

bool cli_compute(const CliOptions& options, TerminalToolkit& ui, std::string& document) {
  // A range whose last size lies above the first (for example 3 to 7) goes to the series loop;
  // otherwise the single size at size_index is computed.
  if (options.size_last > options.size_index) return cli_series(options, ui, document);
  RunSummary summary;
  if (options.json) {
    // The summary is still empty here, so the prepared document is mostly nulls; the empty second
    // text makes a signal print nothing once results are saved, until the callback below replaces
    // both texts.
    json_ending_prepare(compute_json(summary, local_text(text::interrupted_unchanged)), "");
    // Once results are saved, both documents are rebuilt from the saved summary, differing only in
    // the interruption message a signal would report.
    ui.on_results_ready([](const RunSummary& saved) {
      json_ending_prepare(compute_json(saved, local_text(text::interrupted_unchanged)),
                          compute_json(saved, local_text(text::interrupted_saved)));
    });
  }
  const RunEnd end = compute_command(ui, options.size_index, &summary);
  if (end == RunEnd::finished) ui.show_run_time(summary.seconds, summary.passes);
  // ui.warning() becomes the error member; when it is empty, finish adds no error member.
  if (options.json) document = compute_json(summary, ui.warning());
  return end == RunEnd::finished;
}

// Without json, a failure to list the slots stops before the history and returns false, while a
// history failure only warns and still returns true.
bool cli_records(const CliOptions& options, TerminalToolkit& ui, std::string& document) {
  RecordSlots slots;
  std::vector<BestTime> best;
  MachineFacts facts{};
  if (!options.json) {
    records_command_slots(ui, slots);
    if (ui.warned()) return false;
    records_history(ui, options.all, best, facts);
    return true;
  }
  json_ending_prepare(records_json(slots, best, facts, local_text(text::interrupted_unchanged)), "");
  // The quiet toolkit keeps the table out of the memo, since the document carries it.
  TerminalToolkit quiet = ui.without_memo();  // the document carries the table
  records_command_slots(quiet, slots);
  const bool listed = !quiet.warned();
  // The history is read only when the slots were listed. Any non-empty error makes records_json
  // give the records list as null, including a history error that follows a successful listing.
  const std::string history_error =
      listed ? records_history(quiet, options.all, best, facts) : "";
  document = records_json(slots, best, facts, listed ? history_error : quiet.warning());
  return listed;
}

// Success means explain_command left no warning on the toolkit.
bool cli_explain(const CliOptions&, TerminalToolkit& ui, std::string&) {
  explain_command(ui);
  return !ui.warned();
}

// Blank, newline and the end of the file are named by local texts; any other character is quoted,
// so '7' gives "'7'".
std::string layout_character_text(char c) {
  if (c == ' ') return local_text(text::layout_blank);
  if (c == '\n') return local_text(text::layout_newline);
  if (c == '\0') return local_text(text::layout_end);
  return std::string("'") + c + "'";
}

std::string verify_text(const FileCheck& check, const WrongDigits* wrong) {
  switch (check.verdict) {
    case FileVerdict::correct:
      return format_text(check.no_final_newline ? local_text(text::verify_correct_no_newline)
                                                : local_text(text::verify_correct),
                         with_commas(size_digits(check.k)).c_str());
    case FileVerdict::wrong_digits:
      if (wrong == nullptr) return local_text(text::verify_wrong_digits);
      // A count of zero with a layout line of zero or more means every digit matched but the
      // layout differs at that line and column.
      if (wrong->count == 0 && wrong->layout_line >= 0)
        return format_text(local_text(text::verify_layout_differs),
                           with_commas(wrong->layout_line).c_str(),
                           with_commas(wrong->layout_column).c_str(),
                           layout_character_text(wrong->layout_expected).c_str());
      return format_text(local_text(text::verify_wrong_at), with_commas(wrong->count).c_str(),
                         with_commas(wrong->place).c_str(), with_commas(wrong->line).c_str(),
                         with_commas(wrong->column).c_str());
    case FileVerdict::wrong_length:
      return format_text(local_text(text::verify_wrong_length), with_commas(check.bytes).c_str());
    case FileVerdict::not_regular:
      return check.directory ? local_text(text::verify_directory)
                             : local_text(text::verify_not_regular);
    case FileVerdict::unreadable:
      break;
  }
  // The unreadable verdict falls through to here. An error number of zero gives the verify_changed
  // text; any other gives its strerror message.
  if (check.error_number == 0) return local_text(text::verify_changed);
  return format_text(local_text(text::verify_unreadable), std::strerror(check.error_number));
}

bool cli_verify(const CliOptions& options, TerminalToolkit& ui, std::string& document) {
  const std::string& file = options.file;
  if (options.json) {
    const std::string interrupted = local_text(text::interrupted_unchanged);
    // A default FileCheck stands for a file not yet checked, so a signal during the check prints a
    // document with the file name and nulls.
    json_ending_prepare(verify_json(file, FileCheck{}, nullptr, interrupted), "");
  }
  const FileCheck check = check_result_file(file.c_str());
  WrongDigits wrong;
  bool located = false;
  // Only a wrong_digits file is compared with freshly computed digits. If the reference or the
  // comparison fails, located stays false and the verdict uses the generic wrong-digits text.
  if (check.verdict == FileVerdict::wrong_digits) {
    std::string reference;
    int error_number = 0;
    located = reference_digits(check.k, reference) &&
              find_wrong_digits(file.c_str(), check, reference, wrong, error_number);
  }
  const WrongDigits* where = located ? &wrong : nullptr;
  // A file one character short whose last one is a newline lost a blank or a newline inside,
  // not its final newline.
  FileCheck judged = check;
  // Only judged is changed; check keeps the original flag, while the text and the document use
  // judged.
  if (located && wrong.final_newline) judged.no_final_newline = false;
  const bool correct = check.verdict == FileVerdict::correct;
  // Correct and wrong_digits are the two verdicts on the file's digits and go into the memo
  // without json; every other verdict is reported on stderr.
  const bool verdict = correct || check.verdict == FileVerdict::wrong_digits;
  // No pi.dat where none was named: no run has been made here.
  const bool no_run = judged.verdict == FileVerdict::unreadable && judged.error_number == ENOENT &&
                      file == file_name::result;
  const std::string text = no_run ? format_text(local_text(text::no_run_here), file_name::result)
                                  : verify_text(judged, where);
  const std::string named = no_run ? std::string("kelvoru-cli") : file;
  // The verdict is the command's output; a file that is no pi.dat is an error. With --json
  // both go to stderr, and the document to stdout.
  if (options.json || !verdict) {
    std::fprintf(stderr, "%s: %s\n", named.c_str(), text.c_str());
    std::fflush(stderr);
  } else {
    ui.memo_add(file + ": " + text);  // a failed write keeps its reason for the exit status
  }
  // The verdict text is the document's error unless the file is correct. Only a correct file
  // returns true, so wrong digits also end with exit status 1.
  if (options.json) document = verify_json(file, judged, where, correct ? "" : text);
  return correct;
}
