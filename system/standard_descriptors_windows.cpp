// A Windows program started without a console (from the window program, or with a handle
// closed) has no standard streams: each missing one is opened on NUL, as /dev/null on POSIX.
// The streams are put in binary mode, so that a line the program writes ends in "\n" alone
// there too, and --json gives the same bytes as on POSIX. The program's texts are UTF-8: a
// console is told so, to show them rather than their bytes in the console's code page.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <initializer_list>

#include "system/standard_descriptors.h"

bool open_standard_descriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (_get_osfhandle(fd) != -1 && _get_osfhandle(fd) != -2) continue;
    const int null = _open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
    if (null < 0) return false;
    const bool placed = null == fd || _dup2(null, fd) == 0;
    if (null != fd) _close(null);
    if (!placed) return false;
  }
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);  // fails harmlessly without a console
  return true;
}
