// The table of the fifteen sizes for the help: list index, digits, the time a run takes on
// the reference machine, and the memory and disk room it needs.
#pragma once

#include <string>

// The table with its heading, one line per size, each ending in a newline.
std::string sizes_table();
