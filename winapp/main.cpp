// kelvoru.exe, the window program on Windows: the form and its message loop. It works in the
// folder it was started from and reads no settings; its arithmetic uses all processors. Exit
// status: 0 when the window was closed, 1 from 終了 (or when the window could not be made).
#include <windows.h>
#include <commctrl.h>

#include <exception>

#include "run/settings.h"
#include "system/standard_descriptors.h"
#include "system/win32_support.h"
#include "text/language.h"
#include "winapp/main_form.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  if (!open_standard_descriptors()) return 1;
  language_init();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  run_set_threads(0);  // all processors: the worker pool is made before the first command
  try {
    MainForm form;
    if (!form.create(instance)) return 1;
    ShowWindow(form.window(), show);
    UpdateWindow(form.window());
    // Runs until the window is closed; 終了 leaves the process from inside.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (IsDialogMessageW(form.window(), &message)) continue;  // Tab between the controls
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  } catch (const std::exception& e) {
    MessageBoxW(nullptr, wide_text(e.what()).c_str(), L"kelvoru", MB_OK | MB_ICONERROR);
  }
  return 0;
}
