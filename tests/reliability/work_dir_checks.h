// What the reliability suites check of a working directory: the records file read strictly,
// the result file against MPFR's digits, whole log lines, and the run's own transient files.
#pragma once

#include <string>
#include <vector>

#include "results/records.h"

// The records file as save_records writes it: fifteen lines "%d\n" of -1 or 0 … record_max.
std::string records_text(const RecordSlots& slots);

// Reads text strictly as fifteen such lines; false for anything else.
bool strict_records(const std::string& text, RecordSlots& slots);

// The complete "pi.dat" of size k (16,384 · 2^k decimals of π from MPFR, grouped), computed
// once per size and process.
const std::string& expected_result(int k);

// True when text is prefix followed by count whole lines (each ends with a newline and holds
// no other) that begin with the digit count of size k as the log writes it ("%9d").
bool log_with_new_lines(const std::string& text, const std::string& prefix, int count, int k);

// The run's transient files ("i1.dat" … "i6.dat", "pai.dat", "pi.dat.tmp", "kiroku.dat.tmp")
// that exist in dir (links included).
std::vector<std::string> transient_files(const std::string& dir);

// The user's three files of a directory, for before/after comparisons ("" for a missing one).
struct UserFiles {
  std::string records, result, log;
  bool operator==(const UserFiles&) const = default;
};
UserFiles user_files(const std::string& dir);
void seed_user_files(const std::string& dir, const UserFiles& files);
// An older result, log and records whose size-0 time any run improves.
UserFiles older_user_files();
