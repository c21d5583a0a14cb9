#include "app/qt_toolkit.h"

#include <exception>

void QtToolkit::run(Command command) {
  try {
    command(*this);
  } catch (const std::exception& e) {
    emit exception_escaped(QString::fromLocal8Bit(e.what()));
  }
}

void QtToolkit::memo_clear() { emit memo_cleared(); }

void QtToolkit::memo_add(const std::string& line) {
  emit line_added(QString::fromStdString(line));
}

void QtToolkit::message_box(const std::string& text, const std::string& caption, BoxIcon icon) {
  emit box_requested(QString::fromStdString(text), QString::fromStdString(caption), icon);
}
