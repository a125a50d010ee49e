#include "support/qt/qt_test_app.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <thread>

namespace tandomo::test {

namespace {

using std::chrono::milliseconds;

void HandleEventsFor(milliseconds time) {
  if (QCoreApplication::instance() == nullptr) {
    std::this_thread::sleep_for(time);
    return;
  }
  // processEvents returns at once when nothing is pending: the time is slept
  // in slices with the events handled between them, so that a wait neither
  // takes a core of a small machine nor lets the events pile up.
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(time.count()));
    const qint64 left = time.count() - timer.elapsed();
    if (left <= 0) return;
    std::this_thread::sleep_for(milliseconds(std::min<qint64>(left, 5)));
  }
}

[[maybe_unused]] const bool kEventsWhileWaiting = [] {
  SetPauseBetweenAsks(&HandleEventsFor);
  return true;
}();

}  // namespace

void EnsureQtApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tandomo_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);  // lives until the process ends
}

}  // namespace tandomo::test
