// decimal_text: a BigReal from decimal text and back, D decimal digits per word (radix
// 10^D; the program uses D = 4).
#pragma once

#include <cstdint>

#include "bignum/big_real.h"

// x = the number the text denotes, truncated to count words (count ≥ 1, 1 ≤ D ≤ 4). Reads
// the null-terminated text and nothing past its null character, whatever it holds.
// Accepted: spaces, an optional sign, more spaces and zeros, then digits with at most one
// significant full stop; spaces between digits are ignored. The first of the letters e, E,
// d, D after that start introduces a decimal exponent read as "%d" does (white space and a
// sign allowed; none readable means 0). Any other character ends the digits; digits beyond
// count words are ignored without rounding. A text without a significant digit gives zero.
// Word exponents beyond the 32-bit range are clamped to it.
void big_parse(int32_t count, int32_t D, const char* text, BigReal& x);

// Writes the text of x's count words (count ≥ 1, 1 ≤ D ≤ 9, words 0 … 10^D − 1): a minus
// sign when x is negative; words[0] without leading zeros, a full stop after its first
// digit ("0." for 0); words[1] … words[count − 1] as D digits each; the letter e and the
// number of digits of words[0] after its first one; a null character. The word exponent
// does not enter the text, so its value is x's when x.exponent is 0. The buffer must hold
// D × count + 5 bytes.
void big_format(int32_t count, int32_t D, const BigReal& x, char* text);
