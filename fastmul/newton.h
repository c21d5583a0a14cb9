// The helpers that the two Newton iterations, reciprocal and square root, share: the starting
// transform length, the double-precision seed's words, and the rule that doubles the length.
#pragma once

#include <cstdint>

// The starting transform length: the smallest power of two m ≥ 2 for which radix^m reaches
// 2^52 (what one double can seed), but no more than len. 4 for radix 10,000 and len ≥ 4.
int32_t transform_length_for(int32_t radix, int32_t len);

// w_0 + w_1/radix + … + w_(k−1)/radix^(k−1), summed from the last word up.
double words_to_double(int32_t k, int32_t radix, const int16_t* words);

// Writes k words cut from v ≥ 0 (truncation, word by word); a value of radix or more
// saturates to radix − 1 in this and every following word.
void double_to_words(int32_t k, int32_t radix, double v, int16_t* words);

// The driver rule that reciprocal and square root share. After a step at length d on f
// words whose entering value was good to g words: while strict ≠ 0 and strict·d ≥ len the
// step is repeated when 2g ≤ f − 2 and strict becomes 0 (the strict test runs once);
// otherwise it is repeated when 3g < f − 2. Returns the next length: 2d, or d to repeat.
int32_t newton_next_length(int32_t& strict, int32_t d, int32_t len, int32_t f, int32_t g);
