// The reference times: how long a whole run of each size takes with two threads on one machine,
// from one measurement on that machine while it was idle. They are the figures a user sees
// before running anything (the sizes table of --help and of the README, the times of the
// English explanation); this table is their only source.
#pragma once

#include <string>

#include "results/sizes.h"

// The machine they were measured on is the text text::reference_machine (text/texts.h), in
// the user's language.

// Seconds of a whole run of each size, list index k.
extern const double reference_seconds[size_count];

// The reference time of size k as the sizes table shows it: two decimals below 0.1 s, one
// below 10 s, whole seconds above ("0.04 s", "0.6 s", "244 s").
std::string reference_time_short(int k);

// The reference time of size k as the explanation shows it: two decimals below a minute, then
// minutes and seconds ("0.63 s", "4 min 04 s").
std::string reference_time_long(int k);
