// The three commands of kelvoru, written once against the toolkit layer; each works in the
// process's current directory. The window may run them on a worker thread.
#pragma once

#include "results/records.h"
#include "run/run_summary.h"
#include "run/toolkit.h"
#include "system/dir_lock.h"

// How a compute command ended: the results are in place and the closing box was shown; a stop
// request ended it (the memo's stop line, no box, the user's files as they were); or a warning
// box said what went wrong.
enum class RunEnd { finished, stopped, failed };

// Computes π to the digits of size k (list index 0 … 14; any other k, -1 for none chosen, is
// refused with "桁数を設定してください。"), writes "pi.dat", appends to "pi.log", updates
// "kiroku.dat", reporting in the memo; ends with "計算が終了しました。" in a plain box, or with a
// warning box that says what went wrong. The digits are checked against the table of known
// results before "pi.dat" is replaced: a mismatch is a failure that leaves every file as it
// was. summary, when given, receives the run's figures.
RunEnd compute_command(Toolkit& ui, int32_t k, RunSummary* summary = nullptr);

// Lists the best time of every size in the memo (creating or repairing "kiroku.dat"; while
// another run holds the directory, only reading it).
// records_command_slots also gives the slots listed (all -1 when the command failed) and
// whether the list was shown (false after its warning).
void records_command(Toolkit& ui);
bool records_command_slots(Toolkit& ui, RecordSlots& shown);

// Shows the explanation, 30 lines, in the memo.
void explain_command(Toolkit& ui);

// Empties the memo in the system's three steps: clear, 35 lines of 44 blanks, clear.
void reset_memo(Toolkit& ui);

// The warning of a command refused because the working directory's lock is not held: another
// run holds it, or the directory cannot be opened.
const char* dir_lock_warning(DirLock::Failure failure);
