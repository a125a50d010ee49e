// The 100 ms timer of the position bar runs only while the engine plays.

#include "platform/position_ticker.h"

#include <gtest/gtest.h>

#include "support/qt/qt_test_app.h"

#include <QApplication>
#include <QElapsedTimer>

#include <functional>

#include "support/simulated_engine.h"

namespace tandomo {
namespace {

// Runs the event loop for ms (long enough for ticks that must not come).
void Pump(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs the event loop until done(), for at most a generous limit.
bool WaitFor(const std::function<bool()>& done, int limitMs = 10'000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < limitMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

TEST(PositionTickerTest, TicksEvery100MsOnlyWhilePlaying) {
  test::EnsureQtApplication();
  int ticks = 0;
  PositionTicker ticker([&] { ++ticks; });
  EXPECT_EQ(ticker.IntervalMs(), 100);
  SimulatedEngine engine;
  engine.SetMedia("/a.avi", 5000, 320, 240);
  EngineEvents events;
  events.OnPlayingChanged = [&](bool playing) { ticker.OnPlayingChanged(playing); };
  engine.SetEvents(events);

  ASSERT_TRUE(engine.LoadMedia("/a.avi").ok());
  Pump(250);
  EXPECT_EQ(ticks, 0);  // loaded, not playing
  ASSERT_TRUE(engine.StartPlayback().ok());
  EXPECT_TRUE(ticker.IsRunning());
  EXPECT_TRUE(WaitFor([&] { return ticks >= 2; }));
  engine.PausePlayback();
  EXPECT_FALSE(ticker.IsRunning());
  const int paused = ticks;
  Pump(250);
  EXPECT_EQ(ticks, paused);
  ASSERT_TRUE(engine.StartPlayback().ok());
  engine.Advance(6000);  // the end stops it as well
  EXPECT_FALSE(ticker.IsRunning());
}

}  // namespace
}  // namespace tandomo
