// What the window's suites share: a form that records its message boxes, a click that waits
// for the command to end, a run of the smallest size, the memo's lines, and the check that its
// columns line up.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QFontMetrics>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QThread>

#include "app/main_window.h"
#include "support/run_load.h"

// A form that records its message boxes instead of showing them, with what could be seen of
// the window while the command waited for the box.
class RecordingForm : public MainWindow {
 public:
  struct Box {
    QString text;
    QString caption;
    BoxIcon icon;
    bool on_window_thread;
    bool closed;            // whether a close of the window was accepted
    bool controls_enabled;  // whether the list or a button other than 計算/中止 could be used
    QString title;          // the window's title
    QString compute_caption;  // 計算 or 中止
    QString times;          // the status area's times line
  };
  QList<Box> boxes;
  int box_open_ms = 0;  // how long each box stays open, as a user takes to read it
  bool answer_yes = false;  // the answer to the close question
  int questions = 0;

 protected:
  bool ask_stop_and_close() override {
    ++questions;
    return answer_yes;
  }

  void show_message_box(const QString& text, const QString& caption, BoxIcon icon) override {
    const bool on_window_thread = QThread::currentThread() == thread();
    const bool controls_enabled = size_list->isEnabled() || quit_button->isEnabled() ||
                                  explain_button->isEnabled() || records_button->isEnabled();
    const bool closed = close();
    boxes.append({text, caption, icon, on_window_thread, closed, controls_enabled, windowTitle(),
                  compute_button->text(), status->times->text()});
    if (box_open_ms > 0) QTest::qWait(box_open_ms);
  }
};

// Clicks button and lets the window work until the command it started has ended.
inline bool click_and_finish(MainWindow& form, QPushButton* button) {
  button->click();
  if (!form.busy()) return false;
  return QTest::qWaitFor([&] { return !form.busy(); }, 120000);
}

// The memo's lines, without the line a run adds on a busy machine (support/run_load.h).
inline QStringList memo_lines(const MainWindow& form) {
  const QString text = form.memo->toPlainText();
  QStringList lines = text.isEmpty() ? QStringList() : text.split('\n');
  lines.removeIf([](const QString& line) { return is_load_line(line.toStdString()); });
  return lines;
}

// Shows the form and runs the compute command on the smallest size to its end.
inline bool run_smallest_size(MainWindow& form) {
  form.show();
  form.size_list->setCurrentIndex(0);
  return click_and_finish(form, form.compute_button);
}

// Width of a text in columns of the fixed-pitch font: one for ASCII and half-width kana, two
// for every other character (the byte count of the text in Shift-JIS).
inline int columns(const QString& text) {
  int n = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    n += (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
  }
  return n;
}

// The memo's lines line up when each is drawn exactly as wide as its column count says.
inline void verify_columns(const MainWindow& form, const QStringList& lines) {
  const QFontMetrics metrics(form.memo->font());
  const int column = metrics.horizontalAdvance(' ');
  QVERIFY(column > 0);
  for (const QString& line : lines) {
    QCOMPARE(metrics.horizontalAdvance(line), columns(line) * column);
  }
}
