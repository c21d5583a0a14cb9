// The run history in SQLite: one table of runs, written in one transaction per row.
#include "results/run_history.h"

#include <sqlite3.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <set>
#include <string_view>
#include <utility>

#include "results/damaged_file.h"
#include "results/file_names.h"
#include "results/records.h"
#include "results/sizes.h"
#include "results/write_failure.h"
#include "store/file_facts.h"
#include "system/clock.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/printable_text.h"
#include "text/texts.h"

namespace {

// The columns of the runs table, in order, each with its declaration: the one list from which
// the table is made and by which a table found in the file is checked.
struct Column {
  const char* name;
  const char* declaration;
};
constexpr Column columns[] = {
    {"id", "INTEGER PRIMARY KEY"},     {"started", "TEXT NOT NULL"},
    {"size_index", "INTEGER NOT NULL"}, {"digits", "INTEGER NOT NULL"},
    {"seconds", "REAL"},               {"nanoseconds", "INTEGER"},
    {"threads", "INTEGER NOT NULL"},    {"verdict", "TEXT NOT NULL"},
    {"rounding_distance", "REAL"},     {"version", "TEXT NOT NULL"},
    {"processor", "TEXT NOT NULL"},     {"usable_processors", "INTEGER"},
    {"memory_total", "INTEGER"},       {"memory_available", "INTEGER"},
    {"kernel", "TEXT NOT NULL"},        {"distribution", "TEXT NOT NULL"},
    {"compiler", "TEXT NOT NULL"},      {"instruction_set", "TEXT NOT NULL"},
};

// The columns that came after the table's first layout, with their types: a table that lacks
// one gains it before a row is written (it still counts as the history's table without them),
// and a row written before holds NULL there (unknown). Their order is that of insert_row.
constexpr Column added_columns[] = {
    {"cpu_seconds", "REAL"},
    {"others_share", "REAL"},
    {"steal_share", "REAL"},
    {"disturbed", "INTEGER"},
};
constexpr int added_count = sizeof added_columns / sizeof added_columns[0];

// "CREATE TABLE IF NOT EXISTS runs (…)" from columns.
std::string create_table() {
  std::string sql = "CREATE TABLE IF NOT EXISTS runs (";
  for (const Column& c : columns) sql += std::string(c.name) + " " + c.declaration + ", ";
  sql.resize(sql.size() - 2);
  return sql + ")";
}

// "INSERT INTO runs (…) VALUES (?, …)" for every column but the id, in the order of columns,
// then added_columns.
std::string insert_row() {
  std::string names, marks;
  for (const Column& c : columns) {
    if (std::string_view(c.name) == "id") continue;
    names += std::string(names.empty() ? "" : ", ") + c.name;
    marks += marks.empty() ? "?" : ", ?";
  }
  for (const Column& c : added_columns) {
    names += std::string(", ") + c.name;
    marks += ", ?";
  }
  return "INSERT INTO runs (" + names + ") VALUES (" + marks + ")";
}

constexpr char select_head[] =
    "SELECT id, started, size_index, digits, nanoseconds, threads, verdict, rounding_distance, "
    "version, processor, usable_processors, memory_total, memory_available, kernel, "
    "distribution, compiler, instruction_set";
constexpr char select_tail[] = " FROM runs WHERE ?1 < 0 OR size_index = ?1 ORDER BY id";

// The longest any one statement on the history may take: past it, SQLite stops the statement
// (SQLITE_INTERRUPT), so that no content of the file can hold a run or a command for good.
constexpr int64_t statement_limit_ns = 10'000'000'000;

int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A connection, closed with its statements when it goes, whose statements each have a
// deadline (arm before each).
struct Connection {
  sqlite3* db = nullptr;
  int64_t deadline = 0;  // steady_ns() past which the statement under way is stopped
  ~Connection() { sqlite3_close_v2(db); }
  void arm() { deadline = steady_ns() + statement_limit_ns; }
};

// SQLite's progress handler: nonzero (stop the statement) once the deadline has passed.
int past_deadline(void* connection) {
  return steady_ns() > static_cast<Connection*>(connection)->deadline ? 1 : 0;
}

// A prepared statement, finalized when it goes.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

int exec(Connection& c, const char* sql) {
  c.arm();
  return sqlite3_exec(c.db, sql, nullptr, nullptr, nullptr);
}

int step(Connection& c, Statement& s) {
  c.arm();
  return sqlite3_step(s.stmt);
}

int prepare(Connection& c, const std::string& sql, Statement& s) {
  c.arm();
  return sqlite3_prepare_v2(c.db, sql.c_str(), -1, &s.stmt, nullptr);
}

// The codes by which SQLite says that a file is no sound database.
bool damaged(int rc) {
  rc &= 0xff;
  return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Why the last call on db failed, to follow a warning: the system's reason when a system call
// failed, SQLite's own text otherwise (made printable: a planted schema may choose it). Read it
// before any other call on db, which would replace it.
std::string reason(sqlite3* db, int rc) {
  const int err = db != nullptr ? sqlite3_system_errno(db) : 0;
  if (err != 0) return failure_reason(err);
  return format_text(local_text(text::reason_other),
                     printable_text(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)).c_str());
}

// The names SQLite may open beside "runs.db": its rollback journal, and the write-ahead log
// and its index of a file set to that mode.
const std::string history_names[] = {file_name::history, std::string(file_name::history) + "-journal",
                                     std::string(file_name::history) + "-wal",
                                     std::string(file_name::history) + "-shm"};

// Why SQLite may not open the history's names, empty when it may: each must be missing, or a
// regular file with no other link (SQLite would write through a hard link, and opens no
// symbolic one) that belongs to the user (a file another user planted in a shared folder is
// not this user's history). With create, makes a missing "runs.db" as every file of a run is
// made, 0666 less the umask (SQLite's own mode is 0644; its journal takes the file's).
std::string names_refusal(bool create) {
  for (const std::string& name : history_names) {
    FileFacts st;
    if (!name_facts(name.c_str(), st)) continue;
    if (st.kind == FileKind::link) return failure_reason(ELOOP);
    if (st.kind != FileKind::regular) return failure_reason(EINVAL);
    if (st.links != 1) return failure_reason(EMLINK);
    if (!st.own) return local_text(text::reason_not_owner);
  }
  if (!create) return "";
  return make_empty_file(file_name::history) || errno == EEXIST ? "" : failure_reason(errno);
}

// Opens "runs.db" (creating it when create) without following a link at the name, with
// nothing in the file able to run code of its own (triggers and views off, the schema not
// trusted, SQLite's defensive mode on) and a deadline on every statement, and runs SQLite's
// quick check, which also rolls back what a killed writer left in the journal.
int open_checked(Connection& c, bool create) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(file_name::history, &c.db, flags, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_extended_result_codes(c.db, 1);
  for (const auto& [option, on] : {std::pair{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
                                  std::pair{SQLITE_DBCONFIG_ENABLE_VIEW, 0},
                                  std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
                                  std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1}}) {
    rc = sqlite3_db_config(c.db, option, on, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  sqlite3_busy_timeout(c.db, 10'000);  // a reader of the history holds it only briefly
  sqlite3_progress_handler(c.db, 1000, past_deadline, &c);
  Statement check;
  rc = prepare(c, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return rc;
  rc = step(c, check);
  if (rc != SQLITE_ROW) return rc;
  const unsigned char* verdict = sqlite3_column_text(check.stmt, 0);
  return verdict != nullptr && std::string(reinterpret_cast<const char*>(verdict)) == "ok"
             ? SQLITE_OK
             : SQLITE_CORRUPT;
}

// What the file holds under the name "runs" (any case, as SQLite compares names).
enum class RunsTable { missing, usable, unusable };

// Whether "runs" is missing, a table with every column of columns, or anything else (a view,
// a table of other columns), so that no statement is made on something that only looks like
// the history. rc is SQLite's code when the look itself failed.
RunsTable runs_table(Connection& c, int& rc) {
  Statement kind;
  rc = prepare(c, "SELECT type FROM sqlite_master WHERE name = 'runs' COLLATE NOCASE", kind);
  if (rc == SQLITE_OK) rc = step(c, kind);
  if (rc == SQLITE_DONE) {
    rc = SQLITE_OK;
    return RunsTable::missing;
  }
  if (rc != SQLITE_ROW) return RunsTable::unusable;
  rc = SQLITE_OK;
  const unsigned char* type = sqlite3_column_text(kind.stmt, 0);
  if (type == nullptr || std::string_view(reinterpret_cast<const char*>(type)) != "table")
    return RunsTable::unusable;
  Statement names;
  rc = prepare(c, "SELECT name FROM pragma_table_info('runs')", names);
  if (rc != SQLITE_OK) return RunsTable::unusable;
  std::set<std::string> found;
  while ((rc = step(c, names)) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(names.stmt, 0);
    if (name != nullptr) found.insert(reinterpret_cast<const char*>(name));
  }
  if (rc != SQLITE_DONE) return RunsTable::unusable;
  rc = SQLITE_OK;
  for (const Column& column : columns)
    if (found.count(column.name) == 0) return RunsTable::unusable;
  return RunsTable::usable;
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
      if (name != nullptr && std::string(reinterpret_cast<const char*>(name)) == added_columns[i].name)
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
      rc = sqlite3_exec(db, (std::string("ALTER TABLE runs ADD COLUMN ") + added_columns[i].name +
                             " " + added_columns[i].declaration).c_str(),
                        nullptr, nullptr, nullptr);
  return rc;
}

// The statement that reads the rows, with NULL in place of an added column the table lacks
// (a history written by an earlier version, which only reads it).
std::string select_rows(const bool (&present)[added_count]) {
  std::string sql = select_head;
  for (int i = 0; i < added_count; ++i)
    sql.append(", ").append(present[i] ? added_columns[i].name : "NULL");
  return sql + select_tail;
}

// Binds a share or a time, or NULL when it is unknown (below zero).
int bind_measure(sqlite3_stmt* s, int i, double value) {
  return value < 0 ? sqlite3_bind_null(s, i) : sqlite3_bind_double(s, i, value);
}

// Writes the row in one transaction, the table made first when the file is new; a "runs" that
// is not the history's table is refused. On failure, failure holds the warning's reason, read
// before the transaction is rolled back (which would replace SQLite's message).
int insert(Connection& c, const HistoryRun& run, std::string& failure) {
  int rc = exec(c, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK) {
    const RunsTable table = runs_table(c, rc);
    if (rc == SQLITE_OK && table == RunsTable::unusable) {
      failure = local_text(text::reason_not_history);
      exec(c, "ROLLBACK");
      return SQLITE_ERROR;
    }
  }
  if (rc == SQLITE_OK) rc = exec(c, create_table().c_str());
  if (rc == SQLITE_OK) rc = add_missing_columns(c.db);
  Statement row;
  if (rc == SQLITE_OK) rc = prepare(c, insert_row(), row);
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
    rc = step(c, row);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  if (rc == SQLITE_OK) rc = exec(c, "COMMIT");
  if (rc != SQLITE_OK) {
    failure = reason(c.db, rc);
    exec(c, "ROLLBACK");
  }
  return rc;
}

// Renames the damaged "runs.db" to a free name with today's date, its journal beside it.
// False (errno set) when the database could not be moved.
bool move_aside(std::string& aside) {
  if (!keep_damaged(file_name::history, aside)) return false;
  // A journal left beside the damaged file belongs to it, not to the new history.
  for (const char* suffix : {"-journal", "-wal"}) {
    const std::string name = std::string(file_name::history) + suffix;
    FileFacts st;
    if (name_facts(name.c_str(), st)) rename_to_new_name(name.c_str(), (aside + suffix).c_str());
  }
  return true;
}

// A text column as it may be shown: printable (printable_text), a value longer than its cap cut.
std::string column_text(sqlite3_stmt* s, int i) {
  const unsigned char* text = sqlite3_column_text(s, i);
  if (text == nullptr) return "";
  const size_t bytes = static_cast<size_t>(sqlite3_column_bytes(s, i));
  // Bytes past the cap and a character's longest escape are never shown.
  return printable_text(std::string_view(reinterpret_cast<const char*>(text),
                                         std::min(bytes, printable_cap + 8)));
}

// A count column, -1 for NULL.
int64_t column_count(sqlite3_stmt* s, int i) {
  return sqlite3_column_type(s, i) == SQLITE_NULL ? -1 : sqlite3_column_int64(s, i);
}

// A measure column, -1 for NULL.
double column_measure(sqlite3_stmt* s, int i) {
  return sqlite3_column_type(s, i) == SQLITE_NULL ? -1 : sqlite3_column_double(s, i);
}

// The most threads a row may name, and the longest time: a row past them was not written by
// a run (a run's time is bounded as the records' are).
constexpr int64_t threads_max = 65'536;
constexpr int64_t nanoseconds_max = int64_t{record_max} * 1'000'000'000;

// Reads the row at s into run; false when its figures cannot be a run's: a size index outside
// the list, digits that are not that size's, a thread count or a time out of range, a rounding
// distance that is not a number from 0 to 1. Such a row is skipped wherever the history is read.
bool read_row(sqlite3_stmt* s, HistoryRun& run) {
  const int64_t k = sqlite3_column_int64(s, 2);
  const int64_t digits = sqlite3_column_int64(s, 3);
  const int64_t nanoseconds = column_count(s, 4);
  const int64_t threads = sqlite3_column_int64(s, 5);
  const double distance = sqlite3_column_type(s, 7) == SQLITE_NULL ? -1 : sqlite3_column_double(s, 7);
  if (k < 0 || k >= size_count || digits != size_digits(static_cast<int32_t>(k))) return false;
  if (threads < 1 || threads > threads_max) return false;
  if (nanoseconds < -1 || nanoseconds > nanoseconds_max) return false;
  if (!(distance == -1 || (distance >= 0 && distance <= 1))) return false;
  run = HistoryRun{};
  run.id = sqlite3_column_int64(s, 0);
  run.started = column_text(s, 1);
  run.size_index = static_cast<int32_t>(k);
  run.digits = static_cast<int32_t>(digits);
  run.nanoseconds = nanoseconds;
  run.threads = static_cast<int32_t>(threads);
  run.verdict = column_text(s, 6);
  run.rounding_distance = distance;
  MachineFacts& m = run.machine;
  m.version = column_text(s, 8);
  m.processor = column_text(s, 9);
  const int64_t usable = column_count(s, 10);
  m.usable_processors = usable >= 1 && usable <= threads_max ? static_cast<int32_t>(usable) : -1;
  m.threads = run.threads;
  m.memory_total = std::max<int64_t>(column_count(s, 11), -1);
  m.memory_available = std::max<int64_t>(column_count(s, 12), -1);
  m.kernel = column_text(s, 13);
  m.distribution = column_text(s, 14);
  m.compiler = column_text(s, 15);
  m.instruction_set = column_text(s, 16);
  run.load.cpu_seconds = column_measure(s, 17);
  run.load.others_share = column_measure(s, 18);
  run.load.steal_share = column_measure(s, 19);
  run.load.disturbed = column_count(s, 20) == 1;
  return true;
}

}  // namespace

bool history_append(const HistoryRun& run, std::string& message) {
  message.clear();
  std::string aside;
  for (;;) {
    const std::string refusal = names_refusal(true);
    if (!refusal.empty()) {
      message = write_failure(file_name::history, 0) + refusal;
      return false;
    }
    Connection c;
    std::string failure;
    int rc = open_checked(c, true);
    if (rc != SQLITE_OK) failure = reason(c.db, rc);
    if (rc == SQLITE_OK) rc = insert(c, run, failure);
    if (rc == SQLITE_OK) break;
    if (!damaged(rc) || !aside.empty()) {
      message = write_failure(file_name::history, 0) + failure;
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

bool history_each(int32_t k, const std::function<bool(const HistoryRun&)>& each,
                  std::string& message) {
  message.clear();
  FileFacts st;
  if (!name_facts(file_name::history, st) && errno == ENOENT) return true;
  const std::string cannot_read = format_text(local_text(text::read_failed), file_name::history);
  const std::string refusal = names_refusal(false);
  if (!refusal.empty()) {
    message = cannot_read + refusal;
    return false;
  }
  Connection c;
  int rc = open_checked(c, false);
  RunsTable table = RunsTable::unusable;
  if (rc == SQLITE_OK) table = runs_table(c, rc);
  // A database without the table yet (made by a writer that was stopped) holds no runs.
  if (rc == SQLITE_OK && table == RunsTable::missing) return true;
  if (rc == SQLITE_OK && table == RunsTable::unusable) {
    message = cannot_read + local_text(text::reason_not_history);
    return false;
  }
  bool present[added_count];
  if (rc == SQLITE_OK) rc = find_added_columns(c.db, present);
  Statement rows;
  if (rc == SQLITE_OK) rc = prepare(c, select_rows(present).c_str(), rows);
  int64_t skipped = 0;
  if (rc == SQLITE_OK) {
    sqlite3_bind_int(rows.stmt, 1, k);
    HistoryRun run;
    while ((rc = step(c, rows)) == SQLITE_ROW) {
      if (!read_row(rows.stmt, run)) {
        ++skipped;
      } else if (!each(run)) {
        rc = SQLITE_DONE;
        break;
      }
    }
  }
  if (rc == SQLITE_DONE) {
    if (skipped > 0)
      message = format_text(local_text(text::history_rows_skipped), static_cast<int>(
                                std::min<int64_t>(skipped, std::numeric_limits<int>::max())));
    return true;
  }
  message = cannot_read + reason(c.db, rc);
  return false;
}

bool history_read(int32_t k, std::vector<HistoryRun>& runs, std::string& message) {
  runs.clear();
  const bool read = history_each(
      k,
      [&runs](const HistoryRun& run) {
        runs.push_back(run);
        return true;
      },
      message);
  if (!read) runs.clear();
  return read;
}

void BestTimeTable::add(const HistoryRun& run) {
  if (run.verdict != verdict_correct || run.nanoseconds < 0) return;
  if (!with_disturbed_ && run.load.disturbed) return;
  const auto [at, added] = groups_.try_emplace(
      {run.size_index, run.threads},
      Group{BestTime{run.size_index, run.digits, run.threads, run.nanoseconds, 0, 0, run.started}, {}});
  Group& g = at->second;
  g.times.push_back(run.nanoseconds);
  if (run.nanoseconds < g.best.nanoseconds) {
    g.best.nanoseconds = run.nanoseconds;
    g.best.started = run.started;
  }
}

std::vector<BestTime> BestTimeTable::list() const {
  std::vector<BestTime> list;
  for (const auto& [key, group] : groups_) {
    std::vector<int64_t> times = group.times;
    const size_t middle = (times.size() - 1) / 2;
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle), times.end());
    BestTime b = group.best;
    b.median_nanoseconds = times[middle];
    b.runs = static_cast<int32_t>(times.size());
    list.push_back(std::move(b));
  }
  return list;
}

std::vector<BestTime> best_times(const std::vector<HistoryRun>& runs, bool with_disturbed) {
  BestTimeTable table(with_disturbed);
  for (const HistoryRun& run : runs) table.add(run);
  return table.list();
}
