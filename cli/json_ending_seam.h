// For tests of a command run in the test's own process: where the one document goes.
#pragma once

#include <cstdio>

// Forgets any document printed, so that another may be printed, and prints the next to out
// (stdout when null).
void json_ending_start_over(std::FILE* out);
