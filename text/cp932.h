// UTF-8 to CP932 (Windows Shift-JIS), the encoding of the bytes that keep the system's
// format: the log file, and the byte widths that align the size labels and the explanation.
#pragma once

#include <string>

// Converts utf8 with iconv ("CP932"). False when a character has no CP932 form or the
// converter is missing.
bool to_cp932(const std::string& utf8, std::string& cp932);
