// The three commands of kelvoru, written once against the toolkit layer; each works in the
// process's current directory. The window may run them on a worker thread.
#pragma once

#include "run/records.h"
#include "run/run_summary.h"
#include "ui/toolkit.h"

// Computes π to the digit count chosen (ui.item_index()), writes "pi.dat", appends to "pi.log",
// updates "kiroku.dat", reporting in the memo; ends with "計算が終了しました。" in a plain box, or
// with a warning box that says what went wrong. The digits are checked against the table of
// known results before "pi.dat" is replaced: a mismatch is a failure that leaves every file as
// it was. compute_command_summary also fills summary with the run's figures.
void compute_command(Toolkit& ui);
void compute_command_summary(Toolkit& ui, RunSummary& summary);

// Lists the best time of every size in the memo (creating or repairing "kiroku.dat").
// records_command_slots also gives the slots listed (all -1 when the command failed).
void records_command(Toolkit& ui);
void records_command_slots(Toolkit& ui, RecordSlots& shown);

// Shows the explanation, 30 lines, in the memo.
void explain_command(Toolkit& ui);

// Empties the memo in the system's three steps: clear, 35 lines of 44 blanks, clear.
void reset_memo(Toolkit& ui);
