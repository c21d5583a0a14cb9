/*
 * Turns each Toolkit call into a signal carrying plain Qt values for the window to handle. run
 * wraps a command, reporting an escaped std::exception by signal. warned_ records a warning box or
 * exception during that run.
 */
#include "app/qt_toolkit.h"

#include <exception>

void QtToolkit::run(const Command& command) {
  // Reset first, so that warned() reflects only this command.
  warned_ = false;
  try {
    command(*this);
  } catch (const std::exception& e) {
    warned_ = true;
    emit exception_escaped(QString::fromLocal8Bit(e.what()));
  }
}

void QtToolkit::memo_clear() { emit memo_cleared(); }

void QtToolkit::memo_add(const std::string& line) {
  emit line_added(QString::fromStdString(line));
}

void QtToolkit::message_box(const std::string& text, const std::string& caption, BoxIcon icon) {
  // Only warning boxes count; a box with no icon leaves warned_ as it is.
  if (icon == BoxIcon::warning) warned_ = true;
  emit box_requested(QString::fromStdString(text), QString::fromStdString(caption), icon);
}

void QtToolkit::progress(const ProgressReport& report) { emit progress_reported(report); }

void QtToolkit::run_timed(double seconds) { emit run_time_taken(seconds); }
