// Whether the window program has a display to open its window on, looked at before the toolkit
// starts: Qt ends a process whose platform cannot connect with an abort (and a core file), so
// the program asks the display itself first and, when none answers, says so in one line.
#pragma once

#include <string>

// The platforms Qt would try, in its order: a "-platform NAME" argument, else QT_QPA_PLATFORM
// (a ';'-separated list), else Wayland when the session says it is one and names its display,
// then X. The window can open when one of them answers: an X server for "xcb" (DISPLAY, with
// its authorisation), the compositor's socket for "wayland…"; any other platform (offscreen,
// vnc, eglfs …) is left to Qt. Returns "" when a display answers; otherwise the line to print,
// in the chosen language (language_init done), naming DISPLAY and WAYLAND_DISPLAY and
// suggesting kelvoru-cli, with its newline.
std::string display_problem(int argc, char** argv);

// That line, whatever the display: for a start that Qt still cannot make.
std::string no_display_line();
