// The hook by which a compute run adds itself to the run history (results/run_history.h).
#pragma once

#include "results/run_history.h"
#include "run/run_summary.h"
#include "run/toolkit.h"

// Sets summary's verdict (one of the verdict_* texts) and adds the run to "runs.db". Call it
// after the result files are committed, or when the check failed. A history that cannot be
// written is one warning line (Toolkit::warning_line), and so is a damaged one moved aside
// (both kept in summary.history_note too); neither changes how the run ends nor any other file.
void note_run_in_history(Toolkit& ui, RunSummary& summary, const char* verdict);
