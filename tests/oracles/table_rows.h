// The rows of the table of final words and of the table of result digests held against π's
// decimals from an oracle (MPFR's or the pi command's): which rows are checked where is said
// beside each caller (tests/results/result_files_test.cpp, tests/large/check_large.cpp).
#pragma once

#include <string>

// The decimals a check of row k needs: the 16,384 · 2^k decimals of size k.
long table_row_decimals(int k);

// Expects row k of final_word_table to be the decimals at places 4n − 7 … 4n of π, whose
// decimals (at least table_row_decimals(k) of them) the caller gives.
void expect_final_words_row(int k, const std::string& decimals);

// Expects row k of result_sha256_table to be the SHA-256 of the first table_row_decimals(k)
// decimals laid out by the tests' own writer, and result_file_bytes(k, 1) that layout's length.
void expect_digest_row(int k, const std::string& decimals);
