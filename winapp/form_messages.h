// The messages a command on the worker thread sends the form, whose thread alone touches the
// window. Posted messages carry a value the form takes ownership of (and deletes); a box is
// sent, so that the command waits until the user has dismissed it.
#pragma once

#include <windows.h>

#include <string>

#include "run/toolkit.h"

enum FormMessage : UINT {
  form_memo_cleared = WM_APP + 1,  // posted; no value
  form_line_added,                 // posted; lParam a new std::wstring, the line
  form_box_requested,              // sent; lParam a BoxRequest, answered when the box is gone
  form_progress_reported,          // posted; lParam a new ProgressReport
  form_run_timed,                  // posted; lParam a new double, the run's seconds
  form_exception_escaped,          // sent; lParam a std::wstring, what the exception said
  form_command_finished,           // posted by the worker as its last act; no value
};

// A message box a command asks for.
struct BoxRequest {
  std::wstring text;
  std::wstring caption;
  BoxIcon icon;
};
