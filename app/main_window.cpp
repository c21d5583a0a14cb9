#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "app/application.h"
#include "app/fonts.h"
#include "app/records_chart.h"
#include "app/window_texts.h"
#include "run/history_best.h"
#include "system/dir_lock.h"
#include "system/stop_request.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

// A text of text/texts.h in the chosen language.
QString local_string(const char* text) { return QString::fromUtf8(local_text(text)); }

// The window's default client area in pixels: a 562 × 617 frame of 4-pixel borders and a
// 19-pixel title bar around it, grown by the status area below the memo and its gap.
constexpr int client_width = 554;
constexpr int status_top = 577;
constexpr int client_height = 590 + (status_top - 569) + StatusArea::height;

// The layout's fixed distances, which put every control at its place of the default size: the
// margins around everything, the gaps in the row of the list and the buttons, and the gaps
// above and below the memo.
constexpr QMargins window_margins{24, 8, 25, client_height - status_top - StatusArea::height};
constexpr int label_indent = 8;      // the label stands 8 pixels right of the list
constexpr int label_height = 16;     // … and 16 pixels above it
constexpr int buttons_drop = 8;      // the buttons' tops below the label's
constexpr int button_gaps[4] = {13, 21, 22, 21};  // list | 計算 | 記録 | 説明 | 終了
constexpr int memo_top = 64;
constexpr int memo_gap = status_top - 569;  // between the memo and the status area

// Where the settings keep the window's size and position.
constexpr char geometry_key[] = "window/geometry";

// A run that ends after this many seconds while the window is not active asks for the user's
// attention.
constexpr double alert_after_seconds = 10.0;

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("MainWindow");
  setWindowTitle("kelvoru");
  setWindowIcon(QIcon(":/kelvoru.png"));
  setFont(proportional_font(12));
  size_label = new QLabel(local_string(text::digits_label), this);
  size_label->setFixedHeight(label_height);
  size_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // As wide as the list beside its indent, whatever the language: the row never moves.
  size_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

  size_list = new QComboBox(this);
  size_list->setFixedSize(129, 20);
  size_list->setFont(fixed_pitch_font(12));
  size_list->setMaxVisibleItems(8);
  for (const char* item : text::size_items) size_list->addItem(local_string(item));
  size_list->setCurrentIndex(-1);

  compute_button = new QPushButton(local_string(text::compute_button), this);
  compute_button->setFixedSize(75, 33);
  records_button = new QPushButton(local_string(text::records_button), this);
  records_button->setFixedSize(73, 33);
  explain_button = new QPushButton(local_string(text::explain_button), this);
  explain_button->setFixedSize(73, 33);
  quit_button = new QPushButton(local_string(text::exit_button), this);
  quit_button->setFixedSize(73, 33);

  memo = new Memo(this);
  memo->setFont(fixed_pitch_font(16));

  status = new StatusArea(this);

  // The layout: the row of the list and the buttons at the top keeps its place and size; the
  // memo takes every pixel the window has beyond its default size, and the status area stays
  // below it, as wide as the memo.
  auto* label_row = new QHBoxLayout;
  label_row->addSpacing(label_indent);
  label_row->addWidget(size_label);
  auto* list_column = new QVBoxLayout;
  list_column->setSpacing(0);
  list_column->addLayout(label_row);
  list_column->addWidget(size_list);
  list_column->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, buttons_drop, 0, 0);
  buttons->setSpacing(0);
  QPushButton* const row[4] = {compute_button, records_button, explain_button, quit_button};
  for (int i = 0; i < 4; ++i) {
    buttons->addSpacing(button_gaps[i]);
    buttons->addWidget(row[i], 0, Qt::AlignTop);
  }
  top_row = new QHBoxLayout;
  top_row->setSpacing(0);
  top_row->addLayout(list_column);
  top_row->addLayout(buttons);
  top_row->addStretch();

  column = new QVBoxLayout(this);
  column->setContentsMargins(window_margins);
  column->setSpacing(0);
  column->addLayout(top_row);
  column->addSpacing(memo_top - window_margins.top() - top_row->sizeHint().height());
  column->addWidget(memo, 1);
  column->addSpacing(memo_gap);
  column->addWidget(status);

  move(223, 122);
  resize(client_width, client_height);
  restoreGeometry(QSettings("kelvoru", "kelvoru").value(geometry_key).toByteArray());
  column->activate();  // the controls at their places before the window is first shown

  setTabOrder(memo, size_list);
  setTabOrder(size_list, compute_button);
  setTabOrder(compute_button, quit_button);
  setTabOrder(quit_button, explain_button);
  setTabOrder(explain_button, records_button);
  setTabOrder(records_button, status->open_folder);
  memo->setFocus();

  connect(compute_button, &QPushButton::clicked, this, &MainWindow::compute_clicked);
  connect(quit_button, &QPushButton::clicked, this, &MainWindow::quit_clicked);
  connect(explain_button, &QPushButton::clicked, this, &MainWindow::explain_clicked);
  connect(records_button, &QPushButton::clicked, this, &MainWindow::records_clicked);

  connect(&toolkit_, &QtToolkit::memo_cleared, memo, &Memo::clear_lines);
  connect(&toolkit_, &QtToolkit::line_added, memo, &Memo::add);
  connect(&toolkit_, &QtToolkit::box_requested, this, &MainWindow::box_requested,
          Qt::BlockingQueuedConnection);
  connect(&toolkit_, &QtToolkit::exception_escaped, this, &show_exception);
  connect(&toolkit_, &QtToolkit::progress_reported, this, &MainWindow::show_progress);
  connect(&toolkit_, &QtToolkit::run_time_taken, status, &StatusArea::run_timed);
  connect(status, &StatusArea::open_failed, this, [this](const QString& path) {
    show_message_box(QString::fromStdString(format_text(local_text(text::open_folder_failed),
                                                        path.toStdString().c_str())),
                     local_string(text::program_title), BoxIcon::warning);
  });

  clear_memo_on_open();
}

MainWindow::~MainWindow() {
  // The form goes only when the application ends; if that happens while a command runs
  // (the session is closing), the command's files are written whole or not at all, so the
  // process ends here rather than pulling the toolkit from under the worker.
  if (worker_ != nullptr) std::_Exit(EXIT_FAILURE);
}

void MainWindow::clear_memo_on_open() { memo->clear_lines(); }

void MainWindow::compute_clicked() {
  if (computing()) {
    request_stop();
  } else {
    run_command(Command::compute);
  }
}

void MainWindow::quit_clicked() {
  remember_geometry();
  std::_Exit(1);
}

void MainWindow::remember_geometry() {
  QSettings("kelvoru", "kelvoru").setValue(geometry_key, saveGeometry());
}

void MainWindow::explain_clicked() { run_command(Command::explain); }

void MainWindow::records_clicked() { run_command(Command::records); }

void MainWindow::end_program() {
  close_when_done_ = true;
  if (!busy()) {
    close();
    return;
  }
  if (computing()) request_stop();
  // A box the command waits on would hold the command, and the end, until answered.
  if (QWidget* box = QApplication::activeModalWidget()) box->close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!busy()) {
    remember_geometry();
    event->accept();
    return;
  }
  if (!close_when_done_ && computing() && !ask_stop_and_close()) {
    event->ignore();
    return;
  }
  // The run may have ended while the question was open.
  if (!busy()) {
    remember_geometry();
    event->accept();
    return;
  }
  // A command under way ends first (a short one, records or explanation, is simply waited for);
  // command_finished then closes the window.
  event->ignore();
  close_when_done_ = true;
  if (computing()) request_stop();
}

bool MainWindow::ask_stop_and_close() {
  QMessageBox box(QMessageBox::Question, local_string(text::program_title),
                  local_string(text::close_question), QMessageBox::NoButton, this);
  QPushButton* yes = box.addButton(local_string(text::yes), QMessageBox::YesRole);
  QPushButton* no = box.addButton(local_string(text::no), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

void MainWindow::request_stop() {
  request_run_stop();
  compute_button->setEnabled(false);  // the stop is on its way; the button comes back with the rest
}

void MainWindow::show_progress(const ProgressReport& report) {
  if (!computing()) return;
  status->show_report(report);
  setWindowTitle(QString::fromStdString(
      format_text(local_text(text::title_percent), static_cast<int>(std::floor(report.fraction * 100.0)))));
}

void MainWindow::box_requested(const QString& text, const QString& caption, BoxIcon icon) {
  // A stop or an ending asked for while the results were being put in place (too late to stop
  // the commit, which finishes) ends the run without the closing box.
  const bool ending = close_when_done_ || (computing() && run_stop_requested());
  if (ending && icon == BoxIcon::plain) return;
  // The closing box of a run: the run is over, so 計算 and the plain title come back (the
  // button stays disabled until the box is dismissed).
  if (computing() && icon == BoxIcon::plain) {
    compute_button->setText(local_string(text::compute_button));
    compute_button->setEnabled(false);
    setWindowTitle("kelvoru");
  }
  show_message_box(text, caption, icon);
}

void MainWindow::show_message_box(const QString& text, const QString& caption, BoxIcon icon) {
  QMessageBox box(icon == BoxIcon::warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                  caption, text, QMessageBox::Ok, this);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);  // a path in it can be copied
  box.exec();
}

void MainWindow::run_command(Command command) {
  if (busy()) return;
  // A folder another run holds is refused before the window shows a run under way.
  if (command == Command::compute && size_list->currentIndex() >= 0) {
    DirLock probe;
    if (!probe.held() && probe.failure() == DirLock::Failure::busy) {
      status->show_refused(local_string(text::status_folder_busy));
      show_message_box(QString::fromUtf8(dir_lock_warning(probe.failure())),
                       local_string(text::program_title), BoxIcon::warning);
      return;
    }
  }
  withdraw_run_stop();  // a request left from a run that ended before it took effect
  QtToolkit::Command body;
  switch (command) {
    case Command::compute:
      run_end_ = RunEnd::failed;  // stays so should an exception escape the command
      // The size is read here, on the window's thread, before the worker starts.
      body = [this, k = size_list->currentIndex()](Toolkit& ui) { run_end_ = compute_command(ui, k); };
      break;
    case Command::records:
      body = records_with_history;
      break;
    case Command::explain:
      body = explain_command;
      break;
    case Command::none:
      return;
  }
  worker_ = QThread::create([this, body] { toolkit_.run(body); });
  command_ = command;
  run_mode_ = command == Command::compute && size_list->currentIndex() >= 0;
  // Queued behind every signal the command sent, so the memo is complete when it arrives.
  connect(worker_, &QThread::finished, this, &MainWindow::command_finished);
  set_busy(true);
  if (run_mode_) {
    status->run_started();
    setWindowTitle(QString::fromStdString(format_text(local_text(text::title_percent), 0)));
  }
  worker_->start();
}

void MainWindow::command_finished() {
  // finished() is sent from the worker's last moments; wait until it has really ended.
  worker_->wait();
  delete worker_;
  worker_ = nullptr;
  if (run_mode_) {
    status->run_ended(run_end_ == RunEnd::finished  ? StatusArea::Outcome::finished
                      : run_end_ == RunEnd::stopped ? StatusArea::Outcome::stopped
                                                    : StatusArea::Outcome::failed);
    setWindowTitle("kelvoru");
    if (status->seconds() > alert_after_seconds && !isActiveWindow()) QApplication::alert(this);
  }
  run_mode_ = false;
  if (command_ == Command::records) show_records_chart(this);
  command_ = Command::none;
  withdraw_run_stop();
  set_busy(false);
  if (close_when_done_) close();
}

void MainWindow::set_busy(bool busy) {
  if (busy) focus_before_command_ = focusWidget();
  for (QWidget* control : {static_cast<QWidget*>(size_list), static_cast<QWidget*>(compute_button),
                           static_cast<QWidget*>(quit_button), static_cast<QWidget*>(explain_button),
                           static_cast<QWidget*>(records_button)}) {
    control->setEnabled(!busy);
  }
  // During a computation 計算 stays usable as 中止.
  compute_button->setText(busy && computing() ? local_string(text::stop_button)
                                      : local_string(text::compute_button));
  if (busy && computing()) compute_button->setEnabled(true);
  if (busy) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
    // Disabling moved the focus off the clicked button; give it back.
    if (focus_before_command_ != nullptr) focus_before_command_->setFocus();
  }
}
