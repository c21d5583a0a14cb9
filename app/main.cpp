// kelvoru, the window program: the application object, the form, the message loop. It works
// in the directory it was started from and reads no settings; of its command line it answers
// only --help and --version (and Qt's own options); its arithmetic uses all cores. SIGTERM,
// SIGINT and SIGHUP stop a run under way and end it with 128 + the signal; a display that goes
// away does the same as SIGHUP. Without a display that answers at start it says so in one line
// and ends with status 1.
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "app/application.h"
#include "app/display_check.h"
#include "app/main_window.h"
#include "app/signal_stop.h"
#include "app/window_texts.h"
#include "run/settings.h"
#include "system/standard_descriptors.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

// Answers --help and --version on stdout before any window or display is touched: returns
// true when one of them was given (the program then ends with status 0).
bool answer_information_option(int argc, char** argv) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      language_init();
      std::fputs(local_text(text::window_help), stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("kelvoru %s\n", KELVORU_VERSION);
      return true;
    }
  }
  return false;
}

// The message handler while the application starts. Qt ends a process whose platform cannot
// start with a fatal message, an abort and a core file; a start that the display check let
// through and that still fails ends as that check would have ended it, with its line and
// status 1. Qt's other messages go on to its own handler.
QtMessageHandler qt_handler = nullptr;

void starting_messages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    qt_handler(type, context, message);
    return;
  }
  std::fputs(no_display_line().c_str(), stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  if (!open_standard_descriptors()) return 1;
  if (answer_information_option(argc, argv)) return 0;
  language_init();  // for the line below; the application chooses again once Qt set the locale
  const std::string problem = display_problem(argc, argv);
  if (!problem.empty()) {
    std::fputs(problem.c_str(), stderr);
    return 1;
  }
  qt_handler = qInstallMessageHandler(starting_messages);
  Application application(argc, argv);
  qInstallMessageHandler(qt_handler);
  run_set_threads(0);  // all cores: the worker pool is made before the first command
  int status = 0;
  try {
    MainWindow main_window;
    SignalStop signal_stop(main_window);
    main_window.show();
    // Runs until the window is closed; the exit command leaves the process from inside.
    application.exec();
    if (signal_stop.received() != 0) status = 128 + signal_stop.received();
  } catch (const std::exception& e) {
    show_exception(QString::fromLocal8Bit(e.what()));
  }
  return status;
}
