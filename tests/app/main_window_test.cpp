// The window: its controls at start-up, the four commands through the real form and toolkit,
// the worker thread, a run's progress, stop and close, and the exit status. Runs on Qt's
// offscreen platform; message boxes and the close question are answered by a form whose
// presenters are replaced, so no dialog opens unless a test opens it on purpose.
#include <signal.h>
#include <unistd.h>

#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QXYSeries>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/child_process.h"
#include "app/display_check.h"
#include "app/chart_axes.h"
#include "app/main_window.h"
#include "app/records_chart.h"
#include "app/signal_stop.h"
#include "app/window_fixture.h"
#include "support/pi_digits.h"
#include "system/dir_lock.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

Q_DECLARE_METATYPE(std::vector<BestTime>)

namespace {

const char* const size_items[15] = {
    "       １．６万桁",
    "       ３．２万桁",
    "       ６．５万桁",
    "　       １３万桁",
    "　       ２６万桁",
    "　       ５２万桁",
    "       １０４万桁",
    "       ２０９万桁",
    "       ４１９万桁   ",
    "       ８３８万桁",
    "     １６７７万桁",
    "     ３３５５万桁",
    "     ６７１０万桁",
    " １億３４２１万桁",
    " ２億６８４３万桁",
};

const char* const explanation[30] = {
    "１．プログラムについて",
    "    プログラム名をケルボルとします。ガウス・ルジャンドル",
    "    の公式を利用して円周率を計算しています。",
    "２．動作するＯＳ",
    "　　Window95,Windows98,WindowsNT上での動作を確認しています。",
    "３．最大計算桁数",
    "　　１ギガバイトのメモリで２億６８４３万桁まで計算します。",
    "４．１０４万桁当たりの必要メモリ等",
    "    メモリは約４メガバイト、ハ－ドディスクは約７メガバイト",
    "    の容量が必要です。",
    "５．計算速度",
    "    PIII-550MHz、メモリ1024MB、SCSIハ－ドディスク9GB環境で",
    "          1.6万桁              1秒",
    "          3.2万桁              3秒",
    "          6.5万桁              7秒",
    "           13万桁             14秒",
    "           26万桁             32秒",
    "           52万桁          1分12秒",
    "          104万桁          2分40秒",
    "          209万桁          6分03秒",
    "          419万桁         13分48秒",
    "          838万桁         29分45秒",
    "         1677万桁    1時間04分21秒",
    "         3355万桁    2時間24分57秒",
    "         6710万桁    5時間03分29秒",
    "      1億3421万桁   11時間00分15秒",
    "      2億6843万桁   23時間59分56秒",
    "    ･K6/2、K6/3でもある程度の計算速度を保持しています。",
    "※このソフトの使用により生じたいかなる不利益については",
    "  責任を負いかねます。",
};

const char* const size_labels[15] = {
    "    1.6万桁",
    "    3.2万桁",
    "    6.5万桁",
    "     13万桁",
    "     26万桁",
    "     52万桁",
    "    104万桁",
    "    209万桁",
    "    419万桁",
    "    838万桁",
    "   1677万桁",
    "   3355万桁",
    "   6710万桁",
    "1億3421万桁",
    "2億6843万桁",
};

// Where QSettings keeps the window's settings during the tests.
QString settings_folder;

// Lets the window work until a memo line matches pattern.
bool wait_for_line(const MainWindow& form, const QString& pattern) {
  const QRegularExpression re(pattern);
  return QTest::qWaitFor(
      [&] {
        for (const QString& line : memo_lines(form))
          if (re.match(line).hasMatch()) return true;
        return false;
      },
      120000);
}

// The files a user has in the folder before a run, and the run's own transient files.
const char* const user_files[] = {"pi.dat", "pi.log", "kiroku.dat"};
const char* const run_files[] = {"i1.dat", "i2.dat",  "i3.dat",     "i4.dat",        "i5.dat",
                                 "i6.dat", "pai.dat", "pi.dat.tmp", "kiroku.dat.tmp"};

void prepare_user_files() {
  write_file("pi.dat", "3.\n\nold digits\n");
  write_file("pi.log", "old log line\n");
  write_file("kiroku.dat", "1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n");
}

// The user's files are byte for byte as prepare_user_files left them, and no file of a run is
// left.
bool folder_as_prepared() {
  const char* const contents[] = {"3.\n\nold digits\n", "old log line\n",
                                  "1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n"};
  for (int i = 0; i < 3; ++i) {
    if (read_file(user_files[i]) != contents[i]) return false;
  }
  for (const char* name : run_files) {
    if (file_exists(name)) return false;
  }
  return true;
}

const QString stop_line = "^ {3}0時間 \\d\\d分 \\d\\d秒  計算を中止しました。$";
const QString first_pass = "1回目のル－プを終了しました。$";

// The digits of pi.dat, whatever their layout.
std::string pi_dat_digits() {
  std::string digits;
  for (char c : read_file("pi.dat")) {
    if (c != ' ' && c != '\n') digits += c;
  }
  return digits;
}

}  // namespace

class WindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Watchdog> watchdog;

 private slots:
  // Each test function under a watchdog that names it: the longest takes about 12 s.
  void init() {
    QString name = QString("WindowTest::%1").arg(QTest::currentTestFunction());
    if (QTest::currentDataTag() != nullptr) name += QString("(%1)").arg(QTest::currentDataTag());
    watchdog = std::make_unique<Watchdog>(std::chrono::seconds(120), name.toStdString());
  }
  void cleanup() { watchdog.reset(); }
  void start_up();
  void explanation_replaces_memo();
  void records_view();
  void records_open_the_chart();
  void chart_axes_data();
  void chart_axes();
  void chart_place_data();
  void chart_place();
  void compute_without_choice();
  void compute_in_a_busy_folder();
  void compute_smallest_size();
  void clock_stops_with_the_run();
  void exit_button_ends_with_status_1();
  void status_times_data();
  void status_times();
  void progress_of_a_run();
  void stop_then_new_run();
  void close_during_run_no();
  void close_during_run_yes();
  void close_question_texts();
  void sigterm_stops_run();
  void signal_during_commit();
  void signal_during_closing_box();
  void lost_display_cleans_up();
  void open_working_folder();
  void layout_gives_the_memo_the_room();
  void minimum_size_keeps_every_control_whole();
  void remembers_size_and_position();
  void display_check_data();
  void display_check();
  void no_display_one_line_data();
  void no_display_one_line();
};

void WindowTest::start_up() {
  TempDir dir;
  MainWindow form;
  QCOMPARE(form.windowTitle(), QString("kelvoru"));
  QVERIFY(!form.windowIcon().isNull());
  QVERIFY(form.memo->toPlainText().isEmpty());
  QVERIFY(form.memo->isReadOnly());
  QCOMPARE(form.size_label->text(), QString("求める桁数"));
  QCOMPARE(form.size_label->pos(), QPoint(32, 8));

  QCOMPARE(form.size_list->currentIndex(), -1);
  QVERIFY(!form.size_list->isEditable());
  QCOMPARE(form.size_list->count(), 15);
  for (int k = 0; k < 15; ++k) {
    QCOMPARE(form.size_list->itemText(k).toStdString(), std::string(size_items[k]));
  }

  const struct {
    QWidget* control;
    QRect geometry;
    const char* caption;
  } controls[] = {
      {form.size_list, {24, 24, 129, 20}, nullptr}, {form.compute_button, {166, 16, 75, 33}, "計算"},
      {form.records_button, {262, 16, 73, 33}, "記録"},     {form.explain_button, {357, 16, 73, 33}, "説明"},
      {form.quit_button, {451, 16, 73, 33}, "終了"},     {form.memo, {24, 64, 505, 505}, nullptr},
      {form.status, {24, 577, 505, 72}, nullptr},
  };
  for (const auto& c : controls) {
    QCOMPARE(c.control->geometry(), c.geometry);
    if (c.caption != nullptr) {
      QCOMPARE(static_cast<QPushButton*>(c.control)->text(), QString(c.caption));
    }
  }

  // Tab order: the memo, the list, then 計算, 終了, 説明, 記録.
  const QList<QWidget*> expected = {form.memo,   form.size_list, form.compute_button,
                                    form.quit_button, form.explain_button,   form.records_button};
  QList<QWidget*> chain;
  for (QWidget* w = form.memo; chain.size() < expected.size(); w = w->nextInFocusChain()) {
    if (expected.contains(w)) chain.append(w);
  }
  QCOMPARE(chain, expected);

  // The window grew by the status area below the memo, which is empty but for the folder.
  QCOMPARE(form.size(), QSize(554, 590 + 8 + 72));
  QVERIFY(form.status->times->text().isEmpty());
  QVERIFY(form.status->bar->text().isEmpty());
  QCOMPARE(form.status->folder->toolTip(), QDir::toNativeSeparators(QDir::currentPath()));
  QVERIFY(form.status->folder->text().startsWith("作業フォルダ："));
  QCOMPARE(form.status->open_folder->text(), QString("フォルダを開く"));
}

void WindowTest::explanation_replaces_memo() {
  TempDir dir;
  RecordingForm form;
  form.memo->add("前の内容");
  form.memo->add("previous");
  QVERIFY(click_and_finish(form, form.explain_button));
  QStringList expected;
  for (const char* line : explanation) expected.append(QString::fromUtf8(line));
  QCOMPARE(memo_lines(form), expected);
  verify_columns(form, expected);
  QVERIFY(form.boxes.isEmpty());
}

void WindowTest::records_view() {
  TempDir dir;
  write_file("kiroku.dat", "1\n-1\n-1\n-1\n-1\n-1\n3725\n-1\n-1\n-1\n-1\n-1\n-1\n35999999\n-1\n");
  RecordingForm form;
  QVERIFY(click_and_finish(form, form.records_button));
  QStringList expected;
  for (const char* label : size_labels) {
    expected.append(QString::fromUtf8(label) + "  -- まだ未計算です。");
  }
  expected[0] = "    1.6万桁   0時間 00分 01秒";
  expected[6] = "    104万桁   1時間 02分 05秒";
  expected[13] = "1億3421万桁9999時間 59分 59秒";
  // Below the fifteen records, as in the terminal: no best time in an empty history, this machine.
  const QStringList lines = memo_lines(form);
  QCOMPARE(lines.mid(0, 15), expected);
  verify_columns(form, expected);
  QCOMPARE(lines.size(), 17);
  QCOMPARE(lines[15], QString());
  QVERIFY2(lines[16].startsWith("This machine: "), qPrintable(lines[16]));
  QVERIFY(form.boxes.isEmpty());
}

void WindowTest::records_open_the_chart() {
  TempDir dir;
  const struct {
    int k, threads;
    int64_t nanoseconds;
  } runs[] = {{0, 1, 80'000'000}, {0, 2, 70'000'000}, {1, 2, 150'000'000}, {1, 2, 160'000'000}};
  for (const auto& r : runs) {
    HistoryRun run;
    run.started = "2026-12-16T14:03:35Z";
    run.size_index = r.k;
    run.digits = 16384 << r.k;
    run.nanoseconds = r.nanoseconds;
    run.threads = r.threads;
    run.verdict = verdict_correct;
    run.machine = gather_machine_facts(r.threads);
    std::string message;
    QVERIFY(history_append(run, message));
  }
  RecordingForm form;
  QVERIFY(click_and_finish(form, form.records_button));
  const QStringList lines = memo_lines(form);
  QCOMPARE(lines.mid(15, 5), (QStringList{"", "Best times in runs.db, by threads:",
                                          "     16,384 digits, threads  1:      0.080 s",
                                          "     16,384 digits, threads  2:      0.070 s",
                                          "     32,768 digits, threads  2:      0.150 s"}));
  auto* chart = form.findChild<RecordsChart*>();
  QVERIFY(chart != nullptr);
  QVERIFY(chart->isWindow() && chart->isVisible());
  const QList<QAbstractSeries*> series = chart->chart()->series();
  QCOMPARE(series.size(), 3);  // the expected growth, then one and two threads
  const auto points = [&](int i) { return static_cast<QXYSeries*>(series[i])->points(); };
  QCOMPARE(points(1), QList<QPointF>{QPointF(16384, 0.08)});
  QCOMPARE(points(2), (QList<QPointF>{QPointF(16384, 0.07), QPointF(32768, 0.15)}));
  // The growth is fitted to the fastest time of each size: as far above some as below others.
  QCOMPARE(points(0).size(), 2);
  const double off = std::log(points(0)[0].y() / 0.07) + std::log(points(0)[1].y() / 0.15);
  QVERIFY(std::abs(off) < 1e-12);
  QVERIFY(points(0)[1].y() / points(0)[0].y() > 2);  // n·log²n grows faster than n
}

// The chart's axes for given points: the sizes labelled with separators, the times in 1-2-5
// steps, at least two labels on each axis whatever the points.
void WindowTest::chart_axes_data() {
  QTest::addColumn<std::vector<BestTime>>("best");
  QTest::addColumn<QStringList>("digits");
  QTest::addColumn<QStringList>("seconds");
  const auto at = [](int k, double seconds) {
    return BestTime{k, 16384 << k, 2, static_cast<int64_t>(seconds * 1e9), 0, 1, ""};
  };
  QTest::newRow("no point") << std::vector<BestTime>{}
                            << QStringList{"16,384", "65,536", "262,144", "1,048,576",
                                           "4,194,304", "16,777,216", "67,108,864", "268,435,456"}
                            << QStringList{"0.01", "0.1", "1", "10", "100", "1,000", "10,000"};
  QTest::newRow("one point") << std::vector<BestTime>{at(6, 0.612)} << QStringList{"1,048,576"}
                             << QStringList{"0.2", "0.5", "1"};
  QTest::newRow("two points") << std::vector<BestTime>{at(0, 0.018), at(1, 0.04)}
                              << QStringList{"16,384", "32,768"}
                              << QStringList{"0.01", "0.02", "0.05"};
  std::vector<BestTime> fifteen;
  for (int k = 0; k < 15; ++k) fifteen.push_back(at(k, 0.018 * std::pow(2.3, k)));
  QTest::newRow("fifteen points")
      << fifteen
      << QStringList{"16,384", "65,536", "262,144", "1,048,576", "4,194,304", "16,777,216",
                     "67,108,864", "268,435,456"}
      << QStringList{"0.01", "0.1", "1", "10", "100", "1,000"};
}

void WindowTest::chart_axes() {
  QFETCH(std::vector<BestTime>, best);
  QFETCH(QStringList, digits);
  QFETCH(QStringList, seconds);
  const ChartAxes axes = ::chart_axes(best);
  const auto labels = [](const LogAxis& axis) {
    QStringList shown;
    for (const AxisTick& tick : axis.ticks) {
      if (tick.at < axis.low || tick.at > axis.high) return QStringList{"outside the range"};
      shown << QString::fromStdString(tick.label);
    }
    return shown;
  };
  QCOMPARE(labels(axes.digits), digits);
  QCOMPARE(labels(axes.seconds), seconds);
  for (const BestTime& b : best) {  // every point inside both ranges
    QVERIFY(axes.digits.low < b.digits && b.digits < axes.digits.high);
    QVERIFY(axes.seconds.low < b.nanoseconds / 1e9 && b.nanoseconds / 1e9 < axes.seconds.high);
  }
}

// Where the chart opens: beside the window when there is room, else over it, always inside the
// screen's available area.
void WindowTest::chart_place_data() {
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QRect>("window");
  QTest::addColumn<QPoint>("place");
  QTest::newRow("room on the right") << QRect(0, 0, 1920, 1080) << QRect(223, 122, 562, 700)
                                     << QPoint(793, 122);
  QTest::newRow("room on the left only") << QRect(0, 0, 1920, 1080) << QRect(1300, 100, 562, 700)
                                         << QPoint(652, 100);
  QTest::newRow("no room beside: over it") << QRect(0, 0, 1024, 768) << QRect(223, 122, 562, 700)
                                           << QPoint(145, 122);
  QTest::newRow("window low on a panel's screen") << QRect(0, 30, 1920, 1000)
                                                   << QRect(100, 800, 562, 700) << QPoint(670, 570);
  QTest::newRow("screen smaller than the chart") << QRect(0, 0, 600, 400) << QRect(0, 0, 562, 380)
                                                 << QPoint(0, 0);
}

void WindowTest::chart_place() {
  QFETCH(QRect, available);
  QFETCH(QRect, window);
  QFETCH(QPoint, place);
  QCOMPARE(::chart_place(available, window, QSize(640, 460)), place);
}

// 計算 into a folder that another run holds: refused before any run state shows, the status
// area saying why, the memo as it was.
void WindowTest::compute_in_a_busy_folder() {
  TempDir dir;
  DirLock other;
  QVERIFY(other.held());
  RecordingForm form;
  form.memo->add("前の内容");
  form.size_list->setCurrentIndex(0);
  form.compute_button->click();
  QVERIFY(!form.busy());
  QCOMPARE(form.boxes.size(), 1);
  const RecordingForm::Box& box = form.boxes[0];
  QCOMPARE(box.text, QString("このフォルダでは別の計算が実行中です。"));
  QCOMPARE(box.icon, BoxIcon::warning);
  QCOMPARE(box.title, QString("kelvoru"));
  QCOMPARE(box.compute_caption, QString("計算"));
  QCOMPARE(form.status->times->text(),
           QString("別の計算がこのフォルダを使っているため、計算を始めませんでした。"));
  QVERIFY(form.status->bar->text().isEmpty());
  QCOMPARE(form.memo->toPlainText(), QString("前の内容"));
  QVERIFY(!file_exists("i1.dat"));
}

void WindowTest::compute_without_choice() {
  TempDir dir;
  RecordingForm form;
  form.memo->add("前の内容");
  QVERIFY(click_and_finish(form, form.compute_button));
  QCOMPARE(form.boxes.size(), 1);
  const RecordingForm::Box& box = form.boxes[0];
  QCOMPARE(box.text, QString("桁数を設定してください。"));
  QCOMPARE(box.caption, QString("円周率"));
  QCOMPARE(box.icon, BoxIcon::warning);
  QVERIFY(box.on_window_thread);
  QCOMPARE(form.memo->toPlainText(), QString("前の内容"));
  // No run mode behind the box: neither the title, nor 中止, nor a clock.
  QCOMPARE(box.title, QString("kelvoru"));
  QCOMPARE(box.compute_caption, QString("計算"));
  QVERIFY(box.times.isEmpty());
  QVERIFY(form.status->times->text().isEmpty());
  QVERIFY(form.status->bar->text().isEmpty());
}

// The status area's clock stops when the run's time is taken: while the closing box waits it
// shows the memo's closing time with two decimals, and the finished run keeps that figure.
void WindowTest::clock_stops_with_the_run() {
  TempDir dir;
  RecordingForm form;
  form.box_open_ms = 1300;
  QVERIFY(run_smallest_size(form));
  QCOMPARE(form.boxes.size(), 1);
  const QRegularExpressionMatch at_box =
      QRegularExpression("^経過 (\\d+)\\.\\d\\d秒$").match(form.boxes[0].times);
  QVERIFY2(at_box.hasMatch(), qPrintable(form.boxes[0].times));
  QCOMPARE(form.status->times->text(), form.boxes[0].times + "　計算が終了しました。");
  const QRegularExpressionMatch memo =
      QRegularExpression("^ {3}0時間 00分 (\\d\\d)秒  計算結果をpi.datに出力しました。$")
          .match(memo_lines(form).at(memo_lines(form).size() - 2));
  QVERIFY(memo.hasMatch());
  QCOMPARE(at_box.captured(1).toInt(), memo.captured(1).toInt());
  // The figure itself: fractions under a minute, the memo's style from a minute on.
  const struct {
    double seconds;
    const char* text;
  } rows[] = {{0.537, "経過 0.53秒"}, {59.999, "経過 59.99秒"}, {61.5, "経過 0時間 01分 01秒"}};
  for (const auto& r : rows) QCOMPARE(status_elapsed(r.seconds), QString(r.text));
}

void WindowTest::compute_smallest_size() {
  TempDir dir;
  RecordingForm form;
  QVERIFY(run_smallest_size(form));

  // The closing box, shown on the window's thread while the window refused to close and
  // offered no other command.
  QCOMPARE(form.boxes.size(), 1);
  const RecordingForm::Box& box = form.boxes[0];
  QCOMPARE(box.text, QString("計算が終了しました。"));
  QCOMPARE(box.caption, QString("円周率"));
  QCOMPARE(box.icon, BoxIcon::plain);
  QVERIFY(box.on_window_thread);
  QVERIFY(!box.closed);
  QVERIFY(!box.controls_enabled);
  QCOMPARE(box.title, QString("kelvoru"));  // the run is over: no "— 100%", and 計算 again
  QCOMPARE(box.compute_caption, QString("計算"));
  QVERIFY(form.isVisible());
  QVERIFY(form.compute_button->isEnabled() && form.size_list->isEnabled());

  // Three start lines, the initial values, eleven passes, the result and its check.
  const QString elapsed = "^ {3}0時間 \\d\\d分 \\d\\d秒  ";
  QStringList patterns = {
      "^円周率を16384桁まで計算します。11回のル－プとなります。$",
      "^物理メモリ=\\d+MB 空きメモリ=\\d+MB 使用メモリ=57kB$",
      "^計算開始日時：\\w{3} \\w{3} [ \\d]\\d \\d\\d:\\d\\d:\\d\\d \\d{4} $",
      elapsed + "初期値の計算を終了しました。$",
  };
  for (int pass = 1; pass <= 11; ++pass) {
    patterns.append(elapsed + QString::asprintf("%2d", pass) + "回目のル－プを終了しました。$");
  }
  patterns.append(elapsed + "計算結果をpi.datに出力しました。$");
  patterns.append(elapsed + "全桁が既知の円周率と一致しました。$");
  const QStringList lines = memo_lines(form);
  QCOMPARE(lines.size(), patterns.size());
  for (int i = 0; i < lines.size(); ++i) {
    QVERIFY2(QRegularExpression(patterns[i]).match(lines[i]).hasMatch(), qPrintable(lines[i]));
  }

  // The digits themselves, whatever their layout.
  std::string digits;
  for (char c : read_file("pi.dat")) {
    if (c != ' ' && c != '\n') digits += c;
  }
  QCOMPARE(digits, "3." + mpfr_pi_decimals(16384));
  QVERIFY(!file_exists("pai.dat"));
}

void WindowTest::exit_button_ends_with_status_1() {
  ChildProcess child;
  child.start(QCoreApplication::applicationFilePath(), {"--click-exit"});
  QVERIFY(child.waitForFinished(60000));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 1);
}

void WindowTest::status_times_data() {
  QTest::addColumn<double>("elapsed");
  QTest::addColumn<double>("left");
  QTest::addColumn<QString>("text");
  QTest::newRow("example") << 80.0 << 190.0 << "経過 0時間 01分 20秒　残り約 0時間 03分 10秒";
  QTest::newRow("no estimate") << 0.4 << -1.0 << "経過 0時間 00分 00秒　残り時間を見積もっています";
  QTest::newRow("left rounds up") << 59.99 << 0.2 << "経過 0時間 00分 59秒　残り約 0時間 00分 01秒";
  QTest::newRow("hours") << 3725.5 << 36000.0 << "経過 1時間 02分 05秒　残り約 10時間 00分 00秒";
  QTest::newRow("none left") << 12.0 << 0.0 << "経過 0時間 00分 12秒　残り約 0時間 00分 00秒";
}

void WindowTest::status_times() {
  QFETCH(double, elapsed);
  QFETCH(double, left);
  QFETCH(QString, text);
  QCOMPARE(::status_times(progress_view(ProgressReport{0.0, elapsed, left, 0, 0}, 0.0)), text);
}

// While a run goes: 計算 reads 中止 and is the one control that works, the bar, the title and
// the times move forward, never back; at the end the bar is full, the title plain again and
// the outcome shown.
void WindowTest::progress_of_a_run() {
  TempDir dir;
  RecordingForm form;
  form.show();
  form.size_list->setCurrentIndex(5);
  form.compute_button->click();
  QVERIFY(form.computing());
  QCOMPARE(form.compute_button->text(), QString("中止"));
  QVERIFY(form.compute_button->isEnabled());
  QVERIFY(!form.size_list->isEnabled() && !form.quit_button->isEnabled() &&
          !form.explain_button->isEnabled() && !form.records_button->isEnabled());
  const QRegularExpression title("^kelvoru — (\\d+)%$");
  int last_bar = 0, last_title = 0, samples = 0;
  while (form.busy()) {
    QTest::qWait(20);
    if (!form.busy() || !form.boxes.isEmpty()) break;
    const QRegularExpressionMatch m = title.match(form.windowTitle());
    QVERIFY2(m.hasMatch(), qPrintable(form.windowTitle()));
    QVERIFY(m.captured(1).toInt() >= last_title);
    QVERIFY(form.status->bar->value() >= last_bar);
    // The clock runs until the run's time is taken, and then shows that figure.
    QVERIFY(QRegularExpression("^経過 (0時間 |\\d+\\.\\d\\d秒$)").match(form.status->times->text()).hasMatch());
    last_title = m.captured(1).toInt();
    last_bar = form.status->bar->value();
    ++samples;
  }
  QVERIFY(QTest::qWaitFor([&] { return !form.busy(); }, 120000));
  QVERIFY(samples > 0);
  QCOMPARE(form.boxes.size(), 1);
  QCOMPARE(form.status->bar->value(), 100);
  QCOMPARE(form.windowTitle(), QString("kelvoru"));
  QVERIFY(form.status->times->text().endsWith("　計算が終了しました。"));
  QCOMPARE(form.compute_button->text(), QString("計算"));
}

// 中止 during a run of several seconds: the run ends with the stop line and no box, the user's
// files are as they were and no file of the run is left; every control comes back, and a new
// run started at once computes the right digits.
void WindowTest::stop_then_new_run() {
  TempDir dir;
  prepare_user_files();
  RecordingForm form;
  form.show();
  form.size_list->setCurrentIndex(7);
  form.compute_button->click();
  QVERIFY(wait_for_line(form, first_pass));
  QCOMPARE(form.compute_button->text(), QString("中止"));
  form.compute_button->click();
  QVERIFY(QTest::qWaitFor([&] { return !form.busy(); }, 120000));
  QVERIFY(form.boxes.isEmpty());
  const QStringList lines = memo_lines(form);
  QVERIFY2(QRegularExpression(stop_line).match(lines.back()).hasMatch(), qPrintable(lines.back()));
  QVERIFY(folder_as_prepared());
  for (QWidget* control : {static_cast<QWidget*>(form.size_list), static_cast<QWidget*>(form.compute_button),
                           static_cast<QWidget*>(form.quit_button), static_cast<QWidget*>(form.explain_button),
                           static_cast<QWidget*>(form.records_button)}) {
    QVERIFY(control->isEnabled());
  }
  QCOMPARE(form.compute_button->text(), QString("計算"));
  QCOMPARE(form.windowTitle(), QString("kelvoru"));
  QVERIFY(form.status->times->text().endsWith("　計算を中止しました。"));

  form.size_list->setCurrentIndex(0);
  QVERIFY(click_and_finish(form, form.compute_button));
  QCOMPARE(form.boxes.size(), 1);
  QCOMPARE(form.boxes[0].text, QString("計算が終了しました。"));
  QCOMPARE(pi_dat_digits(), "3." + mpfr_pi_decimals(16384));
}

// Closing during a run and answering いいえ: the run goes on to its end and the window stays.
void WindowTest::close_during_run_no() {
  TempDir dir;
  RecordingForm form;
  form.show();
  form.size_list->setCurrentIndex(4);
  form.compute_button->click();
  QVERIFY(!form.close());
  QCOMPARE(form.questions, 1);
  QVERIFY(QTest::qWaitFor([&] { return !form.busy(); }, 120000));
  QVERIFY(form.isVisible());
  QCOMPARE(form.boxes.size(), 1);
  QCOMPARE(form.boxes[0].text, QString("計算が終了しました。"));
  QVERIFY(file_exists("pi.dat"));
}

// Closing during a run and answering はい: the run stops as by 中止 and the window closes.
void WindowTest::close_during_run_yes() {
  TempDir dir;
  prepare_user_files();
  RecordingForm form;
  form.answer_yes = true;
  form.show();
  form.size_list->setCurrentIndex(7);
  form.compute_button->click();
  QVERIFY(wait_for_line(form, first_pass));
  form.close();
  QCOMPARE(form.questions, 1);
  QVERIFY(QTest::qWaitFor([&] { return !form.isVisible(); }, 120000));
  QVERIFY(!form.busy());
  QVERIFY(form.boxes.isEmpty());
  QVERIFY(QRegularExpression(stop_line).match(memo_lines(form).back()).hasMatch());
  QVERIFY(folder_as_prepared());
}

// The close question itself: its text, its caption and its two Japanese buttons; いいえ keeps
// the run going.
void WindowTest::close_question_texts() {
  TempDir dir;
  MainWindow form;
  form.show();
  form.size_list->setCurrentIndex(4);
  QStringList buttons;
  QString text, caption;
  QTimer::singleShot(100, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    text = box->text();
    caption = box->windowTitle();
    for (QAbstractButton* b : box->buttons()) buttons.append(b->text());
    for (QAbstractButton* b : box->buttons())
      if (b->text() == "いいえ") b->click();
  });
  form.compute_button->click();
  QVERIFY(!form.close());
  QCOMPARE(text, QString("計算を中止して終了しますか？"));
  QCOMPARE(caption, QString("円周率"));
  buttons.sort();
  QCOMPARE(buttons, (QStringList{"いいえ", "はい"}));
  // The run goes on; its closing box is answered here as the user would.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  closer.start(50);
  QVERIFY(QTest::qWaitFor([&] { return !form.busy(); }, 120000));
  QVERIFY(form.isVisible());
  QVERIFY(file_exists("pi.dat"));
}

// SIGTERM to the window program during a run: the run stops, no scratch file is left, the
// user's files are as they were, and the program ends with 128 + 15.
void WindowTest::sigterm_stops_run() {
  TempDir dir;
  prepare_user_files();
  ChildProcess child;
  child.start(QCoreApplication::applicationFilePath(), {"--signal-run"});
  QVERIFY(child.waitForStarted(60000));
  QVERIFY(QTest::qWaitFor([&] { return child.readAllStandardOutput().contains("running"); },
                          120000));
  ::kill(static_cast<pid_t>(child.processId()), SIGTERM);
  QVERIFY(child.waitForFinished(60000));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 128 + SIGTERM);
  QVERIFY(folder_as_prepared());
}

// SIGTERM or SIGHUP while the results are being put in place (every sync after pi.dat.tmp's held
// up two seconds by strace's fault injection): the commit finishes or has not begun, and the
// program ends with 128 + the signal at once, never waiting on the closing box; the user's
// files are all new or all as they were, and no file of the run is left.
void WindowTest::signal_during_commit() {
  if (QStandardPaths::findExecutable("strace").isEmpty()) QSKIP("strace is not installed");
  for (const int sig : {SIGTERM, SIGHUP}) {
    TempDir dir;
    prepare_user_files();
    ChildProcess child;
    child.start("strace", {"-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                           "inject=fsync:delay_enter=2000000:when=2+",
                           QCoreApplication::applicationFilePath(), "--commit-run"});
    QVERIFY(child.waitForStarted(60000));
    QByteArray out;
    QVERIFY(QTest::qWaitFor(
        [&] { return (out += child.readAllStandardOutput()).contains('\n'); }, 60000));
    const pid_t pid = static_cast<pid_t>(out.trimmed().toLong());
    QVERIFY(pid > 0);
    child.guard.hold(pid);  // strace, when killed, would leave it running
    QVERIFY(QTest::qWaitFor([] { return file_exists("kiroku.dat.tmp"); }, 120000));
    ::kill(pid, sig);
    const bool ended = child.waitForFinished(20000);
    if (!ended) child.kill();
    QVERIFY2(ended, "the program waits on its closing box");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 128 + sig);
    const bool all_new = read_file("pi.dat").size() == 18043 &&
                         read_file("kiroku.dat").rfind("0\n", 0) == 0 &&
                         read_file("pi.log").size() > std::string("old log line\n").size();
    QVERIFY(all_new || folder_as_prepared());
    for (const char* name : run_files) QVERIFY2(!file_exists(name), name);
  }
}

// SIGTERM, SIGINT or SIGHUP while the closing box waits for OK: the box closes and the program
// ends with 128 + the signal, the results saved.
void WindowTest::signal_during_closing_box() {
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    TempDir dir;
    prepare_user_files();
    ChildProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--box-run"});
    QVERIFY(child.waitForStarted(60000));
    QByteArray out;
    QVERIFY(QTest::qWaitFor(
        [&] { return (out += child.readAllStandardOutput()).contains("box"); }, 120000));
    ::kill(static_cast<pid_t>(child.processId()), sig);
    const bool ended = child.waitForFinished(20000);
    if (!ended) child.kill();
    QVERIFY2(ended, "the box keeps the program alive");
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 128 + sig);
    QCOMPARE(read_file("pi.dat").size(), size_t{18043});
  }
}

// The X server goes away during a run (Xvfb ended): the run stops, no file of it is left, the
// user's files are as they were, and the program ends with 128 + SIGHUP, not 終了's 1.
void WindowTest::lost_display_cleans_up() {
  if (QStandardPaths::findExecutable("Xvfb").isEmpty()) QSKIP("Xvfb is not installed");
  int display = 90;
  while (display < 100 && QFile::exists(QString("/tmp/.X%1-lock").arg(display))) ++display;
  ChildProcess server;
  server.start("Xvfb", {QString(":%1").arg(display), "-nolisten", "tcp"});
  QVERIFY(server.waitForStarted(60000));
  const QString socket = QString("/tmp/.X11-unix/X%1").arg(display);
  QVERIFY(QTest::qWaitFor([&] { return QFile::exists(socket); }, 60000));
  TempDir dir;
  prepare_user_files();
  ChildProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", QString(":%1").arg(display));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {"--signal-run"});
  QVERIFY(child.waitForStarted(60000));
  QVERIFY(QTest::qWaitFor([&] { return child.readAllStandardOutput().contains("running"); },
                          120000));
  server.terminate();
  QVERIFY(server.waitForFinished(60000));
  QVERIFY(child.waitForFinished(60000));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 128 + SIGHUP);
  QVERIFY(folder_as_prepared());
}

// The working folder is named in the status area, and its button hands the folder to the
// opener; an opener that fails, or none at all, is told in a box that names the folder.
void WindowTest::open_working_folder() {
  TempDir dir;
  const QString path = QDir::toNativeSeparators(QDir::currentPath());
  RecordingForm form;
  form.status->opener = {"sh", "-c", "printf %s \"$0\" > opened.txt"};
  form.status->open_folder->click();
  QVERIFY(QTest::qWaitFor([&] { return file_exists("opened.txt"); }, 10000));
  QTest::qWait(200);
  QCOMPARE(QString::fromStdString(read_file("opened.txt")), QDir::currentPath());
  QVERIFY(form.boxes.isEmpty());

  const QStringList failing[] = {{"sh", "-c", "echo noise >&2; exit 3"},
                                 {"/nonexistent/kelvoru-opener"}};
  for (const QStringList& opener : failing) {
    form.boxes.clear();
    form.status->opener = opener;
    form.status->open_folder->click();
    QVERIFY(QTest::qWaitFor([&] { return !form.boxes.isEmpty(); }, 10000));
    QCOMPARE(form.boxes.size(), 1);
    QCOMPARE(form.boxes[0].icon, BoxIcon::warning);
    QVERIFY2(form.boxes[0].text.endsWith("\n" + path), qPrintable(form.boxes[0].text));
    QVERIFY(form.boxes[0].text.startsWith("フォルダを開けませんでした。"));
  }
}

// At the default size every control stands at its place (start_up); at 1.5 times the width
// and the height the top row stays, the memo takes all the extra room and the status area
// follows below it, as wide as the memo.
void WindowTest::layout_gives_the_memo_the_room() {
  TempDir dir;
  QSettings("kelvoru", "kelvoru").clear();
  MainWindow form;
  form.show();
  const QRect status_parts[] = {{0, 0, 505, 20}, {0, 24, 505, 20}, {0, 48, 395, 22}, {400, 46, 105, 26}};
  QWidget* const parts[] = {form.status->bar, form.status->times, form.status->folder, form.status->open_folder};
  for (int i = 0; i < 4; ++i) QCOMPARE(parts[i]->geometry(), status_parts[i]);

  const QSize grown(554 * 3 / 2, 670 * 3 / 2);
  form.resize(grown);
  QVERIFY(QTest::qWaitFor([&] { return form.memo->height() > 505; }, 5000));
  QCOMPARE(form.size(), grown);
  const int dw = grown.width() - 554, dh = grown.height() - 670;
  QCOMPARE(form.size_label->pos(), QPoint(32, 8));
  const struct {
    QWidget* control;
    QRect geometry;
  } controls[] = {
      {form.size_list, {24, 24, 129, 20}},
      {form.compute_button, {166, 16, 75, 33}},
      {form.records_button, {262, 16, 73, 33}},
      {form.explain_button, {357, 16, 73, 33}},
      {form.quit_button, {451, 16, 73, 33}},
      {form.memo, {24, 64, 505 + dw, 505 + dh}},
      {form.status, {24, 577 + dh, 505 + dw, 72}},
      {form.status->open_folder, {400 + dw, 46, 105, 26}},
      {form.status->bar, {0, 0, 505 + dw, 20}},
  };
  for (const auto& c : controls) QCOMPARE(c.control->geometry(), c.geometry);
}

// The window cannot be made so small that a control is cut: at its least size every control
// lies whole inside it, at no less than its own least size, and none covers another.
void WindowTest::minimum_size_keeps_every_control_whole() {
  TempDir dir;
  QSettings("kelvoru", "kelvoru").clear();
  MainWindow form;
  form.show();
  form.resize(100, 100);
  QTest::qWait(50);
  QVERIFY(form.minimumSize().width() > 100 && form.minimumSize().height() > 100);
  QCOMPARE(form.size(), form.minimumSize());
  const QRect inside(QPoint(0, 0), form.size());
  QList<QRect> taken;
  for (QWidget* control :
       {static_cast<QWidget*>(form.size_label), static_cast<QWidget*>(form.size_list),
        static_cast<QWidget*>(form.compute_button), static_cast<QWidget*>(form.records_button),
        static_cast<QWidget*>(form.explain_button), static_cast<QWidget*>(form.quit_button),
        static_cast<QWidget*>(form.memo), static_cast<QWidget*>(form.status)}) {
    const QRect r = control->geometry();
    QVERIFY2(inside.contains(r), control->metaObject()->className());
    // Its least size: the one set (the fixed controls), else the one it asks for.
    const QSize set = control->minimumSize(), asked = control->minimumSizeHint();
    const QSize least(set.width() > 0 ? set.width() : asked.width(),
                      set.height() > 0 ? set.height() : asked.height());
    QVERIFY2(r.width() >= least.width() && r.height() >= least.height(),
             control->metaObject()->className());
    for (const QRect& other : taken) QVERIFY(!other.intersects(r));
    taken.append(r);
  }
  for (QWidget* part : {static_cast<QWidget*>(form.status->open_folder), static_cast<QWidget*>(form.status->folder)})
    QVERIFY(QRect(QPoint(0, 0), form.status->size()).contains(part->geometry()));
}

// Closing the window keeps its size and position in the settings (here a temporary folder,
// never the user's), and the next window opens with them.
void WindowTest::remembers_size_and_position() {
  TempDir dir;
  QSettings("kelvoru", "kelvoru").clear();
  QVERIFY(QSettings("kelvoru", "kelvoru").fileName().startsWith(settings_folder));
  const QRect placed(60, 50, 700, 800);
  {
    MainWindow first;
    first.show();
    first.setGeometry(placed);
    QVERIFY(QTest::qWaitFor([&] { return first.geometry() == placed; }, 5000));
    QVERIFY(first.close());
  }
  MainWindow second;
  second.show();
  QCOMPARE(second.geometry(), placed);
  QCOMPARE(second.memo->height(), 505 + 800 - 670);
  QSettings("kelvoru", "kelvoru").clear();
}

// Whether the window program finds a display, before Qt tries one: an X display that does not
// answer, none at all, or a platform that needs none.
void WindowTest::display_check_data() {
  QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM; empty: unset
  QTest::addColumn<QString>("display");   // DISPLAY; empty: unset
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("usable");
  QTest::newRow("X display that does not answer") << "" << ":4242" << QStringList() << false;
  QTest::newRow("no display at all") << "" << "" << QStringList() << false;
  QTest::newRow("xcb asked, no answer") << "xcb" << ":4242" << QStringList() << false;
  QTest::newRow("offscreen needs none") << "offscreen" << "" << QStringList() << true;
  QTest::newRow("-platform over the environment")
      << "xcb" << ":4242" << QStringList{"-platform", "offscreen"} << true;
  QTest::newRow("wayland without a compositor") << "wayland;xcb" << ":4242" << QStringList() << false;
}

void WindowTest::display_check() {
  QFETCH(QString, platform);
  QFETCH(QString, display);
  QFETCH(QStringList, arguments);
  QFETCH(bool, usable);
  const QByteArray saved_platform = qgetenv("QT_QPA_PLATFORM");
  const QByteArray saved_display = qgetenv("DISPLAY");
  const QByteArray saved_wayland = qgetenv("WAYLAND_DISPLAY");
  auto set = [](const char* name, const QString& value) {
    if (value.isEmpty()) {
      qunsetenv(name);
    } else {
      qputenv(name, value.toUtf8());
    }
  };
  set("QT_QPA_PLATFORM", platform);
  set("DISPLAY", display);
  set("WAYLAND_DISPLAY", "kelvoru-test-no-such-socket");
  QList<QByteArray> bytes = {"kelvoru"};
  for (const QString& a : arguments) bytes.append(a.toUtf8());
  std::vector<char*> argv;
  for (QByteArray& b : bytes) argv.push_back(b.data());
  const std::string problem = display_problem(static_cast<int>(argv.size()), argv.data());
  qputenv("QT_QPA_PLATFORM", saved_platform);
  set("DISPLAY", QString::fromUtf8(saved_display));
  set("WAYLAND_DISPLAY", QString::fromUtf8(saved_wayland));
  QCOMPARE(problem.empty(), usable);
  if (!usable) {
    QVERIFY(problem.find("DISPLAY=\"" + display.toStdString() + "\"") != std::string::npos);
    QVERIFY(problem.find("WAYLAND_DISPLAY=\"kelvoru-test-no-such-socket\"") != std::string::npos);
    QVERIFY(problem.find("kelvoru-cli") != std::string::npos);
  }
}

// The window program started where no display answers: one line in the user's language on
// stderr, nothing on stdout, and exit status 1, not Qt's abort.
void WindowTest::no_display_one_line_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("platform");  // QT_QPA_PLATFORM; empty: unset
  QTest::addColumn<QString>("start");
  QTest::newRow("English") << "en_US.UTF-8" << "" << "kelvoru: cannot open the window: no display answers";
  QTest::newRow("Japanese") << "ja_JP.UTF-8" << "" << "kelvoru: ウィンドウを開けません。";
  // A platform the check leaves to Qt, which cannot start it: Qt's own lines, then the same
  // last line and status, no abort.
  QTest::newRow("unknown platform") << "en_US.UTF-8" << "kelvoru-no-such-platform" << "";
}

void WindowTest::no_display_one_line() {
  QFETCH(QString, locale);
  QFETCH(QString, platform);
  QFETCH(QString, start);
  TempDir dir;
  ChildProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("QT_QPA_PLATFORM");
  if (!platform.isEmpty()) environment.insert("QT_QPA_PLATFORM", platform);
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("DISPLAY", ":4242");
  environment.insert("LC_ALL", locale);
  child.setProcessEnvironment(environment);
  child.start(KELVORU_WINDOW, {});
  QVERIFY(child.waitForFinished(60000));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 1);
  QVERIFY(child.readAllStandardOutput().isEmpty());
  const QString err = QString::fromUtf8(child.readAllStandardError());
  const QString last = err.section('\n', -2, -2);
  QVERIFY2(err.endsWith('\n') && last.startsWith("kelvoru: ") && last.contains("DISPLAY=\":4242\"") &&
               last.contains("kelvoru-cli"),
           qPrintable(err));
  if (!start.isEmpty()) QVERIFY2(err.startsWith(start) && err.count('\n') == 1, qPrintable(err));
}

// In app_language_test.cpp: the window's tests in the language of the locale.
int run_language_test(int argc, char** argv, const char* code);

// With --click-exit the program is the child of the exit test: it opens the window and clicks
// 終了, which must end the process with status 1 before the 0 below is reached. With
// --commit-run it is the child of signal_during_commit: it says its process id on stdout and
// computes size 0 until a signal ends it; with --box-run, the child of signal_during_closing_box,
// it says "box" once the closing box is up. With --signal-run it is the child of the signal test
// (and of lost_display_cleans_up): it starts a run of 2,097,152 digits, says "running" on
// stdout after the first pass, and ends as the signal makes it end. With --language CODE it
// runs the tests of the language the locale gives instead.
int main(int argc, char** argv) {
  // The window's settings go to a folder of this run, never to the user's; static, so that it
  // goes also when 終了 ends the process with exit.
  static QTemporaryDir settings;
  settings_folder = settings.path();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_folder);
  if (argc == 3 && std::strcmp(argv[1], "--language") == 0)
    return run_language_test(argc, argv, argv[2]);
  QApplication application(argc, argv);
  if (argc == 2 && std::strcmp(argv[1], "--click-exit") == 0) {
    MainWindow form;
    form.show();
    form.quit_button->click();
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--commit-run") == 0) {  // of signal_during_commit
    MainWindow form;
    SignalStop signal_stop(form);
    form.show();
    std::printf("%d\n", static_cast<int>(getpid()));
    std::fflush(stdout);
    form.size_list->setCurrentIndex(0);
    form.compute_button->click();
    application.exec();
    return signal_stop.received() != 0 ? 128 + signal_stop.received() : 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--box-run") == 0) {  // of signal_during_closing_box
    MainWindow form;
    SignalStop signal_stop(form);
    form.show();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr) return;
      std::puts("box");
      std::fflush(stdout);
      watch.stop();
    });
    watch.start(20);
    form.size_list->setCurrentIndex(0);
    form.compute_button->click();
    application.exec();
    return signal_stop.received() != 0 ? 128 + signal_stop.received() : 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--signal-run") == 0) {
    MainWindow form;
    SignalStop signal_stop(form);
    form.show();
    form.size_list->setCurrentIndex(7);
    form.compute_button->click();
    if (!wait_for_line(form, first_pass)) return 1;
    std::puts("running");
    std::fflush(stdout);
    application.exec();
    return signal_stop.received() != 0 ? 128 + signal_stop.received() : 0;
  }
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
