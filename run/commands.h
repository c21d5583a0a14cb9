// The three commands of kelvoru, written once against the toolkit layer; each works in the
// process's current directory. The window may run them on a worker thread.
#pragma once

#include "ui/toolkit.h"

// Computes π to the digit count chosen (ui.item_index()), writes "pi.dat", appends to "pi.log",
// updates "kiroku.dat", reporting in the memo; ends with "計算が終了しました。" in a plain box, or
// with a warning box that says what went wrong.
void compute_command(Toolkit& ui);

// Lists the best time of every size in the memo (creating or repairing "kiroku.dat").
void records_command(Toolkit& ui);

// Shows the explanation, 30 lines, in the memo.
void explain_command(Toolkit& ui);

// Empties the memo in the system's three steps: clear, 35 lines of 44 blanks, clear.
void reset_memo(Toolkit& ui);
