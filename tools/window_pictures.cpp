// window_pictures: takes the README's pictures of the window during a long run, in a fresh
// temporary directory: one while the run is under way (bar, elapsed time, time left, 中止),
// one after 中止 has stopped it. With --sizes, instead: the window after a finished run of the
// smallest size at its default size and at 1.5 times its width and height; or, with "records",
// the chart that the records of the current directory's run history open, as OUT_DIR/NAME.
//
//   scripts/window-pictures   (builds this and runs it under Xvfb; writes to docs/)
//   build/window_pictures OUT_DIR [K]
//   build/window_pictures --sizes OUT_DIR
//   build/window_pictures OUT_DIR records NAME [WINDOW_NAME]
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/application.h"
#include "app/main_window.h"
#include "app/records_chart.h"

namespace {

bool save(QWidget& window, const QString& path) {
  QApplication::processEvents();
  const bool ok = window.grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(path));
  return ok;
}

// The window after a finished run of the smallest size (its closing box answered), at the
// default size and grown by half in both directions.
int size_pictures(const QString& out) {
  MainWindow form;
  form.show();
  form.size_list->setCurrentIndex(0);
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  answer.start(300);
  form.compute_button->click();
  if (!QTest::qWaitFor([&] { return !form.busy(); }, 600000)) return 1;
  QTest::qWait(300);
  if (!save(form, out + "/window-default-size.png")) return 1;
  form.resize(form.width() * 3 / 2, form.height() * 3 / 2);
  QTest::qWait(300);
  return save(form, out + "/window-one-and-a-half.png") ? 0 : 1;
}

// The chart beside the records of the current directory; with window_path, also the window
// with its records list.
int records_picture(const QString& path, const QString& window_path) {
  MainWindow form;
  form.show();
  form.records_button->click();
  if (!QTest::qWaitFor([&] { return !form.busy(); }, 60000)) return 1;
  auto* chart = form.findChild<RecordsChart*>();
  if (chart == nullptr) return 1;
  QTest::qWait(500);
  if (!window_path.isEmpty() && !save(form, window_path)) return 1;
  return save(*chart, path) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Application application(argc, argv);  // the texts in the language of the locale
  const bool sizes = argc == 3 && std::strcmp(argv[1], "--sizes") == 0;
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_pictures OUT_DIR [K] | --sizes OUT_DIR\n");
    return 2;
  }
  const QString out = QDir(QString::fromLocal8Bit(argv[sizes ? 2 : 1])).absolutePath();
  if (!sizes && argc > 3 && QString(argv[2]) == "records")
    return records_picture(out + "/" + argv[3], argc > 4 ? out + "/" + argv[4] : QString());
  const int k = argc > 2 && !sizes ? std::atoi(argv[2]) : 10;
  QTemporaryDir work;
  QDir::setCurrent(work.path());
  // The window's remembered size is the user's: the pictures take the default.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, work.path());
  if (sizes) return size_pictures(out);

  MainWindow form;
  form.show();
  form.size_list->setCurrentIndex(k);
  form.compute_button->click();
  // Well into the run, with an estimate shown and a second since the last report.
  if (!QTest::qWaitFor([&] { return form.status->bar->value() >= 35; }, 3600000)) return 1;
  QTest::qWait(1000);
  if (!save(form, out + "/window-run-in-progress.png")) return 1;
  form.compute_button->click();
  if (!QTest::qWaitFor([&] { return !form.busy(); }, 60000)) return 1;
  QTest::qWait(300);
  return save(form, out + "/window-stopped-run.png") ? 0 : 1;
}
