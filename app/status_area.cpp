#include "app/status_area.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QProcess>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/fonts.h"
#include "app/window_texts.h"
#include "run/progress_view.h"
#include "text/elapsed.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

QString status_times(const ProgressView& view) {
  return QString::fromStdString(clock_line(local_text(text::status_elapsed), view.elapsed,
                                           local_text(text::status_left),
                                           local_text(text::status_estimating), view.left));
}

QString status_elapsed(double seconds) {
  return QString::fromStdString(stopped_clock_line(local_text(text::status_elapsed_seconds),
                                                   local_text(text::status_elapsed), seconds));
}

StatusArea::StatusArea(QWidget* parent) : QWidget(parent) {
  setFixedHeight(height);
  setMinimumWidth(width);
  bar = new QProgressBar(this);
  bar->setFixedHeight(20);
  bar->setRange(0, 100);
  bar->setFormat("%p%");
  bar->reset();  // no value: no percentage shown
  times = new QLabel(this);
  times->setFixedHeight(20);
  times->setFont(fixed_pitch_font(16));

  folder = new QLabel(this);
  folder->setFixedHeight(22);
  folder->setToolTip(QDir::toNativeSeparators(QDir::currentPath()));
  open_folder = new QPushButton(QString::fromUtf8(local_text(text::open_folder)), this);
  open_folder->setFixedSize(105, 26);
  connect(open_folder, &QPushButton::clicked, this, &StatusArea::open_work_folder);

  // Rows at 0, 24 and 46 pixels; the folder's line 2 pixels below the button's top, 5 pixels
  // left of it. Every row is as wide as the area.
  auto* folder_column = new QVBoxLayout;
  folder_column->setContentsMargins(0, 2, 0, 0);
  folder_column->addWidget(folder);
  folder_column->addStretch();
  auto* folder_row = new QHBoxLayout;
  folder_row->setSpacing(5);
  folder_row->addLayout(folder_column, 1);
  folder_row->addWidget(open_folder);
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  rows->addWidget(bar);
  rows->addSpacing(4);
  rows->addWidget(times);
  rows->addSpacing(2);
  rows->addLayout(folder_row);
  rows->addStretch();
  folder->resize(width - open_folder->width() - 5, folder->height());  // until the first resize
  show_folder();

  ticker_.setInterval(250);
  connect(&ticker_, &QTimer::timeout, this, &StatusArea::tick);
}

void StatusArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  show_folder();
}

void StatusArea::show_folder() {
  // The path's middle gives way when the line is too narrow for it; the tooltip has it whole.
  folder->setText(folder->fontMetrics().elidedText(
      QString::fromStdString(
          format_text(local_text(text::work_folder), folder->toolTip().toStdString().c_str())),
      Qt::ElideMiddle, folder->width()));
}

void StatusArea::run_started() {
  report_ = ProgressReport{0.0, 0.0, -1.0, 0, 0};
  since_report_.start();
  bar->setValue(0);
  ticker_.start();
  tick();
}

void StatusArea::show_report(const ProgressReport& report) {
  bar->setValue(progress_view(report, 0).percent);
  if (!ticker_.isActive()) return;  // the run's time is taken: the figure stays
  report_ = report;
  since_report_.start();
  tick();
}

void StatusArea::run_timed(double seconds) {
  ticker_.stop();
  report_.elapsed = seconds;
  times->setText(status_elapsed(seconds));
}

double StatusArea::seconds() const {
  return report_.elapsed + (ticker_.isActive() ? since_report_.elapsed() / 1000.0 : 0.0);
}

void StatusArea::run_ended(Outcome outcome) {
  const double elapsed = seconds();
  ticker_.stop();
  switch (outcome) {
    case Outcome::finished:
      bar->setValue(100);
      times->setText(status_elapsed(elapsed) + QString::fromUtf8(local_text(text::status_finished)));
      break;
    case Outcome::stopped:
      times->setText(status_elapsed(elapsed) + QString::fromUtf8(local_text(text::status_stopped)));
      break;
    case Outcome::failed:
      bar->reset();
      times->clear();
      break;
  }
  report_.elapsed = elapsed;
}

void StatusArea::show_refused(const QString& why) {
  ticker_.stop();
  bar->reset();
  times->setText(why);
}

void StatusArea::tick() {
  times->setText(status_times(progress_view(report_, since_report_.elapsed() / 1000.0)));
}

void StatusArea::open_work_folder() {
  const QString path = QDir::currentPath();
  // No parent: a file manager that the opener runs in its own process outlives the window
  // rather than being killed with it.
  auto* process = new QProcess;
  // What the opener says goes nowhere: a failure is told in the window.
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  connect(process, &QProcess::finished, this, [this, process, path](int code, QProcess::ExitStatus how) {
    if (how != QProcess::NormalExit || code != 0) emit open_failed(QDir::toNativeSeparators(path));
    process->deleteLater();
  });
  connect(process, &QProcess::errorOccurred, this, [this, process, path](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;  // a crash comes to finished as well
    emit open_failed(QDir::toNativeSeparators(path));
    process->deleteLater();
  });
  process->start(opener.value(0), opener.mid(1) << path);
}
