// The run history in SQLite: one table of runs, written in one transaction per row.
#include "results/run_history.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <utility>

#include "results/file_names.h"
#include "results/write_failure.h"
#include "system/clock.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

constexpr char create_table[] =
    "CREATE TABLE IF NOT EXISTS runs ("
    "id INTEGER PRIMARY KEY, started TEXT NOT NULL, size_index INTEGER NOT NULL, "
    "digits INTEGER NOT NULL, seconds REAL, nanoseconds INTEGER, threads INTEGER NOT NULL, "
    "verdict TEXT NOT NULL, rounding_distance REAL, version TEXT NOT NULL, "
    "processor TEXT NOT NULL, usable_processors INTEGER, memory_total INTEGER, "
    "memory_available INTEGER, kernel TEXT NOT NULL, distribution TEXT NOT NULL, "
    "compiler TEXT NOT NULL, instruction_set TEXT NOT NULL)";

// The columns that came after the table's first layout, with their types: a table that lacks
// one gains it before a row is written, and a row written before holds NULL there (unknown).
// Their order is that of the statements below.
constexpr const char* added_columns[][2] = {
    {"cpu_seconds", "REAL"},
    {"others_share", "REAL"},
    {"steal_share", "REAL"},
    {"disturbed", "INTEGER"},
};
constexpr int added_count = sizeof added_columns / sizeof added_columns[0];

constexpr char insert_row[] =
    "INSERT INTO runs (started, size_index, digits, seconds, nanoseconds, threads, verdict, "
    "rounding_distance, version, processor, usable_processors, memory_total, memory_available, "
    "kernel, distribution, compiler, instruction_set, cpu_seconds, others_share, steal_share, "
    "disturbed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

constexpr char select_head[] =
    "SELECT id, started, size_index, digits, nanoseconds, threads, verdict, rounding_distance, "
    "version, processor, usable_processors, memory_total, memory_available, kernel, "
    "distribution, compiler, instruction_set";
constexpr char select_tail[] = " FROM runs WHERE ?1 < 0 OR size_index = ?1 ORDER BY id";

// A connection, closed with its statements when it goes.
struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close_v2(db); }
};

// A prepared statement, finalized when it goes.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// The codes by which SQLite says that a file is no sound database.
bool damaged(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Why the last call on db failed, to follow a warning: the system's reason when a system call
// failed, SQLite's own text otherwise.
std::string reason(sqlite3* db, int rc) {
  const int err = db != nullptr ? sqlite3_system_errno(db) : 0;
  if (err != 0) return failure_reason(err);
  return format_text(local_text(text::reason_other),
                     db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// The journal SQLite keeps beside "runs.db" during a transaction.
const std::string journal = std::string(file_name::history) + "-journal";

// Whether SQLite may open the history's names: each missing, or a regular file with no other
// link (SQLite would write through a hard link, and opens no symbolic one); false with errno
// EINVAL, EMLINK or ELOOP otherwise. With create, makes a missing "runs.db" as every file of a
// run is made, 0666 less the umask (SQLite's own mode is 0644; its journal takes the file's).
bool names_usable(bool create) {
  for (const std::string& name : {std::string(file_name::history), journal}) {
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0) continue;
    errno = S_ISLNK(st.st_mode) ? ELOOP : !S_ISREG(st.st_mode) ? EINVAL : EMLINK;
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
  }
  if (!create) return true;
  const int fd = ::open(file_name::history, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0) ::close(fd);
  return fd >= 0 || errno == EEXIST;
}

// Opens "runs.db" (creating it when create) without following a link at the name, and runs
// SQLite's quick check, which also rolls back what a killed writer left in the journal.
int open_checked(Connection& c, bool create) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(file_name::history, &c.db, flags, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_extended_result_codes(c.db, 1);
  sqlite3_busy_timeout(c.db, 10'000);  // a reader of the history holds it only briefly
  Statement check;
  rc = sqlite3_prepare_v2(c.db, "PRAGMA quick_check", -1, &check.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(check.stmt);
  if (rc != SQLITE_ROW) return rc;
  const unsigned char* verdict = sqlite3_column_text(check.stmt, 0);
  return verdict != nullptr && std::string(reinterpret_cast<const char*>(verdict)) == "ok"
             ? SQLITE_OK
             : SQLITE_CORRUPT;
}

// Binds value at i, or NULL when it is the marker of "unknown" (below zero).
int bind_count(sqlite3_stmt* s, int i, int64_t value) {
  return value < 0 ? sqlite3_bind_null(s, i) : sqlite3_bind_int64(s, i, value);
}

int bind_text(sqlite3_stmt* s, int i, const std::string& text) {
  return sqlite3_bind_text(s, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Which of added_columns the table runs has; SQLITE_OK or the failure.
int find_added_columns(sqlite3* db, bool (&present)[added_count]) {
  for (bool& p : present) p = false;
  Statement info;
  int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(runs)", -1, &info.stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(info.stmt)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(info.stmt, 1);
    for (int i = 0; i < added_count; ++i)
      if (name != nullptr && std::string(reinterpret_cast<const char*>(name)) == added_columns[i][0])
        present[i] = true;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Gives the table every added column it lacks (within the writer's transaction).
int add_missing_columns(sqlite3* db) {
  bool present[added_count];
  int rc = find_added_columns(db, present);
  for (int i = 0; rc == SQLITE_OK && i < added_count; ++i)
    if (!present[i])
      rc = sqlite3_exec(db, (std::string("ALTER TABLE runs ADD COLUMN ") + added_columns[i][0] +
                             " " + added_columns[i][1]).c_str(),
                        nullptr, nullptr, nullptr);
  return rc;
}

// The statement that reads the rows, with NULL in place of an added column the table lacks
// (a history written by an earlier version, which only reads it).
std::string select_rows(const bool (&present)[added_count]) {
  std::string sql = select_head;
  for (int i = 0; i < added_count; ++i)
    sql.append(", ").append(present[i] ? added_columns[i][0] : "NULL");
  return sql + select_tail;
}

// Binds a share or a time, or NULL when it is unknown (below zero).
int bind_measure(sqlite3_stmt* s, int i, double value) {
  return value < 0 ? sqlite3_bind_null(s, i) : sqlite3_bind_double(s, i, value);
}

// Writes the row in one transaction, the table made (or brought up to date) first.
int insert(Connection& c, const HistoryRun& run) {
  int rc = sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_exec(c.db, create_table, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = add_missing_columns(c.db);
  Statement row;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(c.db, insert_row, -1, &row.stmt, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_stmt* s = row.stmt;
    const MachineFacts& m = run.machine;
    bind_text(s, 1, run.started);
    sqlite3_bind_int(s, 2, run.size_index);
    sqlite3_bind_int(s, 3, run.digits);
    if (run.nanoseconds >= 0) sqlite3_bind_double(s, 4, static_cast<double>(run.nanoseconds) / 1e9);
    bind_count(s, 5, run.nanoseconds);
    sqlite3_bind_int(s, 6, run.threads);
    bind_text(s, 7, run.verdict);
    if (run.rounding_distance >= 0) sqlite3_bind_double(s, 8, run.rounding_distance);
    bind_text(s, 9, m.version);
    bind_text(s, 10, m.processor);
    bind_count(s, 11, m.usable_processors);
    bind_count(s, 12, m.memory_total);
    bind_count(s, 13, m.memory_available);
    bind_text(s, 14, m.kernel);
    bind_text(s, 15, m.distribution);
    bind_text(s, 16, m.compiler);
    bind_text(s, 17, m.instruction_set);
    bind_measure(s, 18, run.load.cpu_seconds);
    bind_measure(s, 19, run.load.others_share);
    bind_measure(s, 20, run.load.steal_share);
    if (run.load.known()) sqlite3_bind_int(s, 21, run.load.disturbed ? 1 : 0);
    rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

// The time now in UTC as a file name may carry it: "20261216T140312Z".
std::string compact_utc_now() {
  std::string t = iso8601_utc(clock_wall());
  std::erase_if(t, [](char c) { return c == '-' || c == ':'; });
  return t;
}

// Renames from to to unless to exists.
bool rename_new(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

// Renames the damaged "runs.db" to a free name with today's date, its journal beside it.
// False (errno set) when the database could not be moved.
bool move_aside(std::string& aside) {
  const std::string stem = std::string(file_name::history) + ".damaged-" + compact_utc_now();
  for (int n = 1; n < 1000; ++n) {
    aside = n == 1 ? stem : stem + "-" + std::to_string(n);
    if (rename_new(file_name::history, aside)) break;
    if (errno != EEXIST) return false;
  }
  // A journal left beside the damaged file belongs to it, not to the new history.
  for (const char* suffix : {"-journal", "-wal"}) {
    const std::string name = std::string(file_name::history) + suffix;
    struct stat st;
    if (::lstat(name.c_str(), &st) == 0) rename_new(name, aside + suffix);
  }
  return true;
}

std::string column_text(sqlite3_stmt* s, int i) {
  const unsigned char* text = sqlite3_column_text(s, i);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// A count column, -1 for NULL.
int64_t column_count(sqlite3_stmt* s, int i) {
  return sqlite3_column_type(s, i) == SQLITE_NULL ? -1 : sqlite3_column_int64(s, i);
}

// A measure column, -1 for NULL.
double column_measure(sqlite3_stmt* s, int i) {
  return sqlite3_column_type(s, i) == SQLITE_NULL ? -1 : sqlite3_column_double(s, i);
}

HistoryRun read_row(sqlite3_stmt* s) {
  HistoryRun run;
  run.id = sqlite3_column_int64(s, 0);
  run.started = column_text(s, 1);
  run.size_index = sqlite3_column_int(s, 2);
  run.digits = sqlite3_column_int(s, 3);
  run.nanoseconds = column_count(s, 4);
  run.threads = sqlite3_column_int(s, 5);
  run.verdict = column_text(s, 6);
  run.rounding_distance = column_measure(s, 7);
  MachineFacts& m = run.machine;
  m.version = column_text(s, 8);
  m.processor = column_text(s, 9);
  m.usable_processors = static_cast<int32_t>(column_count(s, 10));
  m.threads = run.threads;
  m.memory_total = column_count(s, 11);
  m.memory_available = column_count(s, 12);
  m.kernel = column_text(s, 13);
  m.distribution = column_text(s, 14);
  m.compiler = column_text(s, 15);
  m.instruction_set = column_text(s, 16);
  run.load.cpu_seconds = column_measure(s, 17);
  run.load.others_share = column_measure(s, 18);
  run.load.steal_share = column_measure(s, 19);
  run.load.disturbed = column_count(s, 20) == 1;
  return run;
}

}  // namespace

bool history_append(const HistoryRun& run, std::string& message) {
  message.clear();
  std::string aside;
  for (;;) {
    if (!names_usable(true)) {
      message = write_failure(file_name::history, errno);
      return false;
    }
    Connection c;
    int rc = open_checked(c, true);
    if (rc == SQLITE_OK) rc = insert(c, run);
    if (rc == SQLITE_OK) break;
    if (!damaged(rc) || !aside.empty()) {
      message = write_failure(file_name::history, 0) + reason(c.db, rc);
      return false;
    }
    sqlite3_close_v2(c.db);
    c.db = nullptr;
    if (!move_aside(aside)) {
      message = write_failure(file_name::history, errno);
      return false;
    }
  }
  if (!aside.empty()) message = format_text(local_text(text::history_moved_aside), aside.c_str());
  return true;
}

bool history_read(int32_t k, std::vector<HistoryRun>& runs, std::string& error) {
  runs.clear();
  struct stat st;
  if (::lstat(file_name::history, &st) != 0 && errno == ENOENT) return true;
  if (!names_usable(false)) {
    error = format_text(local_text(text::read_failed), file_name::history) + failure_reason(errno);
    return false;
  }
  Connection c;
  int rc = open_checked(c, false);
  Statement rows;
  if (rc == SQLITE_OK) {
    // A database without the table yet (made by a writer that was stopped) holds no runs.
    Statement table;
    rc = sqlite3_prepare_v2(c.db, "SELECT 1 FROM sqlite_master WHERE name = 'runs'", -1,
                            &table.stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(table.stmt);
    if (rc == SQLITE_DONE) return true;
    bool present[added_count];
    if (rc == SQLITE_ROW) rc = find_added_columns(c.db, present);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v2(c.db, select_rows(present).c_str(), -1, &rows.stmt, nullptr);
  }
  if (rc == SQLITE_OK) {
    sqlite3_bind_int(rows.stmt, 1, k);
    while ((rc = sqlite3_step(rows.stmt)) == SQLITE_ROW) runs.push_back(read_row(rows.stmt));
    if (rc == SQLITE_DONE) return true;
  }
  runs.clear();
  error = format_text(local_text(text::read_failed), file_name::history) + reason(c.db, rc);
  return false;
}

std::vector<BestTime> best_times(const std::vector<HistoryRun>& runs, bool with_disturbed) {
  std::map<std::pair<int32_t, int32_t>, std::vector<const HistoryRun*>> groups;
  for (const HistoryRun& run : runs)
    if (run.verdict == verdict_correct && run.nanoseconds >= 0 &&
        (with_disturbed || !run.load.disturbed))
      groups[{run.size_index, run.threads}].push_back(&run);
  std::vector<BestTime> list;
  for (const auto& [key, group] : groups) {
    std::vector<int64_t> times;
    const HistoryRun* best = group.front();
    for (const HistoryRun* run : group) {
      times.push_back(run->nanoseconds);
      if (run->nanoseconds < best->nanoseconds) best = run;
    }
    std::sort(times.begin(), times.end());
    list.push_back({best->size_index, best->digits, best->threads, best->nanoseconds,
                    times[(times.size() - 1) / 2], static_cast<int32_t>(times.size()),
                    best->started});
  }
  return list;
}
