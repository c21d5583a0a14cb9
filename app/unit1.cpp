#include "app/unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <cmath>
#include <cstdlib>

#include "app/application.h"
#include "app/fonts.h"
#include "bignum/scratch_store.h"
#include "run/format_text.h"
#include "run/language.h"
#include "run/texts.h"

namespace {

// A text of run/texts.h in the chosen language.
QString local_string(const char* text) { return QString::fromUtf8(local_text(text)); }

// Client area of the window in pixels; a 562 × 617 frame of 4-pixel borders and a 19-pixel
// title bar around it, grown by the status area below the memo and its gap.
constexpr int client_width = 554;
constexpr int status_top = 577;
constexpr int client_height = 590 + (status_top - 569) + StatusArea::height;

// A run that ends after this many seconds while the window is not active asks for the user's
// attention.
constexpr double alert_after_seconds = 10.0;

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName("Form1");
  setWindowTitle("kelvoru");
  setWindowIcon(QIcon(":/kelvoru.png"));
  setFont(proportional_font(12));
  move(223, 122);
  resize(client_width, client_height);

  Label1 = new QLabel(local_string(text::digits_label), this);
  Label1->move(32, 8);
  Label1->adjustSize();

  ComboBox1 = new QComboBox(this);
  ComboBox1->setGeometry(24, 24, 129, 20);
  ComboBox1->setFont(fixed_pitch_font(12));
  ComboBox1->setMaxVisibleItems(8);
  for (const char* item : text::size_items) ComboBox1->addItem(local_string(item));
  ComboBox1->setCurrentIndex(-1);

  Button1 = new QPushButton(local_string(text::compute_button), this);
  Button1->setGeometry(166, 16, 75, 33);
  Button4 = new QPushButton(local_string(text::records_button), this);
  Button4->setGeometry(262, 16, 73, 33);
  Button3 = new QPushButton(local_string(text::explain_button), this);
  Button3->setGeometry(357, 16, 73, 33);
  Button2 = new QPushButton(local_string(text::exit_button), this);
  Button2->setGeometry(451, 16, 73, 33);

  Memo1 = new Memo(this);
  Memo1->setGeometry(24, 64, 505, 505);
  Memo1->setFont(fixed_pitch_font(16));
  Memo1->add("Memo1");

  status = new StatusArea(this);
  status->move(24, status_top);

  setTabOrder(Memo1, ComboBox1);
  setTabOrder(ComboBox1, Button1);
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Button3);
  setTabOrder(Button3, Button4);
  setTabOrder(Button4, status->open_folder);
  Memo1->setFocus();

  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);

  connect(&toolkit_, &QtToolkit::memo_cleared, Memo1, &Memo::clear_lines);
  connect(&toolkit_, &QtToolkit::line_added, Memo1, &Memo::add);
  connect(&toolkit_, &QtToolkit::box_requested, this, &TForm1::show_message_box,
          Qt::BlockingQueuedConnection);
  connect(&toolkit_, &QtToolkit::exception_escaped, this, &show_exception);
  connect(&toolkit_, &QtToolkit::progress_reported, this, &TForm1::show_progress);

  FormCreate();
}

TForm1::~TForm1() {
  // The form goes only when the application ends; if that happens while a command runs
  // (the session is closing), the command's files are written whole or not at all, so the
  // process ends here rather than pulling the toolkit from under the worker.
  if (worker_ != nullptr) std::_Exit(EXIT_FAILURE);
}

void TForm1::FormCreate() { Memo1->clear_lines(); }

void TForm1::Button1Click() {
  if (computing()) {
    request_stop();
  } else {
    run_command(compute_command);
  }
}

void TForm1::Button2Click() { std::exit(1); }

void TForm1::Button3Click() { run_command(explain_command); }

void TForm1::Button4Click() { run_command(records_command); }

void TForm1::end_program() {
  close_when_done_ = true;
  if (!busy()) {
    close();
    return;
  }
  if (computing()) request_stop();
  // A box the command waits on would hold the command, and the end, until answered.
  if (QWidget* box = QApplication::activeModalWidget()) box->close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!busy()) {
    event->accept();
    return;
  }
  if (!close_when_done_ && computing() && !ask_stop_and_close()) {
    event->ignore();
    return;
  }
  // The run may have ended while the question was open.
  if (!busy()) {
    event->accept();
    return;
  }
  // A command under way ends first (a short one, records or explanation, is simply waited for);
  // command_finished then closes the window.
  event->ignore();
  close_when_done_ = true;
  if (computing()) request_stop();
}

bool TForm1::ask_stop_and_close() {
  QMessageBox box(QMessageBox::Question, local_string(text::caption),
                  local_string(text::close_question), QMessageBox::NoButton, this);
  QPushButton* yes = box.addButton(local_string(text::yes), QMessageBox::YesRole);
  QPushButton* no = box.addButton(local_string(text::no), QMessageBox::NoRole);
  box.setDefaultButton(no);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

void TForm1::request_stop() {
  scratch_request_stop();
  Button1->setEnabled(false);  // the stop is on its way; the button comes back with the rest
}

void TForm1::show_progress(const ProgressReport& report) {
  if (!computing()) return;
  status->show_report(report);
  setWindowTitle(QString::fromStdString(
      format_text(local_text(text::title_percent), static_cast<int>(std::floor(report.fraction * 100.0)))));
}

void TForm1::show_message_box(const QString& text, const QString& caption, BoxIcon icon) {
  QMessageBox box(icon == BoxIcon::warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                  caption, text, QMessageBox::Ok, this);
  box.exec();
}

void TForm1::run_command(QtToolkit::Command command) {
  if (busy()) return;
  toolkit_.set_item_index(ComboBox1->currentIndex());
  scratch_clear_stop();  // a request left from a run that ended before it took effect
  worker_ = QThread::create([this, command] { toolkit_.run(command); });
  command_ = command;
  // Queued behind every signal the command sent, so the memo is complete when it arrives.
  connect(worker_, &QThread::finished, this, &TForm1::command_finished);
  set_busy(true);
  if (command == &compute_command) {
    status->run_started();
    setWindowTitle(QString::fromStdString(format_text(local_text(text::title_percent), 0)));
  }
  worker_->start();
}

void TForm1::command_finished() {
  // finished() is sent from the worker's last moments; wait until it has really ended.
  worker_->wait();
  delete worker_;
  worker_ = nullptr;
  if (command_ == &compute_command) {
    // A stop that came after pi.dat was written did not stop the run.
    const bool finished = !toolkit_.warned() && status->fraction() >= 1.0;
    const bool stopped = !finished && !toolkit_.warned() && scratch_stop_requested();
    status->run_ended(finished  ? StatusArea::Outcome::finished
                      : stopped ? StatusArea::Outcome::stopped
                                : StatusArea::Outcome::failed);
    setWindowTitle("kelvoru");
    if (status->seconds() > alert_after_seconds && !isActiveWindow()) QApplication::alert(this);
  }
  command_ = nullptr;
  scratch_clear_stop();
  set_busy(false);
  if (close_when_done_) close();
}

void TForm1::set_busy(bool busy) {
  if (busy) focus_before_command_ = focusWidget();
  for (QWidget* control : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(Button1),
                           static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button3),
                           static_cast<QWidget*>(Button4)}) {
    control->setEnabled(!busy);
  }
  // During a computation 計算 stays usable as 中止.
  Button1->setText(busy && computing() ? local_string(text::stop_button)
                                      : local_string(text::compute_button));
  if (busy && computing()) Button1->setEnabled(true);
  if (busy) {
    setCursor(Qt::BusyCursor);
  } else {
    unsetCursor();
    // Disabling moved the focus off the clicked button; give it back.
    if (focus_before_command_ != nullptr) focus_before_command_->setFocus();
  }
}
