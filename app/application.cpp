#include "app/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <exception>

#include "text/language.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("kelvoru");
  // Lets a desktop match the window with the installed kelvoru.desktop entry and its icon.
  setDesktopFileName("kelvoru");
  // After QApplication, which sets the process's locale from the environment.
  language_init();
  // Qt's own texts (the buttons of a message box) in the same language.
  const QString code = language_current();
  if (!code.isEmpty()) {
    auto* qt_texts = new QTranslator(this);
    if (qt_texts->load("qtbase_" + code,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
      installTranslator(qt_texts);
  }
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
