// An allocation that fails anywhere in a command ends that command with the memory warning,
// as a run that does not fit in memory is refused, instead of ending the process.
#pragma once

#include "run/toolkit.h"

// Runs body(ui, context), the part of a command that works with the directory lock held (the
// caller holds it); context is the caller's, for what the body reports back. When an
// allocation fails in it (std::bad_alloc), closes the scratch files, removes what the command
// left half-made (remove_run_leftovers) and gives the memory warning.
void within_memory(Toolkit& ui, void (*body)(Toolkit& ui, void* context), void* context);
