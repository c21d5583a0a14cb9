#include "reliability/kill_harness.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "reliability/cli_process.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"

namespace {

const UserFiles& old_files() {
  static const UserFiles files = [] {
    RecordSlots slots;
    slots.fill(-1);
    slots[0] = 99'999;  // slower than any run: the run under test improves it
    slots[3] = 1'234;
    slots[14] = record_max;
    return UserFiles{records_text(slots), "3.\n\n1415926535 (an older result)\n",
                     "an older log line\nand another\n"};
  }();
  return files;
}

// A run history of one earlier run, the bytes of its runs.db, made once.
const std::string& earlier_history() {
  static const std::string bytes = [] {
    TempDir dir;
    const Ended e = run_cli(compute_0);
    EXPECT_EQ(e.status, 0) << e.err;
    return read_file("runs.db");
  }();
  return bytes;
}

// What "runs.db" of the current directory holds, read as any SQLite program would.
struct HistoryState {
  bool sound = false;  // it opens and PRAGMA integrity_check says ok
  long rows = -1;
  std::string first_started, last_verdict;
};

HistoryState history_state() {
  HistoryState state;
  sqlite3* db = nullptr;
  const auto text = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
        sqlite3_column_text(s, 0) != nullptr)
      value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return value;
  };
  if (sqlite3_open_v2("runs.db", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    state.sound = text("PRAGMA integrity_check") == "ok";
    const std::string rows = text("SELECT count(*) FROM runs");
    state.rows = rows.empty() ? -1 : std::stol(rows);
    state.first_started = text("SELECT started FROM runs ORDER BY id LIMIT 1");
    state.last_verdict = text("SELECT verdict FROM runs ORDER BY id DESC LIMIT 1");
  }
  sqlite3_close(db);
  return state;
}

// The started time of the earlier run in earlier_history().
std::string earlier_started() {
  static const std::string started = [] {
    TempDir dir;
    write_file("runs.db", earlier_history());
    return history_state().first_started;
  }();
  return started;
}

}  // namespace

void seed_for_kill() {
  seed_user_files(".", old_files());
  write_file("runs.db", earlier_history());
}

void check_after_kill() {
  const UserFiles old = old_files();
  const UserFiles left = user_files(".");
  RecordSlots old_slots, slots;
  ASSERT_TRUE(strict_records(old.records, old_slots));
  ASSERT_TRUE(strict_records(left.records, slots)) << "kiroku.dat:\n" << left.records;
  RecordSlots others = slots;
  others[0] = old_slots[0];
  EXPECT_EQ(others, old_slots) << "a slot other than 0 changed";
  const bool new_record = slots[0] != old_slots[0];
  EXPECT_TRUE(!new_record || (slots[0] >= 0 && slots[0] < old_slots[0]));
  const bool new_result = left.result == expected_result(0);
  EXPECT_TRUE(new_result || left.result == old.result) << "pi.dat is neither old nor whole";
  const bool new_log = log_with_new_lines(left.log, old.log, 1, 0);
  EXPECT_TRUE(new_log || left.log == old.log) << "pi.log:\n" << left.log;
  // The commit appends the log line, then renames the result, then the records.
  EXPECT_TRUE(!new_record || new_result) << "a record without the result";
  EXPECT_TRUE(!new_result || new_log) << "a result without its log line";

  // The next command finishes a commit that replaced pi.dat: the record goes with the result.
  ASSERT_EQ(run_cli(Launch{{"records"}}).status, 0);
  RecordSlots listed;
  ASSERT_TRUE(strict_records(user_files(".").records, listed));
  EXPECT_TRUE(!new_result || listed[0] < old_slots[0]) << "the result's record was lost";
  EXPECT_TRUE(listed[0] == old_slots[0] || new_result) << "a record without the result";

  const Ended again = run_cli(compute_0);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("円周率: 計算が終了しました。"), std::string::npos) << again.out;
  const UserFiles after = user_files(".");
  EXPECT_EQ(after.result, expected_result(0));
  EXPECT_TRUE(log_with_new_lines(after.log, left.log, 1, 0)) << "pi.log:\n" << after.log;
  RecordSlots final_slots;
  ASSERT_TRUE(strict_records(after.records, final_slots)) << after.records;
  EXPECT_LE(final_slots[0], slots[0] == -1 ? record_max : slots[0]);
  EXPECT_GE(final_slots[0], 0);
  EXPECT_EQ(transient_files("."), std::vector<std::string>{});
  // The history, however it was left, took the run after the kill and kept the earlier one
  // (the killed run's own row, when its transaction was committed).
  const HistoryState history = history_state();
  EXPECT_TRUE(history.sound);
  EXPECT_GE(history.rows, 2);
  EXPECT_LE(history.rows, 3);
  EXPECT_EQ(history.first_started, earlier_started());
  EXPECT_EQ(history.last_verdict, "correct");
}
