// TForm1: the program's one window. A digit list, four command buttons and a read-only memo
// in which the commands write; every command itself lives in run/ and is written against the
// Toolkit interface.
//
// A command runs on a worker thread through a QtToolkit, so the window keeps repainting and
// shows each memo line as it is added. From a command's start to its end the buttons and the
// list are disabled and the close box is ignored: no two commands ever overlap, and no command
// is cut off halfway through writing its files. Message boxes are shown here, on the window's
// thread, while the command waits for them.
#pragma once

#include <QWidget>

#include "app/memo.h"
#include "app/qt_toolkit.h"

class QCloseEvent;
class QComboBox;
class QLabel;
class QPushButton;
class QThread;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QLabel* Label1;
  QComboBox* ComboBox1;
  QPushButton* Button1;  // 計算: compute
  QPushButton* Button4;  // 記録: records
  QPushButton* Button3;  // 説明: explanation
  QPushButton* Button2;  // 終了: exit
  Memo* Memo1;

  // True from the start of a command to its end.
  bool busy() const { return worker_ != nullptr; }

 public slots:
  // Empties the memo: the window opens with nothing in it.
  void FormCreate();
  // Computes π to the chosen digit count (run/).
  void Button1Click();
  // Ends the process at once with status 1; reachable only while no command runs.
  void Button2Click();
  // Shows the explanation (run/).
  void Button3Click();
  // Shows the best time of every size (run/).
  void Button4Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

  // Shows a command's message box and returns when the user has dismissed it: a modal box
  // with the given caption, one OK button and the warning icon or none. Always called on
  // the window's thread.
  virtual void show_message_box(const QString& text, const QString& caption, BoxIcon icon);

 private:
  // Starts command on a fresh worker thread unless one is under way.
  void run_command(QtToolkit::Command command);
  // Called on the window's thread after the worker's last signal has been handled.
  void command_finished();
  void set_busy(bool busy);

  QtToolkit toolkit_;
  QThread* worker_ = nullptr;
  QWidget* focus_before_command_ = nullptr;
};
