// The program's folder on Windows: GetModuleFileNameW; the user's interface language from
// GetUserDefaultUILanguage.
#include <windows.h>
#include <shellapi.h>

#include <cerrno>
#include <vector>

#include "system/program_folder.h"
#include "system/win32_support.h"

std::string program_folder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    // GetModuleFileNameW returns the buffer size when it had to cut the path, so only n below the
    // size means the whole name.
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return "";
    if (n < path.size()) {
      const std::string file = utf8_text(std::wstring(path.data(), n));
      const size_t cut = file.find_last_of("\\/");
      return cut == std::string::npos ? "" : file.substr(0, cut);
    }
    // Doubling from MAX_PATH goes 260, 520 … 16640, 33280; at that size a path still cut is given
    // up as unknown.
    if (path.size() >= 32768) return "";
    path.resize(path.size() * 2);
  }
}

std::string user_interface_language() {
  wchar_t name[9] = {};
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  // A failed lookup gives an empty code rather than a partial one.
  if (GetLocaleInfoW(locale, LOCALE_SISO639LANGNAME, name, 9) == 0) return "";
  return utf8_text(name);
}

bool enter_folder(const char* name) {
  const std::wstring wide = wide_text(name);
  // An empty wide name is reported as ENOENT instead of being passed to SetCurrentDirectoryW.
  if (wide.empty()) {
    errno = ENOENT;
    return false;
  }
  if (SetCurrentDirectoryW(wide.c_str())) return true;
  set_errno_from_last_error();
  return false;
}

std::vector<std::string> program_arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // A count other than argc means the wide command line and argv disagree, so argv is returned as
  // it is; the array is freed in either case.
  if (wide == nullptr || count != argc) {
    if (wide != nullptr) LocalFree(wide);
    return {argv, argv + argc};
  }
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(utf8_text(wide[i]));
  LocalFree(wide);
  return arguments;
}
