/*
 * Keeps the strip's progress bar and times line in step with a run: run_started arms the parent's
 * timer, and show_report and each tick recompute the times from the last report plus the time
 * since it arrived. run_timed and run_ended stop the clock, and the folder line is set once in
 * create. The ticking_ flag is the shared state that decides whether seconds are counted live or
 * read from the stored figure.
 */
#include "winapp/status_strip.h"

#include <commctrl.h>

#include "app/window_texts.h"
#include "run/progress_view.h"
#include "system/win32_support.h"
#include "text/elapsed.h"
#include "text/format_text.h"
#include "text/language.h"
#include "winapp/control_ids.h"

namespace {

HWND make_control(HWND parent, const wchar_t* window_class, DWORD style, int id, int left, int top,
                  int width, int height, HFONT font) {
  const HWND control = CreateWindowExW(
      0, window_class, L"", WS_CHILD | WS_VISIBLE | style, left, top, width, height, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  if (font != nullptr) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

// The first call gives the size with the terminator; the resize to the second call's result, which
// excludes it, leaves no trailing null in the string.
std::wstring current_folder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring path(size, L'\0');
  path.resize(GetCurrentDirectoryW(size, path.data()));
  return path;
}

}  // namespace

void StatusStrip::create(HWND parent, HFONT times_font, HFONT folder_font, int left, int top,
                         int width, UINT_PTR timer_id) {
  parent_ = parent;
  timer_id_ = timer_id;
  bar_ = make_control(parent, PROGRESS_CLASSW, 0, id_progress_bar, left, top, width, 20, nullptr);
  // With the range 0 to 100, the percents passed to PBM_SETPOS map straight onto the bar.
  SendMessageW(bar_, PBM_SETRANGE32, 0, 100);
  times_ = make_control(parent, L"STATIC", SS_LEFT | SS_NOPREFIX, id_times, left, top + 22, width,
                        20, times_font);
  // The path's end gives way when the line is too narrow for it.
  folder_ = make_control(parent, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS,
                         id_work_folder, left, top + 44, width, 20, folder_font);
  SetWindowTextW(folder_, wide_text(format_text(local_text(text::work_folder),
                                                utf8_text(current_folder()).c_str()))
                              .c_str());
}

void StatusStrip::show_times(const std::string& text) {
  SetWindowTextW(times_, wide_text(text).c_str());
}

void StatusStrip::stop_clock() {
  if (ticking_) KillTimer(parent_, timer_id_);
  ticking_ = false;
}

void StatusStrip::run_started() {
  // Resets the report before the first tick so the times line starts at zero elapsed with no
  // estimate.
  report_ = ProgressReport{0.0, 0.0, -1.0, 0, 0};
  report_time_ = std::chrono::steady_clock::now();
  SendMessageW(bar_, PBM_SETPOS, 0, 0);
  SetTimer(parent_, timer_id_, 250, nullptr);
  ticking_ = true;
  tick();
}

void StatusStrip::show_report(const ProgressReport& report) {
  SendMessageW(bar_, PBM_SETPOS, progress_view(report, 0).percent, 0);
  if (!ticking_) return;  // the run's time is taken: the figure stays
  report_ = report;
  report_time_ = std::chrono::steady_clock::now();
  tick();
}

void StatusStrip::run_timed(double seconds) {
  stop_clock();
  report_.elapsed = seconds;
  show_times(stopped_clock_line(local_text(text::status_elapsed_seconds),
                                local_text(text::status_elapsed), seconds));
}

double StatusStrip::seconds() const {
  // While ticking, this is the last report's elapsed plus the time since it arrived, e.g. 12.0
  // reported 0.5 s ago gives 12.5; once stopped, it is the stored figure.
  if (!ticking_) return report_.elapsed;
  const std::chrono::duration<double> since = std::chrono::steady_clock::now() - report_time_;
  return report_.elapsed + since.count();
}

void StatusStrip::run_ended(Outcome outcome) {
  // Read before stop_clock clears ticking_; otherwise only the last report's figure would be kept,
  // without the time since it.
  const double elapsed = seconds();
  stop_clock();
  const std::string clock = stopped_clock_line(local_text(text::status_elapsed_seconds),
                                               local_text(text::status_elapsed), elapsed);
  switch (outcome) {
    case Outcome::finished:
      SendMessageW(bar_, PBM_SETPOS, 100, 0);
      show_times(clock + local_text(text::status_finished));
      break;
    case Outcome::stopped:
      show_times(clock + local_text(text::status_stopped));
      break;
    case Outcome::failed:
      SendMessageW(bar_, PBM_SETPOS, 0, 0);
      show_times("");
      break;
  }
  // Stored so that later seconds() calls, with the clock stopped, return this final figure.
  report_.elapsed = elapsed;
}

void StatusStrip::show_refused(const std::string& why) {
  stop_clock();
  SendMessageW(bar_, PBM_SETPOS, 0, 0);
  show_times(why);
}

void StatusStrip::tick() {
  const std::chrono::duration<double> since = std::chrono::steady_clock::now() - report_time_;
  const ProgressView view = progress_view(report_, since.count());
  show_times(clock_line(local_text(text::status_elapsed), view.elapsed,
                        local_text(text::status_left), local_text(text::status_estimating),
                        view.left));
}
