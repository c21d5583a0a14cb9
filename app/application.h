// Application: the window program's application object. It chooses the language of the texts
// from the environment (text/language.h), with Qt's own texts in the same one; besides Qt's own
// work it shows the user any std::exception that escapes an event handler, and the program
// goes on.
#pragma once

#include <QApplication>

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an exception's text in a modal box with the critical icon and the caption "kelvoru".
void show_exception(const QString& what);
