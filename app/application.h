// Application: the window program's application object. Besides Qt's own work it shows the
// user any std::exception that escapes an event handler, and the program goes on.
#pragma once

#include <QApplication>

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an exception's text in a modal box with the critical icon and the caption "kelvoru".
void show_exception(const QString& what);
