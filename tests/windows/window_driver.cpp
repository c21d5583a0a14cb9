// window_driver: drives kelvoru.exe as a user does, through the window messages a click or a
// choice sends, and checks what the window shows. Run in a fresh folder under Wine:
//   window_driver KELVORU_EXE [--pictures]
// It starts the program three times: a first session of the empty window, 計算 without a size,
// 説明, a run stopped with 中止 (its progress, elapsed and remaining time seen first), a run of
// size 0 to its closing box, 記録 and 終了 (exit status 1); a second in which the window is
// closed during a run (the question, はい, exit status 0, no file of the run left); one whose
// session ends during a run (the run stopped before the window answers); two at once
// in one folder, the second's 計算 refused while the first computes; a last one closed at once
// (0). Each check prints a line, "ok: …" or "FAILED: …"; the exit status is 0
// when none failed. With --pictures it prints "picture NAME" at the empty window, the
// explanation, during a run and at a run's closing box, and waits for a line on its input, so
// that a script can take a screenshot meanwhile. Every program it starts is ended when it
// returns, whatever the outcome.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/window_texts.h"
#include "text/texts.h"
#include "winapp/control_ids.h"

namespace {

int failures = 0;
bool pictures = false;

std::wstring wide(const char* text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring out(n > 0 ? n - 1 : 0, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), n);
  return out;
}

std::string narrow(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(n > 0 ? n - 1 : 0, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
  return out;
}

void check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  std::fflush(stdout);
  if (!ok) ++failures;
}

// Waits until done() holds, looking every 50 ms, for at most seconds; whether it held.
bool wait_until(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

void picture(const char* name) {
  if (!pictures) return;
  std::printf("picture %s\n", name);
  std::fflush(stdout);
  std::string answer;
  std::getline(std::cin, answer);
}

std::wstring text_of(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
    return L"";
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &copied);
  text.resize(copied);
  return text;
}

std::vector<std::wstring> lines_of(const std::wstring& text) {
  std::vector<std::wstring> lines;
  if (text.empty()) return lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(L"\r\n", start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::wstring::npos) return lines;
    start = end + 2;
  }
}

bool contains(const std::wstring& text, const char* part) {
  return text.find(wide(part)) != std::wstring::npos;
}

// The program under test, ended when this goes, whatever the outcome.
class Program {
 public:
  explicit Program(const std::wstring& exe) {
    std::wstring command = L"\"" + exe + L"\"";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &start, &process_))
      return;
    // Shown, the form has made its controls.
    wait_until([this] { return (form_ = find(form_class_name)) != nullptr; }, 120);
  }
  ~Program() {
    if (process_.hProcess == nullptr) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
      WaitForSingleObject(process_.hProcess, 10000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  HWND form() const { return form_; }
  HWND control(int id) const { return GetDlgItem(form_, id); }
  std::wstring text(int id) const { return text_of(control(id)); }
  std::vector<std::wstring> memo() const { return lines_of(text(id_memo)); }
  bool enabled(int id) const { return IsWindowEnabled(control(id)) != FALSE; }
  int progress() const { return static_cast<int>(SendMessageW(control(id_progress_bar), PBM_GETPOS, 0, 0)); }

  // A click as the mouse makes it: nothing happens on a disabled button.
  void click(int id) const { PostMessageW(control(id), BM_CLICK, 0, 0); }
  void choose(int k) const { SendMessageW(control(id_size_list), CB_SETCURSEL, k, 0); }
  // No command under way: the list and 計算 usable, 計算 so named.
  bool idle() const {
    return enabled(id_size_list) && enabled(id_compute) && text(id_compute) == wide(text::compute_button);
  }

  // A shown window of window_class of this process (a message box: "#32770"), or null.
  HWND find(const wchar_t* window_class) const {
    struct Search {
      DWORD process;
      const wchar_t* window_class;
      HWND found;
    } search{process_.dwProcessId, window_class, nullptr};
    EnumWindows(
        [](HWND window, LPARAM l) -> BOOL {
          auto* s = reinterpret_cast<Search*>(l);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          wchar_t name[64] = {};
          GetClassNameW(window, name, 64);
          if (owner == s->process && std::wstring(name) == s->window_class &&
              IsWindowVisible(window)) {
            s->found = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  HWND box(double seconds) const {
    HWND found = nullptr;
    wait_until([&] { return (found = find(L"#32770")) != nullptr; }, seconds);
    return found;
  }
  // Presses the box's button, waits for the box to go.
  void press(HWND box, int button) const {
    PostMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
    wait_until([&] { return !IsWindow(box); }, 10);
  }

  // The exit status once the program has ended within seconds; -1 if it runs on.
  int exit_status(double seconds) const {
    if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(seconds * 1000)) != WAIT_OBJECT_0)
      return -1;
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return static_cast<int>(status);
  }

 private:
  PROCESS_INFORMATION process_{};
  HWND form_ = nullptr;
};

bool file_exists(const wchar_t* name) { return GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES; }

// Files a run leaves only while it runs: the scratch files, the decimal text, the temporaries.
std::string run_leftovers() {
  std::string found;
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW(L"*", &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    const std::wstring name = entry.cFileName;
    if (name == L"." || name == L".." || name == L"pi.dat" || name == L"pi.log" ||
        name == L"kiroku.dat" || name == L"runs.db")
      continue;
    found += narrow(name) + " ";
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

// Chooses size k and starts its run; whether the run is seen under way (its bar moving) within
// two minutes. What the window shows is printed when it is not.
bool start_run(const Program& program, int k) {
  program.choose(k);
  program.click(id_compute);
  if (wait_until([&] { return program.progress() > 0; }, 120)) return true;
  const std::vector<std::wstring> memo = program.memo();
  std::printf("  the run is not under way: 計算 reads %s, status \"%s\", memo's last line \"%s\"\n",
              narrow(program.text(id_compute)).c_str(), narrow(program.text(id_times)).c_str(),
              memo.empty() ? "" : narrow(memo.back()).c_str());
  return false;
}

// The first session: every command, a stopped run and a finished one, then 終了.
void first_session(const std::wstring& exe) {
  Program program(exe);
  check(program.form() != nullptr, "the window opens");
  if (program.form() == nullptr) return;
  check(text_of(program.form()) == L"kelvoru", "its title is kelvoru");
  check(program.memo().empty(), "the memo is empty at start");
  const HWND list = program.control(id_size_list);
  bool items_match = SendMessageW(list, CB_GETCOUNT, 0, 0) == 15;
  for (int k = 0; items_match && k < 15; ++k) {
    wchar_t item[64] = {};
    SendMessageW(list, CB_GETLBTEXT, k, reinterpret_cast<LPARAM>(item));
    items_match = item == wide(text::size_items[k]);
  }
  check(items_match, "the list holds the fifteen sizes");
  check(SendMessageW(list, CB_GETCURSEL, 0, 0) == CB_ERR, "no size is chosen at start");
  check(program.text(id_compute) == wide(text::compute_button) &&
            program.text(id_records) == wide(text::records_button) &&
            program.text(id_explain) == wide(text::explain_button) &&
            program.text(id_exit) == wide(text::exit_button),
        "the buttons read 計算, 記録, 説明, 終了");
  picture("before");

  program.click(id_compute);
  HWND box = program.box(30);
  check(box != nullptr && text_of(box) == wide(text::program_title) &&
            contains(text_of(GetDlgItem(box, 0xFFFF)), text::no_size),
        "計算 without a size: the box 桁数を設定してください。");
  if (box != nullptr) program.press(box, IDOK);
  wait_until([&] { return program.idle(); }, 30);

  program.click(id_explain);
  check(wait_until([&] {
          const std::vector<std::wstring> memo = program.memo();
          return program.idle() && memo.size() == 30 && memo[0] == L"１．プログラムについて";
        }, 30),
        "説明 shows the explanation's 30 lines");
  check(SendMessageW(program.control(id_memo), EM_GETFIRSTVISIBLELINE, 0, 0) == 0,
        "the memo holds the 30 lines without scrolling");
  picture("explanation");

  // A run long enough to be seen, stopped.
  program.choose(9);
  program.click(id_compute);
  check(wait_until([&] { return program.text(id_compute) == wide(text::stop_button); }, 30),
        "during a run 計算 reads 中止");
  check(!program.enabled(id_records) && !program.enabled(id_explain) && !program.enabled(id_exit) &&
            !program.enabled(id_size_list),
        "during a run the list and the other buttons are disabled");
  check(wait_until([&] { return program.progress() > 0 && contains(program.text(id_times), "残り約"); }, 120),
        "the progress bar moves, the elapsed and remaining time show");
  check(contains(text_of(program.form()), "%"), "the title shows the share done");
  picture("during");
  program.click(id_compute);
  check(wait_until([&] { return program.idle(); }, 60), "中止 ends the run within a minute");
  check(contains(program.text(id_times), text::status_stopped), "the status says the run was stopped");
  const std::string left = run_leftovers();
  check(!file_exists(L"pi.dat") && left.empty(), "the stopped run leaves no file (" + left + ")");

  // A short run to its closing box.
  program.choose(0);
  program.click(id_compute);
  box = program.box(120);
  check(box != nullptr && contains(text_of(GetDlgItem(box, 0xFFFF)), text::finished),
        "a run of size 0 ends with the box 計算が終了しました。");
  picture("after");
  if (box != nullptr) program.press(box, IDOK);
  check(wait_until([&] { return program.idle(); }, 30) && program.progress() == 100 &&
            contains(program.text(id_times), text::status_finished),
        "the status shows the run finished, the bar full");
  check(file_exists(L"pi.dat") && file_exists(L"pi.log") && file_exists(L"kiroku.dat"),
        "pi.dat, pi.log and kiroku.dat are written");

  // The memo still holds the run's lines when the click arrives: the records are told by their
  // content.
  program.click(id_records);
  const auto records_shown = [&] {
    const std::vector<std::wstring> memo = program.memo();
    return program.idle() && memo.size() >= 15 && contains(memo[0], "時間") &&
           contains(memo[1], "まだ未計算です。");
  };
  check(wait_until(records_shown, 30), "記録 lists the fifteen sizes: size 0 with its time, size 1 none");

  program.click(id_exit);
  const int status = program.exit_status(30);
  check(status == 1, "終了 ends the program with exit status 1 (" + std::to_string(status) + ")");
}

// The window closed during a run: the question, はい, the run stopped and the program ended.
void closed_during_a_run(const std::wstring& exe) {
  Program program(exe);
  if (program.form() == nullptr) return check(false, "the window opens again");
  check(start_run(program, 9), "a run of size 9 is under way");
  PostMessageW(program.form(), WM_CLOSE, 0, 0);
  const HWND box = program.box(30);
  // The buttons are named as the box is activated, which may come a moment after it shows.
  const auto asked = [&] {
    return contains(text_of(GetDlgItem(box, 0xFFFF)), text::close_question) &&
           text_of(GetDlgItem(box, IDYES)) == wide(text::yes) &&
           text_of(GetDlgItem(box, IDNO)) == wide(text::no);
  };
  check(box != nullptr && wait_until(asked, 10),
        "closing during a run asks 計算を中止して終了しますか？ with はい and いいえ");
  if (box != nullptr) program.press(box, IDYES);
  check(program.exit_status(60) == 0, "はい stops the run and closes the window: exit status 0");
  const std::string left = run_leftovers();
  check(left.empty(), "the closed run leaves no file (" + left + ")");
}

// The user's session ends during a run: the window stops the run before it answers, as the
// system ends the program right after.
void session_ended_during_a_run(const std::wstring& exe) {
  Program program(exe);
  if (program.form() == nullptr) return check(false, "the window opens for the session's end");
  check(start_run(program, 9), "a run of size 9 is under way");
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(program.form(), WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &answer);
  const bool answered = SendMessageTimeoutW(program.form(), WM_ENDSESSION, TRUE, 0, SMTO_NORMAL,
                                            60000, &answer) != 0;
  const std::string left = run_leftovers();
  check(answered && left.empty(),
        "the session's end stops the run before the window answers, no file left (" + left + ")");
  const int status = program.exit_status(30);
  check(status == 0, "… and the window closes with exit status 0 (" + std::to_string(status) + ")");
}

// Two windows in one folder: while the first computes, the second's 計算 is refused with a box
// and a line in its status strip, and nothing of the first run is disturbed.
void refused_while_another_run_holds_the_folder(const std::wstring& exe) {
  Program first(exe);
  Program second(exe);
  if (first.form() == nullptr || second.form() == nullptr)
    return check(false, "two windows open in one folder");
  check(start_run(first, 9), "a run of size 9 is under way in the first window");
  second.choose(0);
  second.click(id_compute);
  const HWND box = second.box(30);
  check(box != nullptr && contains(text_of(GetDlgItem(box, 0xFFFF)), text::dir_busy) &&
            contains(second.text(id_times), text::status_folder_busy),
        "計算 in a folder another run holds: the box このフォルダでは別の計算が実行中です。 and the "
        "status line");
  if (box != nullptr) second.press(box, IDOK);
  check(wait_until([&] { return second.idle(); }, 10) &&
            first.text(id_compute) == wide(text::stop_button),
        "the refused window stays usable, the first run goes on");
  first.click(id_compute);
  const bool ended = wait_until([&] { return first.idle(); }, 60);
  const std::string left = run_leftovers();
  check(ended && left.empty(), "the first run, stopped, leaves no file (" + left + ")");
  PostMessageW(first.form(), WM_CLOSE, 0, 0);
  PostMessageW(second.form(), WM_CLOSE, 0, 0);
  check(first.exit_status(30) == 0 && second.exit_status(30) == 0, "both windows close");
}

void closed_at_once(const std::wstring& exe) {
  Program program(exe);
  if (program.form() == nullptr) return check(false, "the window opens a third time");
  PostMessageW(program.form(), WM_CLOSE, 0, 0);
  check(program.exit_status(30) == 0, "closing the window ends the program with exit status 0");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_driver KELVORU_EXE [--pictures]\n");
    return 2;
  }
  pictures = argc > 2 && std::string(argv[2]) == "--pictures";
  const std::wstring exe = wide(argv[1]);
  first_session(exe);
  closed_during_a_run(exe);
  session_ended_during_a_run(exe);
  refused_while_another_run_holds_the_folder(exe);
  closed_at_once(exe);
  std::printf("%d failures\n", failures);
  return failures == 0 ? 0 : 1;
}
