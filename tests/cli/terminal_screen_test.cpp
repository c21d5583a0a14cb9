// kelvoru-cli on a pseudo-terminal of 30, 40 and 80 columns, in Japanese and in English: what
// the terminal shows once a run is over. The output is played on a small model of a terminal
// that knows printing (with wide characters and wrapping), CR, LF and the one control the status
// line may use, clear to the end of the line; any other control sequence fails the test, so no
// redraw can move up and erase a line above. What is left must be the run's lines alone, with
// the status line's last line, giving the run's time, at the end.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <regex>
#include <string>
#include <vector>

#include "support/run_load.h"
#include "support/temp_dir.h"

namespace {

std::string program() {
  const char* dir = std::getenv("KELVORU_BUILD_DIR");
  return dir != nullptr ? std::string(dir) + "/kelvoru-cli" : KELVORU_CLI;
}

// Runs kelvoru-cli with args on a new pseudo-terminal of columns columns (stdout and stderr
// both), under locale; returns all it wrote and its exit status.
std::string run_on_terminal(int columns, const char* locale, const std::vector<std::string>& args,
                            int& status) {
  winsize size{};
  size.ws_row = 200;
  size.ws_col = static_cast<unsigned short>(columns);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    setenv("LC_ALL", locale, 1);
    std::vector<char*> argv;
    const std::string name = program();
    argv.push_back(const_cast<char*>(name.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(name.c_str(), argv.data());
    _exit(127);
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO: the child closed its side
    }
  }
  close(master);
  waitpid(pid, &status, 0);
  return bytes;
}

// A terminal of columns columns and endless height: the text on it, one logical line per line
// the program ended with a newline (rows joined where the terminal wrapped them).
struct Screen {
  explicit Screen(int columns) : columns(columns) {}
  int columns;
  std::vector<std::wstring> rows{L""};
  std::vector<bool> continued{false};  // the row goes on from the one above (wrapped)
  size_t row = 0;
  int column = 0;
  std::string fault;  // the first control sequence that is not allowed

  void put(wchar_t c) {
    const int width = std::max(0, ::wcwidth(c));
    if (column + width > columns) {
      new_row(true);
    }
    std::wstring& r = rows[row];
    while (static_cast<int>(r.size()) < column) r += L' ';
    // Cells as characters: a wide character holds its second column with a marker.
    std::wstring cells(1, c);
    if (width == 2) cells += L'\0';
    r.replace(static_cast<size_t>(column), std::min(cells.size(), r.size() - column), cells);
    column += width;
  }
  void new_row(bool wrapped) {
    ++row;
    if (row == rows.size()) {
      rows.emplace_back();
      continued.push_back(wrapped);
    }
    column = 0;
  }
  void play(const std::string& bytes) {
    std::mbstate_t state{};
    for (size_t at = 0; at < bytes.size();) {
      const char b = bytes[at];
      if (b == '\r') {
        column = 0;
        ++at;
      } else if (b == '\n') {
        new_row(false);
        ++at;
      } else if (b == '\033') {
        size_t end = at + 1;
        if (end < bytes.size() && bytes[end] == '[') {
          ++end;
          while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
        }
        const std::string sequence = bytes.substr(at, end + 1 - at);
        if (sequence == "\033[K") {
          if (static_cast<size_t>(column) < rows[row].size()) rows[row].resize(column);
        } else if (fault.empty()) {
          fault = sequence.substr(1);
        }
        at = end + 1;
      } else {
        wchar_t c = 0;
        const size_t n = std::mbrtowc(&c, bytes.data() + at, bytes.size() - at, &state);
        if (n == 0 || n > bytes.size() - at) {
          c = L'?';
          state = std::mbstate_t{};
          put(c);
          ++at;
        } else {
          put(c);
          at += n;
        }
      }
    }
  }
  // The logical lines, as UTF-8, without trailing blanks; the empty row after the last
  // newline is dropped.
  std::vector<std::string> lines() const {
    std::vector<std::wstring> joined;
    for (size_t i = 0; i < rows.size(); ++i) {
      std::wstring r;
      for (wchar_t c : rows[i])
        if (c != L'\0') r += c;
      if (continued[i] && !joined.empty()) {
        joined.back() += r;
      } else {
        joined.push_back(r);
      }
    }
    while (!joined.empty() && joined.back().empty()) joined.pop_back();
    std::vector<std::string> out;
    for (std::wstring& w : joined) {
      while (!w.empty() && w.back() == L' ') w.pop_back();
      std::string s;
      std::mbstate_t state{};
      for (wchar_t c : w) {
        char buffer[MB_LEN_MAX];
        const size_t n = std::wcrtomb(buffer, c, &state);
        if (n != static_cast<size_t>(-1)) s.append(buffer, n);
      }
      out.push_back(s);
    }
    return out;
  }
};

}  // namespace

TEST(TerminalScreen, RunLeavesOnlyItsLinesAndTheTimeAtAnyWidth) {
  ASSERT_NE(setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  const struct {
    const char* locale;
    const char* last;  // the status line's last line
  } languages[] = {
      {"ja_JP.UTF-8", "^kelvoru: 100%(、経過 \\d+\\.\\d\\d秒(、ループ 16/16(、524,288 桁)?)?)?$"},
      {"en_US.UTF-8",
       "^kelvoru: 100%(, elapsed \\d+\\.\\d\\d s(, pass 16 of 16(, 524,288 digits)?)?)?$"},
  };
  for (const auto& language : languages) {
    for (int columns : {30, 40, 80}) {
      SCOPED_TRACE(std::string(language.locale) + " at " + std::to_string(columns) + " columns");
      TempDir dir;
      int status = -1;
      const std::string bytes =
          run_on_terminal(columns, language.locale, {"--threads", "1", "compute", "5"}, status);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << bytes;
      Screen screen(columns);
      screen.play(bytes);
      EXPECT_EQ(screen.fault, "") << "a control that may erase or move: " << bytes;
      std::vector<std::string> lines = screen.lines();
      std::erase_if(lines, is_load_line);  // there on a busy machine only
      // Three start lines, the initial values, 16 passes, the result and its check, the
      // closing message, and the status line's last line; no other status line.
      ASSERT_EQ(lines.size(), 24u) << bytes;
      for (size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_FALSE(std::regex_search(lines[i], std::regex("^kelvoru: \\d+%"))) << lines[i];
      EXPECT_TRUE(std::regex_search(lines.back(), std::regex(language.last))) << lines.back();
    }
  }
}
