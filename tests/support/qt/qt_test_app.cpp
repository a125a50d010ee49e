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
  QElapsedTimer timer;
  timer.start();
  QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(time.count()));
  // processEvents returns at once when nothing is pending: a little of the
  // rest is slept, so that a wait does not take a core of a small machine.
  const qint64 left = time.count() - timer.elapsed();
  if (left > 0) std::this_thread::sleep_for(milliseconds(std::min<qint64>(left, 5)));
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
