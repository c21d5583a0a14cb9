/*
 * Checks row k of the final-word and digest tables against the caller's decimals of π, using only
 * the first 16,384 · 2^k of them.
 */
#include "oracles/sha256_oracle.h"
#include "oracles/table_rows.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "results/result_files.h"
#include "results/result_check.h"
#include "support/recording_toolkit.h"

// Row 0 needs 16,384 decimals; row 3 needs 16,384 · 8 = 131,072.
long table_row_decimals(int k) { return 16384L << k; }

void expect_final_words_row(int k, const std::string& decimals) {
  const size_t places = static_cast<size_t>(table_row_decimals(k));
  ASSERT_GE(decimals.size(), places) << "row " << k;
  char row[16];
  // The row's two entries, each zero-padded to four digits, must equal the last eight of those
  // decimals, places n − 7 … n.
  std::snprintf(row, sizeof row, "%04d%04d", final_word_table[k][0], final_word_table[k][1]);
  EXPECT_EQ(decimals.substr(places - 8, 8), row) << "row " << k;
}

void expect_digest_row(int k, const std::string& decimals) {
  const size_t places = static_cast<size_t>(table_row_decimals(k));
  ASSERT_GE(decimals.size(), places) << "row " << k;
  const std::string file = expected_layout(decimals.substr(0, places));
  EXPECT_EQ(result_sha256_table[k], sha256_of(file)) << "row " << k;
  EXPECT_EQ(result_file_bytes(k, 1), static_cast<int64_t>(file.size())) << "row " << k;
}
