// The run history: every finished run and every run whose check failed, one row each in the
// SQLite database "runs.db" of the working directory, with the machine that made it. The
// history only adds to what a run leaves: pi.dat, pi.log and kiroku.dat never depend on it,
// and a history that cannot be written never changes how a run ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "system/disturbance.h"
#include "system/machine_facts.h"

// The check's verdict on a run, as the history stores it: "correct", "wrong digits" (pi.dat's
// digest is not the known one) or "precision lost" (a product term's rounding distance reached
// one half).
inline constexpr char verdict_correct[] = "correct";
inline constexpr char verdict_wrong_digits[] = "wrong digits";
inline constexpr char verdict_precision_lost[] = "precision lost";

// One row of the history.
struct HistoryRun {
  int64_t id = 0;                 // the row's number, from 1 in the order written (set on read)
  std::string started;            // the start line's wall clock, ISO 8601 UTC
  int32_t size_index = -1;        // list index of the size
  int32_t digits = 0;             // 4n decimals
  int64_t nanoseconds = -1;       // the run's monotonic time; -1 when its clock had not stopped
  int32_t threads = 0;            // threads of the arithmetic
  std::string verdict;            // one of the verdict_* texts
  double rounding_distance = -1;  // largest distance of a product term from its integer; -1 none
  MachineFacts machine{};         // what the run was made on (machine.threads is threads)
  Disturbance load{};             // what else the processors did during the run; unknown in a
                                  // row written before the history kept it
};

// The times of one size with one thread count among the correct runs.
struct BestTime {
  int32_t size_index, digits, threads;
  int64_t nanoseconds;         // the least time
  int64_t median_nanoseconds;  // the median time (of an even count, the lower middle one)
  int32_t runs;                // the runs counted
  std::string started;         // the start of the run that made the least time
};

// Appends run as one row to "runs.db" in one transaction, creating the file (and its table)
// when missing, with mode 0666 less the umask. The file is only ever data: it is opened with
// triggers and views off and its schema untrusted, and every statement has a deadline of
// seconds, so nothing planted in it can run, hang or decide how a run ends. Refused, with the
// reason: a name ("runs.db", its journal, its write-ahead log and index) that is a link,
// symbolic or hard, not a regular file, or another user's file; a "runs" that is not a table
// with every column of the history. A file that SQLite finds damaged (not a database, or
// failing its quick check) is renamed aside to "runs.db.damaged-YYYYMMDDTHHMMSSZ" (with "-N"
// when that name is taken, its journal beside it with "-journal") and a new history started:
// nothing is deleted. Returns false with the warning in message (the file's name and the
// reason, SQLite's own text when SQL failed) when the row could not be written; true with
// message empty, or with the notice of the damaged file moved aside.
bool history_append(const HistoryRun& run, std::string& message);

// The rows of "runs.db" oldest first, all of them (k < 0) or those of size k, opened and
// refused as history_append opens and refuses. A missing file is an empty history. Rows whose
// figures cannot be a run's (a size index outside the list, digits not the size's, a thread
// count or a time out of range) are skipped and counted in one notice in message (true
// returned); texts come back printable (printable_text), each cut at its cap. False with the
// warning in message when the file cannot be read.
bool history_read(int32_t k, std::vector<HistoryRun>& runs, std::string& message);

// The times of each size and thread count among the correct runs, by size, then threads; a
// disturbed run (system/disturbance.h) counts only with with_disturbed, a run of unknown load
// always. Of equal least times the first run's start is given.
std::vector<BestTime> best_times(const std::vector<HistoryRun>& runs, bool with_disturbed = false);
