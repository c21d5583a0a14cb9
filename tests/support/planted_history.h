// SQL run on a run history as another program (or another user) would run it: for tests that
// plant triggers, views, odd tables and rows in "runs.db". Header-only: its users link SQLite
// through the history's library.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

// Runs sql on the database file path, creating it when missing; a failure fails the test.
inline void plant_in_history(const std::string& sql, const std::string& path = "runs.db") {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "") << "\n" << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}
