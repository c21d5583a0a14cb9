// printable_text: a text from outside the program (a database value, a library's message) made
// safe to show on a terminal or in a window: no control character reaches the screen, no
// invalid UTF-8 reaches a converter, and no value grows without bound.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest text, in bytes, that printable_text keeps before it cuts.
inline constexpr size_t printable_cap = 4096;

// text with each C0 control character and DEL written as "\xHH" (an escape sequence then
// shows as the letters it is made of), each C1 control character and each byte that is not
// part of valid UTF-8 replaced by U+FFFD, and, when the result would pass printable_cap
// bytes, cut at a character's end within the cap and marked with "…".
std::string printable_text(std::string_view text);
