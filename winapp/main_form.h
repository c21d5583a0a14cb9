// MainForm: kelvoru's window on Windows, a native Win32 form. The digit list, four command
// buttons (compute, records, explanation, exit) and a read-only memo in which the commands
// write, at the places of the system's form; below the memo the status strip of the Linux
// window (the progress bar, the elapsed and remaining time, the working folder). Every command
// lives in run/ and is written against the Toolkit interface.
//
// A command runs on a worker thread through a Win32Toolkit, so the window keeps repainting and
// shows each memo line as it is added. From a command's start to its end the list and the
// other buttons are disabled: no two commands ever overlap. During a computation 計算 reads
// 中止 and stops the run (the engine honours the request within a stage; the run's own files
// go, the user's stay as they were); closing the window then asks first, and stops the run
// before the window goes. The end of the user's session stops a run too. Message boxes are
// shown here, on the window's thread, while the command waits for them.
#pragma once

#include <windows.h>

#include <memory>
#include <thread>

#include "run/commands.h"
#include "winapp/form_messages.h"
#include "winapp/memo_edit.h"
#include "winapp/status_strip.h"
#include "winapp/win32_toolkit.h"

class MainForm {
 public:
  MainForm() = default;
  MainForm(const MainForm&) = delete;
  MainForm& operator=(const MainForm&) = delete;
  ~MainForm();

  // Registers the window class and makes the window with its controls, not yet shown, with an
  // empty memo and no size chosen. False when the system refused.
  bool create(HINSTANCE instance);
  HWND window() const { return window_; }

 private:
  // The commands the window runs.
  enum class Command { none, compute, records, explain };

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT handle(UINT message, WPARAM w, LPARAM l);
  void make_controls();

  // True from the start of a command to its end.
  bool busy() const { return worker_.joinable(); }
  // True from the start of a computation of a chosen size to its end: the window's run mode.
  bool computing() const { return busy() && run_mode_; }

  void compute_clicked();
  void close_requested();
  // The user's session ends: a run under way is stopped and waited for, without boxes.
  void session_ending();
  // Starts command on a fresh worker thread unless one is under way.
  void run_command(Command command);
  // On the window's thread, after the worker's last message.
  void command_finished();
  void set_busy(bool busy);
  void request_stop();
  void show_progress(const ProgressReport& report);
  void show_title(int percent);  // "kelvoru — N%" for percent ≥ 0, else "kelvoru"
  // A command's box: shown, unless it is the closing box of a run whose stop or ending was
  // asked for during its commit.
  void box_requested(const BoxRequest& request);
  void show_box(const std::wstring& text, const std::wstring& caption, BoxIcon icon);

  HWND window_ = nullptr;
  HWND size_list_ = nullptr;
  HWND compute_button_ = nullptr;
  HWND controls_[5] = {};  // the list and the four buttons, disabled while a command runs
  HFONT form_font_ = nullptr;
  HFONT list_font_ = nullptr;
  HFONT memo_font_ = nullptr;
  MemoEdit memo_;
  StatusStrip status_;
  std::unique_ptr<Win32Toolkit> toolkit_;  // made with the window
  std::thread worker_;
  Command command_ = Command::none;
  bool run_mode_ = false;
  RunEnd run_end_ = RunEnd::failed;  // how the last computation ended, read once it has ended
  bool close_when_done_ = false;     // the window closes as soon as the command ends
  HWND focus_before_command_ = nullptr;
};
