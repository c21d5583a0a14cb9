/*
 * Shows read-only lines that add appends one at a time, each block set to a fixed line height of
 * the font's pixel size. The view follows the end only if it already showed it. clear_lines resets
 * empty_ so the next line fills the emptied document's block.
 */
#include "app/memo.h"

#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>

Memo::Memo(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);
  setAcceptRichText(false);
  setTabChangesFocus(true);
  setLineWrapMode(QTextEdit::WidgetWidth);
}

void Memo::add(const QString& line) {
  QScrollBar* bar = verticalScrollBar();
  // Sampled before inserting, because the insertion raises the maximum.
  const bool at_end = bar->value() == bar->maximum();

  QTextBlockFormat format;
  format.setLineHeight(font().pixelSize(), QTextBlockFormat::FixedHeight);
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // The first line reuses the document's existing empty block rather than leaving a blank line
  // above it.
  if (empty_) {
    cursor.setBlockFormat(format);
  } else {
    cursor.insertBlock(format);
  }
  cursor.insertText(line);
  empty_ = false;

  if (at_end) bar->setValue(bar->maximum());
}

void Memo::clear_lines() {
  clear();
  empty_ = true;
}
