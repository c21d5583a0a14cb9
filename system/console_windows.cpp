// The standard streams on Windows: WriteFile on the standard handles (in binary, no newline
// turned into CR LF), GetConsoleMode to tell a console, and the width of the console's window.
// A resize sends no notice to a program that does not read console input: the status line
// finds the width at each redraw.
#include <windows.h>

#include "system/console.h"

namespace {

HANDLE handle_of(StandardStream stream) {
  return GetStdHandle(stream == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

}  // namespace

void write_standard(StandardStream stream, const char* data, size_t bytes) {
  HANDLE h = handle_of(stream);
  while (bytes > 0) {
    DWORD put = 0;
    const DWORD want = bytes > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes);
    if (!WriteFile(h, data, want, &put, nullptr) || put == 0) return;
    data += put;
    bytes -= put;
  }
}

bool is_console(StandardStream stream) {
  DWORD mode = 0;
  return GetConsoleMode(handle_of(stream), &mode) != 0;
}

int console_columns(StandardStream stream) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(handle_of(stream), &info)) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

int character_columns(wchar_t c) {
  const auto u = static_cast<unsigned>(c);
  if (u < 0x20 || (u >= 0x7f && u < 0xa0)) return 0;
  if ((u >= 0x0300 && u <= 0x036f) || (u >= 0x3099 && u <= 0x309a)) return 0;  // combining marks
  const bool wide = (u >= 0x1100 && u <= 0x115f) || (u >= 0x2e80 && u <= 0x303e) ||
                    (u >= 0x3041 && u <= 0x33ff) || (u >= 0x3400 && u <= 0x4dbf) ||
                    (u >= 0x4e00 && u <= 0x9fff) || (u >= 0xa000 && u <= 0xa4cf) ||
                    (u >= 0xac00 && u <= 0xd7a3) || (u >= 0xf900 && u <= 0xfaff) ||
                    (u >= 0xfe30 && u <= 0xfe4f) || (u >= 0xff00 && u <= 0xff60) ||
                    (u >= 0xffe0 && u <= 0xffe6);
  return wide ? 2 : 1;
}

void watch_console_size(void (*)()) {}
