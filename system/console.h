// The standard output and error as the terminal program uses them: writes that a signal
// handler may make, whether a stream is a console, its width, and the notice of a resize.
// console_posix.cpp and console_windows.cpp implement it.
#pragma once

#include <cstddef>

enum class StandardStream { output, error };

// Writes all bytes of data to the stream's descriptor with no buffer between (write(2)),
// repeating an interrupted or short write; gives up silently on an error. Async-signal-safe.
void write_standard(StandardStream stream, const char* data, size_t bytes);
// Whether the stream is a terminal (a console window on Windows).
bool is_console(StandardStream stream);
// The stream's console width in columns, 0 when it is no console or the width is unknown.
int console_columns(StandardStream stream);
// The columns a terminal gives character c: 2 for a wide (East Asian) one, 0 for a combining
// mark or a control character, else 1 (wcwidth; on Windows, which has none, the Unicode
// blocks of wide characters).
int character_columns(wchar_t c);
// Has noticed called (from a signal handler: it may only set an atomic flag) whenever the
// terminal changes its size; where the system sends no such notice, the caller finds the new
// width at its next look.
void watch_console_size(void (*noticed)());
