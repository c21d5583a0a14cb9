// window_pictures: takes the README's pictures of the window during a long run, in a fresh
// temporary directory: one while the run is under way (bar, elapsed time, time left, 中止),
// one after 中止 has stopped it; or, with "records", the chart that the records of the current
// directory's run history open, as OUT_DIR/NAME.
//
//   scripts/window-pictures   (builds this and runs it under Xvfb; writes to docs/)
//   build/window_pictures OUT_DIR [K]
//   build/window_pictures OUT_DIR records NAME
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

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

// The chart beside the records of the current directory.
int records_picture(const QString& path) {
  MainWindow form;
  form.show();
  form.records_button->click();
  if (!QTest::qWaitFor([&] { return !form.busy(); }, 60000)) return 1;
  auto* chart = form.findChild<RecordsChart*>();
  if (chart == nullptr) return 1;
  QTest::qWait(500);
  return save(*chart, path) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Application application(argc, argv);  // the texts in the language of the environment
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_pictures OUT_DIR [K]\n");
    return 2;
  }
  const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (argc > 3 && QString(argv[2]) == "records") return records_picture(out + "/" + argv[3]);
  const int k = argc > 2 ? std::atoi(argv[2]) : 10;
  QTemporaryDir work;
  QDir::setCurrent(work.path());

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
