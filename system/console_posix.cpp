// The standard streams on POSIX systems: write(2), isatty, TIOCGWINSZ and SIGWINCH.
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <wchar.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "system/console.h"

namespace {

int descriptor_of(StandardStream stream) {
  return stream == StandardStream::output ? STDOUT_FILENO : STDERR_FILENO;
}

std::atomic<void (*)()> resize_noticed{nullptr};

// Runs in signal context, so it only loads the atomic callback and calls it when one is set.
extern "C" void on_resize(int) {
  if (void (*noticed)() = resize_noticed.load()) noticed();
}

}  // namespace

void write_standard(StandardStream stream, const char* data, size_t bytes) {
  const int fd = descriptor_of(stream);
  while (bytes > 0) {
    const ssize_t put = ::write(fd, data, bytes);
    // An interrupted write is retried, while an error or a zero-byte write gives up without
    // reporting.
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return;
    // A short write moves past the bytes taken, and the loop writes the rest.
    data += put;
    bytes -= static_cast<size_t>(put);
  }
}

bool is_console(StandardStream stream) { return ::isatty(descriptor_of(stream)) == 1; }

int console_columns(StandardStream stream) {
  winsize size{};
  if (::ioctl(descriptor_of(stream), TIOCGWINSZ, &size) != 0) return 0;
  // Zero when the terminal reports no width.
  return size.ws_col;
}

// wcwidth returns -1 for non-printable characters, and that is clamped to 0.
int character_columns(wchar_t c) { return std::max(0, ::wcwidth(c)); }

void watch_console_size(void (*noticed)()) {
  // The callback is stored before the handler is installed, so the first SIGWINCH already finds
  // it.
  resize_noticed.store(noticed);
  struct sigaction action {};
  action.sa_handler = on_resize;
  sigemptyset(&action.sa_mask);
  // SA_RESTART resumes system calls that a resize interrupts, instead of failing them with EINTR.
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, nullptr);
}
