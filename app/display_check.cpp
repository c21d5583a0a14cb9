/*
 * Checks, before Qt starts, whether any display platform Qt would try can be reached. The platform
 * list is rebuilt from the command line and environment, and its xcb and wayland entries are
 * probed in order. The first that answers, or any other platform name, ends the check with an
 * empty string. Only when every entry fails is the localized no-display line returned.
 */
#include "app/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/window_texts.h"
#include "system/local_socket.h"
#include "text/format_text.h"
#include "text/language.h"

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// Empty names are skipped: "wayland;;xcb" gives two entries, and "" gives none, so display_problem
// then reports no display.
std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = std::min(list.find(';', start), list.size());
    if (end > start) names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::vector<std::string> platforms(int argc, char** argv) {
  // i + 1 < argc makes sure a name follows the option; the first occurrence wins.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
      return split(argv[i + 1]);
  const std::string chosen = environment("QT_QPA_PLATFORM");
  if (!chosen.empty()) return split(chosen);
  if (environment("XDG_SESSION_TYPE") == "wayland" && !environment("WAYLAND_DISPLAY").empty())
    return {"wayland", "xcb"};
  return {"xcb"};
}

bool x_answers() {
  if (environment("DISPLAY").empty()) return false;
  // A null display name makes xcb use DISPLAY; the connection is released whether or not it
  // failed.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answered = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answered;
}

bool wayland_answers() {
  const std::string name = environment("WAYLAND_DISPLAY");
  if (name.empty()) return false;
  // A relative name is taken inside XDG_RUNTIME_DIR.
  const std::string path =
      name[0] == '/' ? name : environment("XDG_RUNTIME_DIR") + "/" + name;
  return local_socket_answers(path);
}

}  // namespace

std::string display_problem(int argc, char** argv) {
  for (const std::string& platform : platforms(argc, argv)) {
    if (platform == "xcb") {
      if (x_answers()) return "";
    } else if (platform.rfind("wayland", 0) == 0) {
      if (wayland_answers()) return "";
    } else {
      return "";
    }
  }
  return no_display_line();
}

std::string no_display_line() {
  return format_text(local_text(text::no_display), environment("DISPLAY").c_str(),
                     environment("WAYLAND_DISPLAY").c_str()) +
         "\n";
}
