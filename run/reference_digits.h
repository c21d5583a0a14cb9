// π computed afresh as a reference, for a check that wants to know where a file's digits go
// wrong: the run's own iteration, with its scratch data in memory and nothing written to any
// directory.
#pragma once

#include <cstdint>
#include <string>

// The largest size whose reference is cheap enough to compute for a check: 4,194,304 digits,
// about two seconds and 80 MB.
inline constexpr int32_t reference_largest_k = 8;

// Computes the decimal text "3.1415…" of size k (4n decimals, the last two words from the
// table of final words, as pi.dat holds them). The scratch files are memory files (memfd)
// held under the scratch names while the process works in a removed temporary directory, so
// that no name of any directory is touched, even by a run that a signal ends. False when k is
// above reference_largest_k, memory is short, or the run failed.
bool reference_digits(int32_t k, std::string& text);
