#include "app/application.h"

#include <QMessageBox>
#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("kelvoru");
  // Lets a desktop match the window with the installed kelvoru.desktop entry and its icon.
  setDesktopFileName("kelvoru");
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    show_exception(QString::fromLocal8Bit(e.what()));
    return false;
  }
}

void show_exception(const QString& what) {
  QMessageBox::critical(nullptr, "kelvoru", what);
}
