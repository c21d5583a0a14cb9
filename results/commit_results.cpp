// The run's commit: everything that can fail slowly first, then the log line and two renames.
#include "results/commit_results.h"

#include <cerrno>

#include "results/commit_mark.h"
#include "results/file_names.h"
#include "results/replace_file.h"
#include "results/result_files.h"
#include "results/sha256.h"
#include "results/write_failure.h"
#include "store/file_io.h"
#include "system/end_signals.h"

namespace {

// Holds the ending signals for as long as it lives; a signal that arrived meanwhile ends the
// process when it goes.
struct SignalsHeld {
  SignalsHeld() { hold_end_signals(); }
  ~SignalsHeld() { release_end_signals(); }
};

}  // namespace

bool commit_results(const RunResult& run, RecordSlots& slots, std::string& error) {
  RecordSlots improved = slots;
  const bool new_record = improve_record(run.k, run.seconds, improved);
  if (new_record && !prepare_records(improved, error)) {
    io_remove(file_name::result_temp);
    return false;
  }
  const auto abandon = [&] {
    commit_mark_clear();  // first: a mark never stands beside a removed temporary
    io_remove(file_name::result_temp);
    io_remove(file_name::records_temp);
    return false;
  };
  SignalsHeld held;
  if (new_record) {
    Sha256 digest;
    const std::string text = records_file_text(improved);
    digest.update(text.data(), text.size());
    if (!commit_mark_set(run.k, run.seconds, digest.hex(), error)) return abandon();
  }
  LogAppend log;
  const int32_t s = run.seconds;
  if (!log.append(run.digits, s / 3600, s % 3600 / 60, s % 60, run.logged, error)) return abandon();
  if (!replace_put(file_name::result_temp, file_name::result)) {
    error = write_failure(file_name::result, errno);
    log.take_back();
    return abandon();
  }
  if (new_record && !replace_put(file_name::records_temp, file_name::records)) {
    error = write_failure(file_name::records, errno);
    log.take_back();
    commit_mark_clear();
    return false;
  }
  commit_mark_clear();
  slots = improved;
  note_results_saved();
  return true;
}
