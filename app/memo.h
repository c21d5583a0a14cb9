// Memo: the window's read-only text, appended one line at a time.
//
// Lines are set exactly one em of the font apart, as on the system the texts were laid out
// for: the fixed-pitch font's own line spacing adds an eighth, and the memo is made to hold
// 30 lines (the explanation) without scrolling.
#pragma once

#include <QTextEdit>

class Memo : public QTextEdit {
  Q_OBJECT

 public:
  explicit Memo(QWidget* parent = nullptr);

 public slots:
  // Appends line as a line of its own; the view follows the end if it was showing it.
  void add(const QString& line);
  // Removes every line.
  void clear_lines();

 private:
  bool empty_ = true;
};
