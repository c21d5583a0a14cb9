// The hidden last words of a run: how far the iteration's value of π was from π before the
// final words of the table replaced its last words.
#pragma once

#include <cstdint>

struct LastWords {
  int32_t wrong;  // trailing words of the n written that differed from π's (0 … n)
  double error;   // |value − π| in units of the last written word (10^−4n), the guard word
                  // beyond included; infinite when more than a few words were wrong
};

// Runs the iteration of list index k directly (run_agm, in the current directory) and
// measures its value against MPFR's π before the final words replace anything.
LastWords measure_last_words(int32_t k);

// Measures size k in a fresh temporary directory, prints the figures and expects the margin:
// no more words wrong than the table of final words replaces, and a distance below one unit
// of the last word kept, which only a carry could bring into the kept words.
void expect_last_words_margin(int32_t k);
