#include "winapp/main_form.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/window_texts.h"
#include "run/history_best.h"
#include "system/dir_lock.h"
#include "system/stop_request.h"
#include "system/win32_support.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"
#include "winapp/control_ids.h"
#include "winapp/form_messages.h"
#include "winapp/program_icon.h"
#include "winapp/question_box.h"

namespace {

// A text of the text files in the chosen language, for the system's calls.
std::wstring local_wide(const char* text) { return wide_text(local_text(text)); }

// The form's client area: the system's form of 562 × 617 less its frame, grown by the status
// strip below the memo.
constexpr int client_width = 554;
constexpr int memo_left = 24, memo_top = 64, memo_size = 505;
constexpr int status_top = memo_top + memo_size + 8;
constexpr int client_height = status_top + StatusStrip::height + 8;

constexpr UINT_PTR clock_timer = 1;

// A run that ends after this many seconds while the window is not in front asks for the user's
// attention: the window flashes until it is brought to the front.
constexpr double alert_after_seconds = 10.0;

// A font of the Japanese character set: for a negative height, -height pixels of character
// height (without internal leading); for a positive one, height pixels of cell height.
HFONT japanese_font(const wchar_t* face, int height) {
  return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

// The memo's font, whose lines stand exactly height pixels apart, so that the memo holds the
// explanation's 30 lines: MS Mincho's cell is as high as its characters, a substitute's with
// internal leading (IPAMincho's, under Wine) is higher, and is then taken by its cell height.
HFONT memo_font(const wchar_t* face, int height) {
  const HFONT font = japanese_font(face, -height);
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ before = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, before);
  ReleaseDC(nullptr, screen);
  if (metrics.tmHeight <= height) return font;
  DeleteObject(font);
  return japanese_font(face, height);
}

HWND make_control(HWND parent, const wchar_t* window_class, const std::wstring& text, DWORD style,
                  int id, int left, int top, int width, int height, HFONT font) {
  const HWND control = CreateWindowExW(
      0, window_class, text.c_str(), WS_CHILD | WS_VISIBLE | style, left, top, width, height,
      parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

void add_list_item(HWND list, const std::wstring& item) {
  SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

}  // namespace

MainForm::~MainForm() {
  // The form goes only when the message loop has ended; if that happens while a command runs
  // (the session is closing), the command's files are written whole or not at all, so the
  // process ends here rather than pulling the toolkit from under the worker.
  if (worker_.joinable()) std::_Exit(EXIT_FAILURE);
  for (HFONT font : {form_font_, list_font_, memo_font_})
    if (font != nullptr) DeleteObject(font);
}

bool MainForm::create(HINSTANCE instance) {
  WNDCLASSEXW form_class{};
  form_class.cbSize = sizeof form_class;
  form_class.lpfnWndProc = procedure;
  form_class.hInstance = instance;
  form_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  form_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(program_icon));
  form_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);  // clBtnFace
  form_class.lpszClassName = form_class_name;
  if (RegisterClassExW(&form_class) == 0) return false;

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  RECT frame{0, 0, client_width, client_height};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  window_ = CreateWindowExW(0, form_class_name, L"kelvoru", style, 223, 122,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            instance, this);
  return window_ != nullptr;
}

void MainForm::make_controls() {
  form_font_ = japanese_font(L"ＭＳ Ｐ明朝", -12);
  list_font_ = japanese_font(L"ＭＳ 明朝", -12);
  memo_font_ = memo_font(L"ＭＳ 明朝", 16);
  toolkit_ = std::make_unique<Win32Toolkit>(window_);

  // Made in the memo's, the list's and the buttons' tab order: memo, list, 計算, 終了, 説明, 記録.
  memo_.create(window_, memo_font_,
               RECT{memo_left, memo_top, memo_left + memo_size, memo_top + memo_size}, id_memo);
  make_control(window_, L"STATIC", local_wide(text::digits_label), SS_LEFT | SS_NOPREFIX,
               id_size_label, 32, 8, 121, 16, form_font_);
  // A list of fifteen items and its selection field, 20 pixels high as the system's.
  size_list_ = make_control(window_, L"COMBOBOX", L"",
                            WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT,
                            id_size_list, 24, 24, 129, 20 + 8 * 14 + 2, list_font_);
  for (const char* item : text::size_items) add_list_item(size_list_, local_wide(item));
  SendMessageW(size_list_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 14);
  SendMessageW(size_list_, CB_SETITEMHEIGHT, 0, 14);
  SendMessageW(size_list_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);  // no size chosen
  const DWORD button = WS_TABSTOP | BS_PUSHBUTTON;
  compute_button_ = make_control(window_, L"BUTTON", local_wide(text::compute_button), button,
                                 id_compute, 166, 16, 75, 33, form_font_);
  const HWND exit = make_control(window_, L"BUTTON", local_wide(text::exit_button), button, id_exit,
                                 451, 16, 73, 33, form_font_);
  const HWND explain = make_control(window_, L"BUTTON", local_wide(text::explain_button), button,
                                    id_explain, 357, 16, 73, 33, form_font_);
  const HWND records = make_control(window_, L"BUTTON", local_wide(text::records_button), button,
                                    id_records, 262, 16, 73, 33, form_font_);
  const HWND controls[5] = {size_list_, compute_button_, exit, explain, records};
  std::copy(std::begin(controls), std::end(controls), controls_);

  status_.create(window_, memo_font_, form_font_, memo_left, status_top, memo_size, clock_timer);
  memo_.clear();  // the window opens with nothing in its memo
}

LRESULT CALLBACK MainForm::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<MainForm*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<MainForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return form != nullptr ? form->handle(message, w, l) : DefWindowProcW(window, message, w, l);
}

LRESULT MainForm::handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CREATE:
      make_controls();
      return 0;
    case WM_COMMAND:
      if (HIWORD(w) != BN_CLICKED) break;
      switch (LOWORD(w)) {
        case id_compute:
          compute_clicked();
          return 0;
        case id_records:
          run_command(Command::records);
          return 0;
        case id_explain:
          run_command(Command::explain);
          return 0;
        case id_exit:
          // Reachable only while no command runs: nothing is half-written.
          if (!busy()) std::_Exit(1);
          return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
      // The memo is read-only, not greyed: it keeps the window colour of an edit control.
      if (reinterpret_cast<HWND>(l) != memo_.handle()) break;
      SetTextColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(reinterpret_cast<HDC>(w), GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_SETCURSOR:
      // While a command runs, the pointer over the window says the program is working.
      if (!busy() || LOWORD(l) != HTCLIENT) break;
      SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
      return TRUE;
    case WM_TIMER:
      if (w == clock_timer) status_.tick();
      return 0;
    case WM_CLOSE:
      close_requested();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (w) session_ending();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case form_memo_cleared:
      memo_.clear();
      return 0;
    case form_line_added:
      memo_.add(*std::unique_ptr<std::wstring>(reinterpret_cast<std::wstring*>(l)));
      return 0;
    case form_box_requested:
      box_requested(*reinterpret_cast<const BoxRequest*>(l));
      return 0;
    case form_progress_reported:
      show_progress(*std::unique_ptr<ProgressReport>(reinterpret_cast<ProgressReport*>(l)));
      return 0;
    case form_run_timed:
      status_.run_timed(*std::unique_ptr<double>(reinterpret_cast<double*>(l)));
      return 0;
    case form_exception_escaped:
      MessageBoxW(window_, reinterpret_cast<const std::wstring*>(l)->c_str(), L"kelvoru",
                  MB_OK | MB_ICONERROR);
      return 0;
    case form_command_finished:
      command_finished();
      return 0;
  }
  return DefWindowProcW(window_, message, w, l);
}

void MainForm::compute_clicked() {
  if (computing()) {
    request_stop();
  } else {
    run_command(Command::compute);
  }
}

void MainForm::close_requested() {
  if (!busy()) {
    DestroyWindow(window_);
    return;
  }
  if (!close_when_done_ && computing() &&
      !ask_question(window_, local_wide(text::close_question), local_wide(text::program_title),
                    local_wide(text::yes), local_wide(text::no)))
    return;
  // The run may have ended while the question was open.
  if (!busy()) {
    DestroyWindow(window_);
    return;
  }
  // A command under way ends first (a short one, records or explanation, is simply waited
  // for); command_finished then closes the window.
  close_when_done_ = true;
  if (computing()) request_stop();
}

void MainForm::session_ending() {
  close_when_done_ = true;
  if (computing()) request_stop();
  // The worker's last messages are handled here until it has ended: the process may end as soon
  // as this returns.
  MSG message;
  while (busy() && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void MainForm::request_stop() {
  request_run_stop();
  // The stop is on its way; the button comes back with the rest.
  EnableWindow(compute_button_, FALSE);
}

void MainForm::show_title(int percent) {
  const std::wstring title =
      percent < 0 ? L"kelvoru" : wide_text(format_text(local_text(text::title_percent), percent));
  SetWindowTextW(window_, title.c_str());
}

void MainForm::show_progress(const ProgressReport& report) {
  if (!computing()) return;
  status_.show_report(report);
  show_title(static_cast<int>(std::floor(report.fraction * 100.0)));
}

void MainForm::box_requested(const BoxRequest& request) {
  // A stop or an ending asked for while the results were being put in place (too late to stop
  // the commit, which finishes) ends the run without the closing box.
  const bool ending = close_when_done_ || (computing() && run_stop_requested());
  if (ending && request.icon == BoxIcon::plain) return;
  // The closing box of a run: the run is over, so 計算 and the plain title come back (the
  // button stays disabled until the box is dismissed).
  if (computing() && request.icon == BoxIcon::plain) {
    SetWindowTextW(compute_button_, local_wide(text::compute_button).c_str());
    EnableWindow(compute_button_, FALSE);
    show_title(-1);
  }
  show_box(request.text, request.caption, request.icon);
}

void MainForm::show_box(const std::wstring& text, const std::wstring& caption, BoxIcon icon) {
  MessageBoxW(window_, text.c_str(), caption.c_str(),
              MB_OK | (icon == BoxIcon::warning ? MB_ICONWARNING : 0));
}

void MainForm::run_command(Command command) {
  if (busy()) return;
  const int k = static_cast<int>(SendMessageW(size_list_, CB_GETCURSEL, 0, 0));  // -1: none
  // A folder another run holds is refused before the window shows a run under way.
  if (command == Command::compute && k >= 0) {
    DirLock probe;
    if (!probe.held() && probe.failure() == DirLock::Failure::busy) {
      status_.show_refused(local_text(text::status_folder_busy));
      show_box(wide_text(dir_lock_warning(probe.failure())), local_wide(text::program_title),
               BoxIcon::warning);
      return;
    }
  }
  withdraw_run_stop();  // a request left from a run that ended before it took effect
  Win32Toolkit::Command body;
  switch (command) {
    case Command::compute:
      run_end_ = RunEnd::failed;  // stays so should an exception escape the command
      body = [this, k](Toolkit& ui) { run_end_ = compute_command(ui, k); };
      break;
    case Command::records:
      body = records_with_history;
      break;
    case Command::explain:
      body = explain_command;
      break;
    case Command::none:
      return;
  }
  command_ = command;
  run_mode_ = command == Command::compute && k >= 0;
  worker_ = std::thread([this, body] { toolkit_->run(body); });
  set_busy(true);
  if (run_mode_) {
    status_.run_started();
    show_title(0);
  }
}

void MainForm::command_finished() {
  worker_.join();
  if (run_mode_) {
    status_.run_ended(run_end_ == RunEnd::finished  ? StatusStrip::Outcome::finished
                      : run_end_ == RunEnd::stopped ? StatusStrip::Outcome::stopped
                                                    : StatusStrip::Outcome::failed);
    show_title(-1);
    if (status_.seconds() > alert_after_seconds && GetForegroundWindow() != window_) {
      FLASHWINFO flash{sizeof flash, window_, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
      FlashWindowEx(&flash);
    }
  }
  run_mode_ = false;
  command_ = Command::none;
  withdraw_run_stop();
  set_busy(false);
  if (close_when_done_) DestroyWindow(window_);
}

void MainForm::set_busy(bool busy) {
  if (busy) focus_before_command_ = GetFocus();
  for (HWND control : controls_) EnableWindow(control, !busy);
  // During a computation 計算 stays usable as 中止.
  SetWindowTextW(compute_button_, (busy && computing() ? local_wide(text::stop_button)
                                                      : local_wide(text::compute_button))
                                      .c_str());
  if (busy && computing()) EnableWindow(compute_button_, TRUE);
  // Disabling moved the focus off the clicked button; give it back.
  if (!busy && focus_before_command_ != nullptr) SetFocus(focus_before_command_);
}
