// kelvoru-cli as a user runs it: usage errors, exit codes, --dir, the commands' output (and
// their --json documents), verify on good and bad files, and an interrupted run that leaves the
// user's files as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "support/run_load.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

// The program under test: $KELVORU_BUILD_DIR/kelvoru-cli when set, else the one this suite was
// built with.
std::string program() {
  const char* dir = std::getenv("KELVORU_BUILD_DIR");
  return dir != nullptr ? std::string(dir) + "/kelvoru-cli" : KELVORU_CLI;
}

struct Started {
  pid_t pid;
  std::string out_file, err_file;
};

// Starts the program with args in the current directory, stdout and stderr to files there
// (named out_name and out_name + ".err"); with reader_gone, stdout is a pipe whose reader has
// already closed it (as `| head` leaves it).
Started start(const std::vector<std::string>& args, const std::string& out_name,
              bool reader_gone = false) {
  Started s{-1, out_name, out_name + ".err"};
  s.pid = fork();
  if (s.pid == 0) {
    int out = open(s.out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(s.err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int ends[2];
    if (reader_gone && pipe(ends) == 0) {
      close(ends[0]);
      out = ends[1];
    }
    dup2(out, 1);
    dup2(err, 2);
    std::vector<std::string> all{program()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return s;
}

struct Ended {
  int status;  // exit status
  std::string out, err;
};

// Waits for the program to end and returns its wait status. A run of these tests takes seconds:
// one still going after a few times the longest is a hang, killed and reported as a failure (it
// then ends by SIGKILL), so that it fails in a minute and names itself.
int wait_within_limit(pid_t pid) {
  const auto limit = std::chrono::seconds(60) * kUnoptimizedSlowdown;
  const auto give_up = std::chrono::steady_clock::now() + limit;
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (ended == 0) {
    ADD_FAILURE() << "kelvoru-cli still running after " << limit.count() << " s: it hangs";
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return status;
}

Ended finish(const Started& s) {
  const int status = wait_within_limit(s.pid);
  Ended e{WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status), read_file(s.out_file),
          read_file(s.err_file)};
  unlink(s.out_file.c_str());
  unlink(s.err_file.c_str());
  return e;
}

// Where a run's output goes: beside the directory under test (so it never shows up in it),
// named after this process (suites may run side by side).
std::string output_name() { return "../kelvoru-cli-" + std::to_string(getpid()) + ".out"; }

// Runs the program to its end in the current directory (under the suite's C locale, whose
// texts are the Japanese of the system's own language).
Ended run(const std::vector<std::string>& args) { return finish(start(args, output_name())); }

// Runs the program under a locale (LC_ALL) in the current directory.
Ended run_in(const char* locale, const std::vector<std::string>& args) {
  setenv("LC_ALL", locale, 1);
  Ended e = run(args);
  setenv("LC_ALL", "C", 1);
  return e;
}

// Runs the program in English, for the tests of the terminal program's own texts.
Ended run_english(const std::vector<std::string>& args) { return run_in("en_US.UTF-8", args); }

// The lines of text, without the line of a run on a busy machine (support/run_load.h).
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    if (!is_load_line(text.substr(at, nl - at))) lines.push_back(text.substr(at, nl - at));
  return lines;
}

}  // namespace

TEST(Cli, UsageErrorsExitWithTwoAndNameWhatWasWrong) {
  TempDir dir;
  write_file("a-file", "x");
  struct Row {
    std::vector<std::string> args;
    const char* message;
  } rows[] = {
      {{}, "Usage: kelvoru-cli"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"compute"}, "'compute' needs SIZE"},
      {{"compute", "15"}, "invalid SIZE '15'"},
      {{"compute", "16385"}, "invalid SIZE '16385'"},
      {{"compute", "-1"}, "unknown option '-1'"},
      {{"compute", "0", "1"}, "unexpected argument '1'"},
      {{"records", "x"}, "unexpected argument 'x'"},
      {{"--", "--help"}, "unknown command '--help'"},
      {{"compute", "--", "-1"}, "invalid SIZE '-1'"},
      {{"explain", "--", "--"}, "unexpected argument '--'"},
      {{"verify", "a", "b"}, "unexpected argument 'b'"},
      {{"--bogus", "records"}, "unknown option '--bogus'"},
      {{"records", "--dir"}, "option --dir needs a value"},
      {{"--threads", "0", "records"}, "invalid --threads '0'"},
      {{"--threads=65", "records"}, "invalid --threads '65'"},
      {{"--threads", "two", "records"}, "invalid --threads 'two'"},
      {{"--dir", "no/such/dir", "records"},
       "cannot work in directory 'no/such/dir': No such file or directory"},
      {{"--dir", "a-file", "explain"}, "cannot work in directory 'a-file': Not a directory"},
      {{"compute", "8-0"}, "invalid series '8-0': expected FIRST-LAST"},
      {{"compute", "0-99"}, "invalid series '0-99': expected FIRST-LAST"},
      {{"--all", "compute", "0"}, "'compute' does not take --all"},
  };
  for (const Row& r : rows) {
    const Ended e = run_english(r.args);
    EXPECT_EQ(e.status, 2) << r.message;
    EXPECT_NE(e.err.find(r.message), std::string::npos) << e.err;
    EXPECT_EQ(e.out, "") << r.message;
  }
  EXPECT_FALSE(file_exists("kiroku.dat"));  // nothing ran
}

// What a newcomer meets in a folder with no run: help as a command, log and verify that say
// there is nothing yet, and a list cut short by its reader that ends without a complaint.
TEST(Cli, AFreshFolderAnswersPlainly) {
  TempDir dir;
  const Ended help = run_english({"help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, run_english({"--help"}).out);
  EXPECT_EQ(help.out.rfind("Usage: kelvoru-cli", 0), 0u) << help.out;
  const struct {
    const char* command;
    const char* said;
  } rows[] = {{"log", "kelvoru-cli: no run here yet (no pi.log)\n"},
              {"verify", "kelvoru-cli: no run here yet (no pi.dat)\n"},
              {"history", ""}};
  for (const auto& r : rows) {
    const Ended e = run_english({r.command});
    EXPECT_EQ(e.err, r.said) << r.command;
  }
  EXPECT_EQ(run_english({"history", "16777216"}).out, "no run of 16,777,216 digits yet\n");
  EXPECT_EQ(run_english({"history"}).out, "runs.db holds no run yet\n");
  const Ended cut = finish(start({"records"}, output_name(), true));
  EXPECT_EQ(cut.status, 0);
  EXPECT_EQ(cut.err, "");
}

// With --json a usage error is a document too, with "usage": true, and the message on stderr.
TEST(Cli, UnderJsonUsageErrorsAreOneDocument) {
  TempDir dir;
  struct Row {
    std::vector<std::string> args;
    const char* command;  // "" for null
    const char* message;
  } rows[] = {
      {{"--json", "compute", "99"}, "compute", "invalid SIZE '99'"},
      {{"--json", "--threads", "0", "records"}, "", "invalid --threads '0'"},
      {{"records", "--json", "--dir"}, "records", "option --dir needs a value"},
      {{"--json", "explain"}, "explain", "'explain' has no --json output"},
      {{"--json", "--dir", "no/such/dir", "verify"}, "verify", "cannot work in directory"},
      {{"--json"}, "", "Try 'kelvoru-cli --help'."},
  };
  for (const Row& r : rows) {
    const Ended e = run_english(r.args);
    EXPECT_EQ(e.status, 2) << r.message;
    ASSERT_TRUE(nlohmann::json::accept(e.out)) << r.message << ": " << e.out;
    const nlohmann::json d = nlohmann::json::parse(e.out);
    EXPECT_EQ(d["usage"], true);
    EXPECT_EQ(d["command"], *r.command ? nlohmann::json(r.command) : nlohmann::json(nullptr));
    EXPECT_EQ(d["error"].get<std::string>().rfind(r.message, 0), 0u) << d["error"];
    EXPECT_NE(e.err.find(r.message), std::string::npos) << e.err;
    EXPECT_LT(e.err.size(), 300u) << "no help text or table on stderr";
  }
  const Ended version = run({"--json", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(nlohmann::json::parse(version.out, nullptr, false)["program"], "kelvoru-cli");
}

TEST(Cli, HelpAndVersionGoToStdout) {
  TempDir dir;
  const Ended help = run_english({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* part : {"Usage: kelvoru-cli", "compute SIZE", "records", "explain",
                           "verify [FILE]", "--dir DIR", "--threads N", "--json", "Exit status:",
                           "129 SIGHUP", "130 SIGINT", "138 SIGUSR1", "140 SIGUSR2", "142 SIGALRM",
                           "143 SIGTERM"})
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  EXPECT_EQ(help.err, "");
  const Ended version = run({"explain", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("kelvoru-cli ", 0), 0u) << version.out;
}

// The help lists every size: its index, its digits, and memory and disk figures that grow with
// it; the memory is the run's E = 14(n + 2) + 466 bytes, the disk at least the six scratch files
// of 24n + 6,224 bytes (n = digits / 4), both in MB of 2^20 bytes.
TEST(Cli, HelpListsTheFifteenSizes) {
  TempDir dir;
  const std::string help = run_english({"--help"}).out;
  const size_t heading = help.find("  index       digits      time     memory       disk\n");
  ASSERT_NE(heading, std::string::npos) << help;
  const std::vector<std::string> lines = lines_of(help.substr(heading));
  ASSERT_GE(lines.size(), 17u);
  for (int k = 0; k < 15; ++k) {
    SCOPED_TRACE(lines[1 + k]);
    int index = -1;
    char digits[32] = "", time[16] = "", unit[3][8] = {};
    double memory = 0, disk = 0;
    ASSERT_EQ(std::sscanf(lines[1 + k].c_str(), "%d %31s %15s %7s %lf %7s %lf %7s", &index, digits,
                          time, unit[0], &memory, unit[1], &disk, unit[2]),
              8);
    EXPECT_EQ(index, k);
    std::string plain = digits;
    plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
    const long n = (16384L << k) / 4;
    EXPECT_EQ(plain, std::to_string(4 * n));
    EXPECT_EQ(std::string(unit[1]) + unit[2], "MBMB");
    const double mb = 1 << 20;
    EXPECT_NEAR(memory, (14.0 * (n + 2) + 466) / mb, k < 11 ? 0.05 : 0.5);
    EXPECT_GE(disk + (k < 11 ? 0.05 : 0.5), (24.0 * n + 6224) / mb);
    EXPECT_LE(disk, (24.0 * n + 6224) / mb + 0.2);
  }
  EXPECT_EQ(lines[16], "");  // the table ends there
}

TEST(Cli, DoubleDashEndsTheOptions) {
  TempDir dir;
  const Ended e = run({"--threads", "1", "--", "explain"});
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_NE(e.out.find("ケルボル"), std::string::npos) << e.out;
}

TEST(Cli, ExplanationAndRecordsWithoutTheResetsBlankLines) {
  TempDir dir;
  ASSERT_EQ(mkdir("work", 0755), 0);
  const Ended explain = run({"explain", "--dir", "work"});
  EXPECT_EQ(explain.status, 0);
  const std::vector<std::string> lines = lines_of(explain.out);
  ASSERT_EQ(lines.size(), 30u) << explain.out;
  EXPECT_EQ(lines[0], "１．プログラムについて");
  EXPECT_EQ(lines[12], "          1.6万桁              1秒");
  EXPECT_EQ(lines[29], "  責任を負いかねます。");
  EXPECT_EQ(explain.err, "");

  const Ended records = run({"--dir=work", "records"});
  EXPECT_EQ(records.status, 0);
  const std::vector<std::string> listed = lines_of(records.out);
  ASSERT_EQ(listed.size(), 17u);  // the list, then (no run in the history) the machine
  EXPECT_EQ(listed[0], "    1.6万桁  -- まだ未計算です。");
  EXPECT_EQ(listed[14], "2億6843万桁  -- まだ未計算です。");
  EXPECT_EQ(listed[15], "");
  EXPECT_EQ(listed[16].rfind("このマシン: ", 0), 0u) << listed[16];
  EXPECT_TRUE(file_exists("work/kiroku.dat"));
  EXPECT_FALSE(file_exists("kiroku.dat"));
}

TEST(Cli, ComputeWritesTheResultAndEndsWithTheClosingMessage) {
  TempDir dir;
  const Ended e = run({"--threads", "2", "compute", "16384"});
  EXPECT_EQ(e.status, 0) << e.err;
  const std::vector<std::string> lines = lines_of(e.out);
  ASSERT_EQ(lines.size(), 3u + 1 + 11 + 2 + 1) << e.out;
  EXPECT_EQ(lines[0], "円周率を16384桁まで計算します。11回のル－プとなります。");
  EXPECT_NE(lines[14].find("11回目のル－プを終了しました。"), std::string::npos) << lines[14];
  EXPECT_NE(lines[16].find("全桁が既知の円周率と一致しました。"), std::string::npos) << lines[16];
  EXPECT_EQ(lines.back(), "円周率: 計算が終了しました。");
  EXPECT_EQ(e.err, "");  // no status line when stderr is not a terminal
  EXPECT_EQ(read_file("pi.dat").size(), 18'043u);
  EXPECT_EQ(read_file("pi.dat").substr(0, 15), "3.\n\n1415926535 ");
  EXPECT_NE(read_file("kiroku.dat").substr(0, 3), "-1\n");  // slot 0 holds the time

  const Ended records = run({"records"});
  EXPECT_NE(lines_of(records.out)[0].find("時間"), std::string::npos) << records.out;
}

// The thread count changes no byte, from 1 to the 64 of --threads (17 and more split the work
// into more parts than 16, as the default does on a machine of 17 or more cores; the tables of
// the splits themselves try 31 too). Size 4 (65,536 words) is the smallest whose longest
// transforms (2^16 doubles) are spread over the worker pool, size 7 (524,288 words) the
// smallest whose additions are; size 0 runs on one thread either way.
TEST(Cli, EveryThreadCountWritesTheSameDigits) {
  const struct {
    const char* size;
    std::vector<int> threads;
  } cases[] = {{"0", {1, 2}}, {"4", {1, 2, 3, 4, 8, 17, 64}}, {"7", {1, 3}}};
  for (const auto& c : cases) {
    TempDir dir;
    std::string first;
    for (int threads : c.threads) {
      const Ended e = run({"--threads", std::to_string(threads), "compute", c.size});
      ASSERT_EQ(e.status, 0) << e.err << "size " << c.size << ", " << threads << " threads";
      const std::string digits = read_file("pi.dat");
      if (threads == 1) first = digits;
      EXPECT_TRUE(digits == first) << "size " << c.size << ", " << threads << " threads";
    }
    EXPECT_EQ(first.substr(0, 15), "3.\n\n1415926535 ") << c.size;
  }
}

TEST(Cli, AWarningExitsWithOne) {
  TempDir dir;
  const int fd = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);  // another run holds the directory
  const Ended e = run({"compute", "0"});
  close(fd);
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.err, "円周率: このフォルダでは別の計算が実行中です。\n");
  EXPECT_EQ(e.out, "");
  EXPECT_FALSE(file_exists("kiroku.dat"));
}

TEST(Cli, InterruptedRunRemovesItsFilesAndKeepsTheUsers) {
  const struct { int signal, status; } rows[] = {{SIGINT, 130}, {SIGTERM, 143}};
  for (const auto& r : rows) {
    TempDir dir;
    write_file("pi.dat", "old\n");
    write_file("pi.log", "old log\n");
    std::string records;
    for (int i = 0; i < 15; ++i) records += "-1\n";
    write_file("kiroku.dat", records);
    const Started s = start({"compute", "6"}, output_name());
    // Wait for the first pass: the scratch files exist and the iteration is under way.
    for (int i = 0; i < 600 && read_file(s.out_file).find("1回目") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(s.pid, r.signal);
    const Ended e = finish(s);
    EXPECT_EQ(e.status, r.status);
    for (const char* name : {"i1.dat", "i2.dat", "i3.dat", "i4.dat", "i5.dat", "i6.dat", "pai.dat",
                             "pi.dat.tmp", "kiroku.dat.tmp"})
      EXPECT_FALSE(file_exists(name)) << name;
    EXPECT_EQ(read_file("pi.dat"), "old\n");
    EXPECT_EQ(read_file("pi.log"), "old log\n");
    EXPECT_EQ(read_file("kiroku.dat"), records);
  }
}

// `kelvoru-cli compute 0 | head -n1`: the reader goes away after the first line, and every later
// line meets a closed pipe. The run must not die of it: it goes on and writes its files.
TEST(Cli, RunWhoseOutputIsClosedEarlyStillWritesTheResult) {
  TempDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string err_file = output_name() + ".err";
  const pid_t pid = fork();
  if (pid == 0) {
    const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fds[1], 1);
    dup2(err, 2);
    close(fds[0]);
    close(fds[1]);
    const std::string path = program();
    execl(path.c_str(), path.c_str(), "compute", "0", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string first;
  for (char c; first.find('\n') == std::string::npos && read(fds[0], &c, 1) == 1;) first += c;
  close(fds[0]);  // as head does after its line
  const int status = wait_within_limit(pid);
  const std::string err = read_file(err_file);
  unlink(err_file.c_str());
  EXPECT_EQ(first, "円周率を16384桁まで計算します。11回のル－プとなります。\n");
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  // The lost lines may be reported as a warning; the run itself must have finished.
  EXPECT_LE(WEXITSTATUS(status), 1) << err;
  const std::string digits = read_file("pi.dat");
  EXPECT_EQ(digits.size(), 18'043u);
  EXPECT_EQ(digits.substr(0, 15), "3.\n\n1415926535 ");
  EXPECT_NE(read_file("kiroku.dat").substr(0, 3), "-1\n");
  EXPECT_NE(read_file("pi.log").find("16384"), std::string::npos);
}

// verify tells the correct file of a size (LF or CR LF newlines) from every other file, and
// changes none of them.
TEST(Cli, VerifyTellsPiFromEveryOtherFile) {
  TempDir dir;
  ASSERT_EQ(run({"compute", "0"}).status, 0);
  const std::string pi = read_file("pi.dat");
  std::string crlf, changed = pi, truncated = pi.substr(0, pi.size() - 2);
  const std::string no_newline = pi.substr(0, pi.size() - 1);
  for (char c : pi) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_TRUE(pi[9000] >= '0' && pi[9000] <= '9');  // a digit in the middle of a line
  changed[9000] = changed[9000] == '7' ? '8' : '7';  // decimal place 8,172
  changed[17000] = changed[17000] == '7' ? '8' : '7';
  write_file("crlf.dat", crlf);
  write_file("no-newline.dat", no_newline);
  write_file("crlf-no-newline.dat", crlf.substr(0, crlf.size() - 2));
  write_file("crlf-no-lf.dat", crlf.substr(0, crlf.size() - 1));  // ends in its last CR
  write_file("changed.dat", changed);
  write_file("truncated.dat", truncated);
  ASSERT_EQ(mkdir("folder", 0755), 0);
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  struct Row {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } rows[] = {
      {{"verify"}, 0, "pi.dat: 16,384 digits of π, all correct\n", ""},
      {{"verify", "crlf.dat"}, 0, "crlf.dat: 16,384 digits of π, all correct\n", ""},
      {{"verify", "changed.dat"}, 1,
       "changed.dat: does not match the known digits of π: 2 wrong, the first at decimal place "
       "8,172 (line 92, column 79)\n",
       ""},
      {{"verify", "no-newline.dat"}, 0,
       "no-newline.dat: 16,384 digits of π, all correct (only the final newline is missing)\n", ""},
      {{"verify", "crlf-no-newline.dat"}, 0,
       "crlf-no-newline.dat: 16,384 digits of π, all correct (only the final newline is "
       "missing)\n",
       ""},
      {{"verify", "crlf-no-lf.dat"}, 0,
       "crlf-no-lf.dat: 16,384 digits of π, all correct (only the final newline is missing)\n",
       ""},
      {{"verify", "truncated.dat"}, 1, "",
       "truncated.dat: not a pi.dat of any size (18,041 bytes; a pi.dat of 16,384 ... "
       "268,435,456 digits has 18,043 ... 295,547,441 bytes)\n"},
      {{"verify", "kiroku.dat"}, 1, "", "kiroku.dat: not a pi.dat of any size"},
      {{"verify", "folder"}, 1, "", "folder: is a directory, not a pi.dat\n"},
      {{"verify", "fifo"}, 1, "", "fifo: not a regular file\n"},
      {{"verify", "missing.dat"}, 1, "",
       "missing.dat: cannot be read: No such file or directory\n"},
  };
  for (const Row& r : rows) {
    const Ended e = run_english(r.args);
    EXPECT_EQ(e.status, r.status) << r.args.back();
    EXPECT_EQ(e.out, r.out) << r.args.back();
    EXPECT_EQ(e.err.substr(0, std::string(r.err).size()), r.err) << e.err;
  }
  EXPECT_EQ(read_file("pi.dat"), pi);
  EXPECT_EQ(read_file("changed.dat"), changed);
  EXPECT_EQ(read_file("truncated.dat"), truncated);
  EXPECT_FALSE(file_exists("missing.dat"));
  EXPECT_EQ(read_file("no-newline.dat"), no_newline);

  // The same findings in the document.
  const Ended json = run({"--json", "verify", "changed.dat"});
  const nlohmann::json d = nlohmann::json::parse(json.out, nullptr, false);
  EXPECT_EQ(d["wrong_digits"], 2);
  EXPECT_EQ(d["first_wrong_digit"],
            nlohmann::json({{"place", 8172}, {"line", 92}, {"column", 79}}));
  EXPECT_EQ(d["missing_final_newline"], false);
  const Ended no_newline_json = run({"--json", "verify", "no-newline.dat"});
  const nlohmann::json n = nlohmann::json::parse(no_newline_json.out, nullptr, false);
  EXPECT_EQ(n["correct"], true);
  EXPECT_EQ(n["missing_final_newline"], true);
  EXPECT_EQ(n["sha256"], "9310e902da53526e87d176d6771cd1bb30acc08db0b16c15f40cd6fa3736365a");
}

// Every digit right, the blanks and newlines not pi.dat's: the first place the layout departs
// is named, with what belongs there, and the file is no pi.dat (exit 1).
TEST(Cli, VerifyTellsALayoutFaultFromWrongDigits) {
  TempDir dir;
  ASSERT_EQ(run({"compute", "0"}).status, 0);
  const std::string pi = read_file("pi.dat");
  const size_t blank = pi.find(' ', 1000), empty_line = pi.find("\n\n", 1000);
  ASSERT_EQ(pi.substr(blank - 10, 21).find('\n'), std::string::npos);
  struct Row {
    const char* what;
    std::string text;
    const char* said;  // after "the digits are right but the layout differs at "
    const char* expected;
  } rows[] = {
      {"a blank removed", pi.substr(0, blank) + pi.substr(blank + 1), "line 12, column 11 (expected a blank)", " "},
      {"a blank made a newline", pi.substr(0, blank) + "\n" + pi.substr(blank + 1),
       "line 12, column 11 (expected a blank)", " "},
      {"an empty line made a blank", pi.substr(0, empty_line + 1) + " " + pi.substr(empty_line + 2),
       "line 13, column 1 (expected a newline)", "\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    write_file("layout.dat", r.text);
    const Ended e = run_english({"verify", "layout.dat"});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.out, std::string("layout.dat: the digits are right but the layout differs at ") +
                         r.said + "\n");
    const nlohmann::json d = nlohmann::json::parse(run({"--json", "verify", "layout.dat"}).out);
    EXPECT_EQ(d["correct"], false);
    EXPECT_EQ(d["wrong_digits"], 0);
    EXPECT_EQ(d["missing_final_newline"], false);
    EXPECT_EQ(d["layout_differs"]["expected"], r.expected);
  }
}

// verify looks at a name before it opens it: a FIFO whose writer waits in its own open is
// never opened, so the writer stays waiting and its data reach the reader that comes later.
TEST(Cli, VerifyNeverOpensAFifo) {
  TempDir dir;
  ASSERT_EQ(mkfifo("fifo", 0644), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    const int fd = open("fifo", O_WRONLY);  // waits for a reader
    _exit(fd >= 0 && write(fd, "data", 4) == 4 ? 0 : 1);
  }
  const Ended e = run_english({"verify", "fifo"});
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.err, "fifo: not a regular file\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int status = 0;
  const pid_t ended = waitpid(writer, &status, WNOHANG);
  EXPECT_EQ(ended, 0) << "the writer was released";
  if (ended == 0) {  // still waiting: this reader gets its data
    const int fd = open("fifo", O_RDONLY);
    char data[8] = {};
    EXPECT_EQ(read(fd, data, sizeof data), 4);
    EXPECT_STREQ(data, "data");
    close(fd);
  } else {
    kill(writer, SIGKILL);
  }
  waitpid(writer, &status, 0);
}

// With --json, stdout is one document that parses back, for each command and for a warning;
// the memo goes to stderr.
TEST(Cli, JsonDocumentsParseBack) {
  using nlohmann::json;
  TempDir dir;
  const auto document = [](const Ended& e) {
    EXPECT_TRUE(json::accept(e.out)) << e.out;
    return json::parse(e.out, nullptr, false);
  };

  const Ended first = run({"--json", "compute", "0"});
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.err.find("全桁が既知の円周率と一致しました。"), std::string::npos) << first.err;
  const json c = document(first);
  EXPECT_EQ(c["program"], "kelvoru-cli");
  EXPECT_EQ(c["command"], "compute");
  EXPECT_TRUE(c["version"].is_string());
  EXPECT_EQ(c["digits"], 16384);
  EXPECT_EQ(c["size_index"], 0);
  EXPECT_EQ(c["passes"], 11);
  EXPECT_GE(c["threads"].get<int>(), 1);
  EXPECT_GT(c["seconds"].get<double>(), 0.0);
  EXPECT_EQ(c["stored_seconds"], static_cast<int>(c["seconds"].get<double>()));
  EXPECT_EQ(c["new_record"], true);
  EXPECT_TRUE(c["previous_best_seconds"].is_null());
  EXPECT_EQ(c["verified"], true);
  EXPECT_EQ(c["sha256"], "9310e902da53526e87d176d6771cd1bb30acc08db0b16c15f40cd6fa3736365a");
  EXPECT_GT(c["largest_rounding_distance"].get<double>(), 0.0);
  EXPECT_LT(c["largest_rounding_distance"].get<double>(), 0.01);
  EXPECT_GT(c["peak_memory_bytes"].get<long>(), 1 << 20);
  // What else the processors did (known on Linux), and the machine as history gives it.
  EXPECT_GT(c["cpu_seconds"].get<double>(), 0.0);
  const double others = c["others_share"].get<double>();
  EXPECT_TRUE(others >= 0 && others <= 1) << others;
  EXPECT_EQ(c["disturbed"].get<bool>(), others > 0.10 || c["steal_share"].get<double>() > 0.05);
  EXPECT_GE(c["machine"]["usable_processors"].get<int>(), 1);
  EXPECT_EQ(c["machine"]["threads"], c["threads"]);
  EXPECT_TRUE(c["processor"].is_string() || c["processor"].is_null());
  EXPECT_TRUE(std::regex_match(c["started"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")))
      << c["started"];
  EXPECT_FALSE(c.contains("error"));

  const json again = document(run({"compute", "--json", "0"}));
  EXPECT_EQ(again["previous_best_seconds"], c["stored_seconds"]);

  const Ended records = run({"records", "--json"});
  EXPECT_EQ(records.status, 0);
  EXPECT_EQ(records.err, "");  // the table is the document's alone
  const json r = document(records);
  ASSERT_EQ(r["records"].size(), 15u);
  EXPECT_EQ(r["records"][0]["digits"], 16384);
  EXPECT_LE(r["records"][0]["best_seconds"], c["stored_seconds"]);
  EXPECT_EQ(r["records"][14]["digits"], 268435456);
  EXPECT_TRUE(r["records"][14]["best_seconds"].is_null());

  const Ended verified = run({"--json", "verify"});
  EXPECT_EQ(verified.status, 0);
  const json v = document(verified);
  EXPECT_EQ(v["file"], "pi.dat");
  EXPECT_EQ(v["digits"], 16384);
  EXPECT_EQ(v["correct"], true);
  EXPECT_EQ(v["sha256"], c["sha256"]);
  EXPECT_EQ(verified.err, "pi.dat: 円周率 16,384 桁、すべて正しい値です\n");

  const Ended missing = run({"--json", "verify", "missing.dat"});
  EXPECT_EQ(missing.status, 1);
  const json m = document(missing);
  EXPECT_EQ(m["correct"], false);
  EXPECT_EQ(m["error"].get<std::string>().rfind("読み込めません: ", 0), 0u) << m["error"];

  // A file name that is not UTF-8 (as a Linux name may be): still one document, the bytes that
  // are not UTF-8 shown as U+FFFD.
  const std::string latin1 = "r\xe9sultat-\xff.dat";
  write_file(latin1, "3.\n");
  const Ended bad_name = run({"--json", "verify", latin1});
  EXPECT_EQ(bad_name.status, 1) << bad_name.err;
  const json b = document(bad_name);
  EXPECT_EQ(b["file"], "r\uFFFDsultat-\uFFFD.dat");
  EXPECT_EQ(b["correct"], false);
  EXPECT_TRUE(b["error"].is_string());
  EXPECT_EQ(bad_name.err.find("terminate"), std::string::npos) << bad_name.err;

  // A warning: another run holds the directory.
  const int fd = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const Ended refused = run({"--json", "compute", "0"});
  close(fd);
  EXPECT_EQ(refused.status, 1);
  const json w = document(refused);
  EXPECT_EQ(w["error"], "このフォルダでは別の計算が実行中です。");
  EXPECT_EQ(w["verified"], false);
  EXPECT_TRUE(w["sha256"].is_null());
  EXPECT_EQ(refused.err, "円周率: このフォルダでは別の計算が実行中です。\n");
}

namespace {

bool has_japanese(const std::string& bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return true;
  return false;
}

// The text with every ASCII digit made '#': what stays the same from run to run.
std::string without_digits(std::string text) {
  for (char& c : text)
    if (c >= '0' && c <= '9') c = '#';
  return text;
}

const char* const kiroku = "1\n-1\n-1\n-1\n-1\n-1\n3725\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n";

}  // namespace

// Under a Japanese locale the memo lines and messages are the system's, byte for byte as
// under C; the terminal program's own texts (help, usage errors) are Japanese.
TEST(CliLanguages, JapaneseKeepsTheSystemsTextsAndTranslatesTheRest) {
  TempDir dir;
  write_file("kiroku.dat", kiroku);
  for (const char* command : {"explain", "records"}) {
    const Ended c = run_in("C", {command});
    const Ended ja = run_in("ja_JP.UTF-8", {command});
    EXPECT_EQ(ja.status, 0);
    // Below its list, records names the machine in the terminal program's own words.
    const size_t own = c.out.find("\nThis machine: ");
    EXPECT_EQ(ja.out.substr(0, own), c.out.substr(0, own)) << command;
    if (own != std::string::npos) {
      EXPECT_EQ(ja.out.find("\nこのマシン: ", own), own) << ja.out;
    }
  }
  const Ended c_run = run_in("C", {"compute", "0"});
  const Ended ja_run = run_in("ja_JP.UTF-8", {"compute", "0"});
  EXPECT_EQ(without_digits(without_load_lines(ja_run.out)),
            without_digits(without_load_lines(c_run.out)));

  const Ended help = run_in("ja_JP.UTF-8", {"--help"});
  EXPECT_EQ(help.out.rfind("用法: kelvoru-cli [--dir DIR]", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("警告は \"円周率: <文>\""), std::string::npos) << help.out;
  const Ended usage = run_in("ja_JP.UTF-8", {"compute", "0", "1"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err,
            "kelvoru-cli: 'compute' の後に余分な引数 '1' があります\n"
            "使い方は 'kelvoru-cli --help' で表示します。\n");

  const int fd = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  const Ended busy = run_in("ja_JP.UTF-8", {"compute", "0"});
  close(fd);
  EXPECT_EQ(busy.err, "円周率: このフォルダでは別の計算が実行中です。\n");
}

// Under the C and POSIX locales every text of a run is the Japanese of a Japanese locale: the
// help, usage errors, warnings, verdicts, the progress and the machine line alike.
TEST(CliLanguages, CAndPosixGiveJapaneseThroughout) {
  TempDir dir;
  write_file("kiroku.dat", kiroku);
  const std::vector<std::vector<std::string>> commands = {
      {"--help"}, {"compute", "99"}, {"--bogus"}, {"--json", "explain"},
      {"--dir", "nowhere", "records"}, {"records"}, {"compute", "0"}, {"verify", "kiroku.dat"}};
  for (const auto& args : commands) {
    const Ended ja = run_in("ja_JP.UTF-8", args);
    EXPECT_TRUE(has_japanese(ja.out + ja.err)) << args[0];
    for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
      const Ended e = run_in(locale, args);
      EXPECT_EQ(e.status, ja.status) << locale << " " << args[0];
      EXPECT_EQ(without_digits(without_load_lines(e.out)), without_digits(without_load_lines(ja.out)))
          << locale << " " << args[0];
      EXPECT_EQ(without_digits(e.err), without_digits(ja.err)) << locale << " " << args[0];
    }
  }
}

// Under any other locale (named English or not, installed or not) nothing Japanese is shown,
// and the columns line up.
TEST(CliLanguages, EnglishLeavesNothingJapanese) {
  for (const char* locale : {"en_US.UTF-8", "fr_FR.UTF-8"}) {
    TempDir dir;
    write_file("kiroku.dat", kiroku);
    const std::vector<std::string> explained = lines_of(run_in(locale, {"explain"}).out);
    ASSERT_EQ(explained.size(), 30u);
    for (int line = 13; line <= 27; ++line) {
      const std::string& text = explained[line - 1];
      EXPECT_EQ(text.size(), 34u) << text;  // two right-aligned fields of 17 columns
      EXPECT_NE(text[16], ' ') << text;
      EXPECT_EQ(text.substr(32), " s") << text;
    }
    const std::vector<std::string> records = lines_of(run_in(locale, {"records"}).out);
    ASSERT_EQ(records.size(), 17u);
    EXPECT_EQ(records[16].rfind("This machine: ", 0), 0u) << records[16];
    EXPECT_EQ(records[0], "     16,384 digits   0 h 00 min 01 s");
    EXPECT_EQ(records[6], "  1,048,576 digits   1 h 02 min 05 s");
    EXPECT_EQ(records[14], "268,435,456 digits  -- not computed yet");

    const std::vector<std::vector<std::string>> commands = {
        {"--help"}, {"explain"}, {"records"}, {"compute", "0"}, {"compute", "99"},
        {"--bogus"}, {"--dir", "nowhere", "records"}};
    for (const auto& args : commands) {
      const Ended e = run_in(locale, args);
      EXPECT_FALSE(has_japanese(e.out + e.err)) << locale << " " << args[0] << "\n" << e.out << e.err;
    }
    const std::vector<std::string> run_lines = lines_of(run_in(locale, {"compute", "0"}).out);
    ASSERT_EQ(run_lines.size(), 18u);
    EXPECT_EQ(run_lines[0], "Computing pi to 16,384 digits in 11 passes.");
    for (size_t i = 3; i < 17; ++i) {
      EXPECT_EQ(without_digits(run_lines[i].substr(0, 20)), "   # h ## min ## s  ") << run_lines[i];
    }
    EXPECT_EQ(run_lines[17], "kelvoru: The computation is finished.");
  }
}

// pi.dat, pi.log and kiroku.dat are the same whatever the language: the log line stays the
// system's Japanese in CP932.
TEST(CliLanguages, FilesAreTheSameInEveryLanguage) {
  std::string files[3];
  int i = 0;
  for (const char* locale : {"C", "ja_JP.UTF-8", "en_US.UTF-8"}) {
    TempDir dir;
    EXPECT_EQ(run_in(locale, {"compute", "0"}).status, 0) << locale;
    files[i++] = read_file("pi.dat") + without_digits(read_file("pi.log")) +
                 without_digits(read_file("kiroku.dat"));
  }
  EXPECT_TRUE(files[0] == files[1]);
  EXPECT_TRUE(files[0] == files[2]);
  EXPECT_NE(files[0].find("\x8c\x85\x82\xf0   #\x8e\x9e\x8a\xd4 ##\x95\xaa ##\x95"), std::string::npos);
}
