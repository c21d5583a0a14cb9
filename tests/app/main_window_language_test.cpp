// The window in the language of the locale (run by ctest under C, ja_JP.UTF-8 and en_US.UTF-8):
// its controls, the explanation and records in aligned columns, a whole run of the smallest
// size with its closing box, the log line (the same CP932 Japanese in every language), and
// Qt's own dialog buttons.
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <string>
#include <utility>

#include "app/application.h"
#include "app/window_fixture.h"
#include "app/window_texts.h"
#include "support/temp_dir.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

bool ascii(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

QString utf8(const char* text) { return QString::fromUtf8(text); }

// The CP932 bytes of pi.log as text.
QString log_text() {
  const std::string bytes = read_file("pi.log");
  QString text;
  for (unsigned char c : bytes) text += QChar(c);  // the bytes, for the regular expression
  return text;
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 public:
  explicit LanguageTest(std::string expected) : expected_(std::move(expected)) {}

 private slots:
  void chosen_from_the_locale();
  void controls();
  void explanation_in_columns();
  void records_in_columns();
  void run_and_log();
  void qt_dialog_buttons();

 private:
  bool english() const { return expected_ == "en"; }
  std::string expected_;
};

void LanguageTest::chosen_from_the_locale() { QCOMPARE(std::string(language_current()), expected_); }

void LanguageTest::controls() {
  TempDir dir;
  MainWindow form;
  const QStringList captions = {form.size_label->text(), form.compute_button->text(), form.records_button->text(),
                                form.explain_button->text(), form.quit_button->text()};
  if (english()) {
    QCOMPARE(captions, QStringList({"Digits to compute", "Compute", "Records", "About", "Quit"}));
    const char* const first_and_last[2] = {"     16,384", "268,435,456"};
    QCOMPARE(form.size_list->itemText(0), QString(first_and_last[0]));
    QCOMPARE(form.size_list->itemText(14), QString(first_and_last[1]));
  } else {
    QCOMPARE(captions, QStringList({utf8(text::digits_label), utf8(text::compute_button),
                                    utf8(text::records_button), utf8(text::explain_button),
                                    utf8(text::exit_button)}));
    for (int k = 0; k < 15; ++k) QCOMPARE(form.size_list->itemText(k), utf8(text::size_items[k]));
  }
  // Every caption fits its control; every English item fits the list beside its arrow.
  for (QPushButton* button : {form.compute_button, form.quit_button, form.explain_button, form.records_button})
    QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) < button->width() - 8);
  QVERIFY(form.size_label->x() + form.size_label->width() < form.compute_button->x());
  QVERIFY(form.size_label->fontMetrics().horizontalAdvance(form.size_label->text()) <=
          form.size_label->width());
  // The row stands at its places in every language.
  QCOMPARE(form.size_label->pos(), QPoint(32, 8));
  QCOMPARE(form.compute_button->pos(), QPoint(166, 16));
  QCOMPARE(form.quit_button->pos(), QPoint(451, 16));
  for (int k = 0; english() && k < 15; ++k) {
    QVERIFY(form.size_list->fontMetrics().horizontalAdvance(form.size_list->itemText(k)) <=
            form.size_list->width() - 20);
  }
}

void LanguageTest::explanation_in_columns() {
  TempDir dir;
  RecordingForm form;
  QVERIFY(click_and_finish(form, form.explain_button));
  const QStringList lines = memo_lines(form);
  QCOMPARE(lines.size(), 30);
  verify_columns(form, lines);
  for (int i = 0; i < 30; ++i) {
    if (!english()) {
      QCOMPARE(lines[i], utf8(text::explanation[i]));
      continue;
    }
    QVERIFY2(ascii(lines[i]), qPrintable(lines[i]));
    if (i >= 12 && i <= 26) {
      // The size, then the time: two right-aligned fields of 17 columns.
      QVERIFY2(QRegularExpression("^ *[\\d,]+ {2,}~?[\\d. a-z]+ s$").match(lines[i]).hasMatch(),
               qPrintable(lines[i]));
      QCOMPARE(lines[i].size(), 34);
      QVERIFY(lines[i][16].isDigit());
    }
  }
}

void LanguageTest::records_in_columns() {
  TempDir dir;
  write_file("kiroku.dat", "1\n-1\n-1\n-1\n-1\n-1\n3725\n-1\n-1\n-1\n-1\n-1\n-1\n35999999\n-1\n");
  RecordingForm form;
  QVERIFY(click_and_finish(form, form.records_button));
  const QStringList lines = memo_lines(form).mid(0, 15);  // the history's lines follow
  QCOMPARE(lines.size(), 15);
  verify_columns(form, lines);
  if (!english()) {
    QCOMPARE(lines[0], QString("    1.6万桁   0時間 00分 01秒"));
    QCOMPARE(lines[1], QString("    3.2万桁  -- まだ未計算です。"));
    return;
  }
  QCOMPARE(lines[0], QString("     16,384 digits   0 h 00 min 01 s"));
  QCOMPARE(lines[1], QString("     32,768 digits  -- not computed yet"));
  QCOMPARE(lines[6], QString("  1,048,576 digits   1 h 02 min 05 s"));
  QCOMPARE(lines[13], QString("134,217,728 digits9999 h 59 min 59 s"));
  QCOMPARE(lines[14], QString("268,435,456 digits  -- not computed yet"));
}

void LanguageTest::run_and_log() {
  TempDir dir;
  RecordingForm form;
  QVERIFY(run_smallest_size(form));
  QCOMPARE(form.boxes.size(), 1);
  QCOMPARE(form.boxes[0].icon, BoxIcon::plain);
  const QStringList lines = memo_lines(form);
  QCOMPARE(lines.size(), 17);
  verify_columns(form, lines);
  if (english()) {
    QCOMPARE(form.boxes[0].text, QString("The computation is finished."));
    QCOMPARE(form.boxes[0].caption, QString("kelvoru"));
    QCOMPARE(lines[0], QString("Computing pi to 16,384 digits in 11 passes."));
    const QString elapsed = "^ {3}0 h \\d\\d min \\d\\d s  ";
    const QStringList ends = {"Initial values computed.", "Pass  1 finished.",
                              "Pass 11 finished.", "Result written to pi.dat.",
                              "All digits match the known pi."};
    const QStringList at = {lines[3], lines[4], lines[14], lines[15], lines[16]};
    for (int i = 0; i < 5; ++i) {
      QVERIFY2(QRegularExpression(elapsed + QRegularExpression::escape(ends[i]) + "$")
                   .match(at[i])
                   .hasMatch(),
               qPrintable(at[i]));
    }
    for (const QString& line : lines) QVERIFY2(ascii(line), qPrintable(line));
  } else {
    QCOMPARE(form.boxes[0].text, utf8(text::finished));
    QCOMPARE(form.boxes[0].caption, utf8(text::program_title));
    QCOMPARE(lines[0], utf8(text::run_announcement).replace("%s桁", "16384桁").replace("%d回", "11回"));
  }
  // The log line is the system's, in CP932, whatever the language: "    16384桁を   0時間 ".
  QVERIFY2(QRegularExpression("^    16384\\x8c\\x85\\x82\\xf0   0\\x8e\\x9e\\x8a\\xd4 \\d\\d\\x95\\xaa "
                              "\\d\\d\\x95b\\x82\\xc5\\x8cv\\x8eZ\\x82\\xb5\\x82\\xdc\\x82\\xb5\\x82"
                              "\\xbd\\x81B\\x93\\xfa\\x8e\\x9e \\w{3} \\w{3} [ \\d]\\d "
                              "\\d\\d:\\d\\d:\\d\\d \\d{4}\\n$")
               .match(log_text())
               .hasMatch(),
           qPrintable(log_text()));
}

void LanguageTest::qt_dialog_buttons() {
  QMessageBox box(QMessageBox::Warning, "", "", QMessageBox::Ok | QMessageBox::Cancel);
  const QString cancel = box.button(QMessageBox::Cancel)->text().remove('&');
  QCOMPARE(cancel, QString(english() ? "Cancel" : "キャンセル"));
}

// The program's application object (which chooses the language), then the tests above;
// code names the language the locale is expected to give ("ja" or "en").
int run_language_test(int argc, char** argv, const char* code) {
  Application application(argc, argv);
  LanguageTest test(code);
  return QTest::qExec(&test, 1, argv);
}

#include "main_window_language_test.moc"
