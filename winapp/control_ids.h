// The identifiers of the window's controls (GetDlgItem), which the form gives them and its test
// program finds them by.
#pragma once

enum ControlId : int {
  id_size_label = 100,
  id_size_list = 101,      // the digit list, list index k = 0 … 14
  id_compute = 102,        // 計算, 中止 while a run is under way
  id_records = 103,        // 記録
  id_explain = 104,        // 説明
  id_exit = 105,           // 終了
  id_memo = 106,           // the read-only memo
  id_progress_bar = 107,   // the status strip: the run's share done, 0 … 100
  id_times = 108,          // the status strip: the elapsed time and the time left, or the outcome
  id_work_folder = 109,    // the status strip: the working folder
};

// The window class of the form, by which a test program finds the window.
inline constexpr wchar_t form_class_name[] = L"kelvoru";
