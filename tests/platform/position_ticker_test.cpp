// The 100 ms timer of the position bar runs only while the engine plays.

#include "platform/position_ticker.h"

#include <gtest/gtest.h>

#include "support/qt/qt_test_app.h"

#include <QApplication>
#include <QTimer>

#include "support/simulated_engine.h"

namespace tandomo {
namespace {

using test::WaitFor;

// Runs the event loop until a timer of 250 ms started now has fired. Qt
// fires due timers in the order of their times: a tick of a 100 ms timer
// that runs comes first, however slow the machine.
bool PastTwoAndAHalfTicks() {
  bool fired = false;
  QTimer::singleShot(250, [&] { fired = true; });
  return WaitFor([&] { return fired; });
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
  ASSERT_TRUE(PastTwoAndAHalfTicks());
  EXPECT_EQ(ticks, 0);  // loaded, not playing
  ASSERT_TRUE(engine.StartPlayback().ok());
  EXPECT_TRUE(ticker.IsRunning());
  EXPECT_TRUE(WaitFor([&] { return ticks >= 2; }));
  engine.PausePlayback();
  EXPECT_FALSE(ticker.IsRunning());
  const int paused = ticks;
  ASSERT_TRUE(PastTwoAndAHalfTicks());
  EXPECT_EQ(ticks, paused);
  ASSERT_TRUE(engine.StartPlayback().ok());
  engine.Advance(6000);  // the end stops it as well
  EXPECT_FALSE(ticker.IsRunning());
}

}  // namespace
}  // namespace tandomo
