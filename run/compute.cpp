// The compute command: set-up, the iteration, the result files, the record, the closing box.
// A stop request (request_run_stop) ends it, up to the moment pi.dat is replaced, with
// the memo line "… 計算を中止しました。" and no box, leaving the user's files as they were.
#include <cstdio>
#include <string>

#include "bignum/decimal_text.h"
#include "fastmul/rounding_margin.h"
#include "results/commit_results.h"
#include "results/file_check.h"
#include "results/records.h"
#include "results/result_files.h"
#include "results/sizes.h"
#include "results/write_failure.h"
#include "run/agm.h"
#include "run/commands.h"
#include "run/disk_space.h"
#include "run/memory_guard.h"
#include "run/memory_need.h"
#include "run/progress.h"
#include "run/run_buffers.h"
#include "run/run_history_note.h"
#include "run/scratch_files.h"
#include "store/scratch_store.h"
#include "system/clock.h"
#include "system/dir_lock.h"
#include "system/processor_activity.h"
#include "system/stop_request.h"
#include "system/work_pool.h"
#include "text/elapsed.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

RunEnd warn(Toolkit& ui, const std::string& message) {
  ui.message_box(message, local_text(text::program_title), BoxIcon::warning);
  return RunEnd::failed;
}

RunEnd stopped(RunProgress& progress) {
  progress.stopped();
  return RunEnd::stopped;
}

// The line that says a run's time is not comparable: the hypervisor's share when it is over
// its limit, else the share of the other work, in whole percent rounded to nearest.
std::string disturbed_line(const RunSummary& summary) {
  const Disturbance& load = summary.load;
  const bool stolen = load.steal_share > steal_share_limit;
  const double share = stolen ? load.steal_share : load.others_share;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", summary.seconds);
  return format_text(stolen ? local_text(text::run_stolen) : local_text(text::run_disturbed), seconds,
                     static_cast<int>(share * 100 + 0.5));
}

// Marks the run's transient files as this process's for as long as the object lives.
struct ActiveRunFiles {
  ActiveRunFiles() { set_run_files_active(true); }
  ~ActiveRunFiles() { set_run_files_active(false); }
};

// Stages 4 … 9, from the start lines on; the buffers are allocated and the memory test passed.
RunEnd run_and_write(Toolkit& ui, const RunSizes& sizes, RunBuffers& buffers,
                   const MemoryStatus& memory, RecordSlots& slots, RunSummary& summary) {
  summary.started = clock_wall();
  summary.machine = gather_machine_facts(summary.threads);
  std::string start = ctime_text(summary.started);
  start.back() = ' ';  // the date's newline becomes a blank
  reset_memo(ui);
  ui.memo_add(format_text(local_text(text::run_announcement), count_text(sizes.digits).c_str(), sizes.loops));
  ui.memo_add(memory_line(memory, memory_estimate(sizes.count)));
  ui.memo_add(format_text(local_text(text::start_line), start.c_str()));

  ActiveRunFiles active;
  std::string error;
  scratch_clear_failure();
  const ActivitySample activity_start = sample_activity();
  RunProgress progress(ui, sizes);
  if (!precreate_scratch_files(sizes.n, error)) {
    remove_scratch_files();
    if (run_stop_requested()) return stopped(progress);
    return warn(ui, error);
  }
  progress.setup_done();
  rounding_margin_reset();
  switch (run_agm(sizes, *buffers.num_a, *buffers.num_b, *buffers.num_c, buffers.work, progress)) {
    case AgmOutcome::converged:
      break;
    case AgmOutcome::not_converged:
      return warn(ui, local_text(text::not_converged));
    case AgmOutcome::io_failed:
      return warn(ui, format_text(local_text(text::scratch_failed), scratch_failure_file()) +
                          failure_reason(scratch_failure_error()));
    case AgmOutcome::stopped:
      return stopped(progress);
  }
  // A term half a unit or more from its integer may have been rounded to the wrong one.
  summary.rounding_distance = rounding_margin();
  if (!(summary.rounding_distance < 0.5)) {
    note_run_in_history(ui, summary, verdict_precision_lost);
    return warn(ui, local_text(text::precision_lost));
  }

  set_final_words(sizes.count, sizes.k, *buffers.num_a);
  const int64_t t_end = clock_monotonic_ns();
  summary.load = judge_disturbance(activity_start, sample_activity());
  const int32_t s = elapsed_seconds(progress.t0(), t_end);
  summary.nanoseconds = t_end - progress.t0();
  summary.seconds = static_cast<double>(summary.nanoseconds) / 1e9;
  summary.stored_seconds = s;
  ui.run_timed(summary.seconds);
  // The text (4n + 5 bytes with its zero) goes into the transform buffer (8L bytes), free now.
  char* number_text = reinterpret_cast<char*>(buffers.work);
  big_format(sizes.n + 1, 4, *buffers.num_a, number_text);
  if (run_stop_requested()) return stopped(progress);
  if (!write_number_text(number_text, error)) return warn(ui, error);
  buffers.release();
  // The copy looks at the stop request as it goes and leaves the old pi.dat in place; a copy
  // whose digits are not the known digits of π is not kept.
  if (!write_grouped_digits(result_sha256_table[sizes.k], summary.sha256, error)) {
    if (run_stop_requested()) return stopped(progress);
    if (!summary.sha256.empty() && summary.sha256 != result_sha256_table[sizes.k])
      note_run_in_history(ui, summary, verdict_wrong_digits);
    return warn(ui, error);
  }
  summary.verified = true;
  progress.written();
  ui.memo_add(elapsed_line(local_text(text::result_written), s));
  ui.memo_add(elapsed_line(local_text(text::result_verified), s));
  if (summary.load.disturbed) ui.memo_add(disturbed_line(summary));
  summary.previous_best = slots[sizes.k];
  RunSummary saved = summary;  // the figures as the commit will leave them
  RecordSlots improved = slots;
  saved.new_record = improve_record(sizes.k, s, improved);
  ui.results_ready(saved);
  if (!commit_results({sizes.k, sizes.digits, s, clock_wall()}, slots, error))
    return warn(ui, error);
  summary.new_record = slots[sizes.k] != summary.previous_best;
  note_run_in_history(ui, summary, verdict_correct);
  ui.message_box(local_text(text::finished), local_text(text::program_title), BoxIcon::plain);
  return RunEnd::finished;
}

// What the command with the lock held is given and gives back.
struct ComputeCall {
  int32_t k;
  RunSummary& summary;
  RunEnd end = RunEnd::failed;  // stays so when an allocation fails
};

// The command with the directory lock held, up to the run.
RunEnd compute_checked(Toolkit& ui, int32_t k, RunSummary& summary) {
  std::string error, notice;
  const bool prepared = prepare_directory(DirUse::compute, error, notice);
  if (!notice.empty()) ui.warning_line(notice);
  if (!prepared) return warn(ui, error);
  RecordSlots slots;
  const bool loaded = load_records(slots, error, notice);
  if (!notice.empty()) ui.warning_line(notice);
  if (!loaded) return warn(ui, error);
  RunSizes sizes;
  if (!run_sizes(k, sizes)) return warn(ui, local_text(text::no_size));
  summary.k = sizes.k;
  summary.digits = sizes.digits;
  summary.passes = sizes.loops;
  summary.threads = work_pool_threads();
  RunBuffers buffers;
  if (!buffers.allocate(sizes.count)) return warn(ui, local_text(text::no_memory));
  const MemoryStatus memory = read_memory_status();
  if (!memory_fits(memory_estimate(sizes.count), memory.available)) {
    buffers.release();
    return warn(ui, local_text(text::no_memory));
  }
  // A disk too small for the scratch files is refused with both figures, before a file is made.
  DiskRoom disk;
  if (read_disk_room(disk) && disk.free < disk_need(sizes.n, disk.block)) {
    buffers.release();
    return warn(ui, disk_warning(disk_need(sizes.n, disk.block), disk.free));
  }
  return run_and_write(ui, sizes, buffers, memory, slots, summary);
}

void compute_locked(Toolkit& ui, void* context) {
  ComputeCall& call = *static_cast<ComputeCall*>(context);
  call.end = compute_checked(ui, call.k, call.summary);
}

}  // namespace

RunEnd compute_command(Toolkit& ui, int32_t k, RunSummary* summary) {
  RunSummary own;
  ComputeCall call{k, summary != nullptr ? *summary : own};
  DirLock lock;
  if (!lock.held()) return warn(ui, dir_lock_warning(lock.failure()));
  within_memory(ui, compute_locked, &call);
  return call.end;
}
