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

void watch_console_size(void (*)()) {}
