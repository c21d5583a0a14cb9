// kelvoru, the window program: the application object, the form, the message loop. It works
// in the directory it was started from and reads no command line or settings; its arithmetic
// uses all cores. SIGTERM and SIGINT stop a run under way and end it with 128 + the signal.
#include <exception>

#include "app/application.h"
#include "app/signal_stop.h"
#include "app/unit1.h"
#include "run/settings.h"

int main(int argc, char** argv) {
  Application application(argc, argv);
  run_set_threads(0);  // all cores: the worker pool is made before the first command
  int status = 0;
  try {
    TForm1 form1;
    SignalStop signal_stop(form1);
    form1.show();
    // Runs until the window is closed; the exit command leaves the process from inside.
    application.exec();
    if (signal_stop.received() != 0) status = 128 + signal_stop.received();
  } catch (const std::exception& e) {
    show_exception(QString::fromLocal8Bit(e.what()));
  }
  return status;
}
