// MainWindow: the program's one window. The size list, four command buttons (compute, records,
// explanation, quit) and a read-only memo in which the commands write; every command itself
// lives in run/ and is written against the Toolkit interface.
//
// A command runs on a worker thread through a QtToolkit, so the window keeps repainting and
// shows each memo line as it is added. From a command's start to its end the list and the
// other buttons are disabled: no two commands ever overlap. During a computation 計算 reads
// 中止 and stops the run (the engine honours the request within a stage; the run's own files
// go, the user's stay as they were), and the status area below the memo shows its progress;
// closing the window then asks first, and stops the run before the window goes. Message
// boxes are shown here, on the window's thread, while the command waits for them.
//
// Layouts place the controls: at the default size (554 × 670) each stands at its fixed place;
// a larger window gives the memo all the extra room, and the window cannot be made smaller than
// its controls need. The window's size and position are kept in the user's settings
// (QSettings "kelvoru"/"kelvoru", key window/geometry) when it is closed or ended with 終了,
// and restored when it opens.
#pragma once

#include <QWidget>

#include "app/memo.h"
#include "app/qt_toolkit.h"
#include "app/status_area.h"
#include "run/commands.h"

class QCloseEvent;
class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPushButton;
class QThread;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  QLabel* size_label;
  QComboBox* size_list;
  QPushButton* compute_button;  // 計算: compute
  QPushButton* records_button;  // 記録: records
  QPushButton* explain_button;  // 説明: explanation
  QPushButton* quit_button;  // 終了: exit
  Memo* memo;
  StatusArea* status;  // below the memo: progress, times, the working folder
  // The window's column: the top row (the list and the buttons), the memo (stretch 1), the
  // status area. A widget inserted here takes its place in the column.
  QVBoxLayout* column;
  QHBoxLayout* top_row;

  // True from the start of a command to its end.
  bool busy() const { return worker_ != nullptr; }
  // True from the start of a computation of a chosen size to its end: the window's run mode.
  // 計算 without a size only shows its warning box.
  bool computing() const { return busy() && run_mode_; }

 public slots:
  // Empties the memo: the window opens with nothing in it.
  void clear_memo_on_open();
  // Computes π to the chosen digit count (run/); during the computation, stops it.
  void compute_clicked();
  // Ends the process at once with status 1; reachable only while no command runs.
  void quit_clicked();
  // Shows the explanation (run/).
  void explain_clicked();
  // Shows the best time of every size (run/).
  void records_clicked();
  // Ends the program without asking: stops a computation under way (closing any box a command
  // waits on), then closes the window once the command has ended. For SIGTERM and SIGINT.
  void end_program();

 protected:
  void closeEvent(QCloseEvent* event) override;

  // Shows a command's message box and returns when the user has dismissed it: a modal box
  // with the given caption, one OK button and the warning icon or none. Always called on
  // the window's thread.
  virtual void show_message_box(const QString& text, const QString& caption, BoxIcon icon);
  // Asks "計算を中止して終了しますか？" with the buttons はい and いいえ; true for はい.
  virtual bool ask_stop_and_close();

 private:
  // The commands the window runs.
  enum class Command { none, compute, records, explain };

  // A command's box: shown (show_message_box), unless it is the closing box of a run whose
  // stop or ending was asked for during its commit.
  void box_requested(const QString& text, const QString& caption, BoxIcon icon);
  // Starts command on a fresh worker thread unless one is under way.
  void run_command(Command command);
  // Called on the window's thread after the worker's last signal has been handled.
  void command_finished();
  void set_busy(bool busy);
  void show_progress(const ProgressReport& report);
  // Asks the engine to stop the computation under way.
  void request_stop();
  // Keeps the window's size and position in the user's settings.
  void remember_geometry();

  QtToolkit toolkit_;
  QThread* worker_ = nullptr;
  Command command_ = Command::none;  // the command under way
  bool run_mode_ = false;  // the command under way computes a chosen size
  RunEnd run_end_ = RunEnd::failed;  // how the last computation ended, read once it has ended
  QWidget* focus_before_command_ = nullptr;
  bool close_when_done_ = false;  // the window closes as soon as the command ends
};
