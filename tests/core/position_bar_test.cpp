// The position bar in units of 100 ms, driven by the simulated engine.

#include "core/playback/position_bar.h"

#include <gtest/gtest.h>

#include "support/simulated_engine.h"

namespace tandomo {
namespace {

constexpr const char* kFile = "/media/a.avi";

// The bar drops the remainder of both values: 5099 ms gives 50, and 99 ms gives a Max of 0. The
// returned tick keeps full milliseconds, so 1234 stays 1234 there while the bar stands at 12.
TEST(PositionBarTest, TickSetsMaxAndPositionInTenthsOfASecond) {
  struct Case {
    int64_t durationMs;
    int64_t playedMs;
    int max;
    int position;
  };
  const Case cases[] = {
      {5000, 0, 50, 0},
      {5000, 1234, 50, 12},
      {5099, 5099, 50, 50},
      {99, 50, 0, 0},
      {7200000, 3600050, 72000, 36000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.durationMs);
    SimulatedEngine engine;
    engine.SetMedia(kFile, c.durationMs, 320, 240);
    ASSERT_TRUE(engine.LoadMedia(kFile).ok());
    ASSERT_TRUE(engine.StartPlayback().ok());
    engine.Advance(c.playedMs);
    PositionBar bar;
    const PositionTick tick = bar.Tick(engine);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), c.max);
    EXPECT_EQ(bar.Position(), c.position);
    EXPECT_EQ(tick.CurrentPos, c.playedMs);
    EXPECT_EQ(tick.StopPos, c.durationMs);
  }
}

// Max loses the last 50 ms of 5050, so a unit is the duration divided by Max. Position 10 seeks to
// 1010 ms, not 1000, and position 50 reaches the true end.
TEST(PositionBarTest, SeekToBarScalesTheUnitToTheDuration) {
  SimulatedEngine engine;
  engine.SetMedia(kFile, 5050, 320, 240);  // Max 50: one unit is 101 ms
  ASSERT_TRUE(engine.LoadMedia(kFile).ok());
  PositionBar bar;
  // SeekToBar scales by the Max that Tick sets, so a tick has to come first.
  bar.Tick(engine);
  ASSERT_EQ(bar.Max(), 50);
  struct Case {
    int p;
    int position;
    EngineTime seek;
  };
  const Case cases[] = {
      {10, 10, 10 * MsToEngineTime(5050) / 50}, {0, 0, 0},
      {50, 50, MsToEngineTime(5050)},           {-7, 0, 0},  // held to Min
      {900, 50, MsToEngineTime(5050)},                       // held to Max
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    bar.SeekToBar(engine, c.p);
    EXPECT_EQ(bar.Position(), c.position);
    EXPECT_EQ(engine.GetCurrentPosition(), c.seek);
  }
}

TEST(PositionBarTest, WithoutMediaTheBarStandsAtZeroAndSeeksNothing) {
  SimulatedEngine engine;
  PositionBar bar;
  const PositionTick tick = bar.Tick(engine);
  EXPECT_EQ(bar.Max(), 0);
  EXPECT_EQ(tick.CurrentPos, 0);
  EXPECT_EQ(tick.StopPos, 0);
  // Cleared so that the count below covers the calls made by SeekToBar alone.
  engine.ClearCalls();
  bar.SeekToBar(engine, 5);  // Max 0: no division by zero, no seek
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(engine.CallCount("SetCurrentPosition"), 0);

  // A bar left from a longer file, then Reset.
  engine.SetMedia(kFile, 3000, 320, 240);
  ASSERT_TRUE(engine.LoadMedia(kFile).ok());
  ASSERT_TRUE(engine.StartPlayback().ok());
  engine.Advance(2000);
  bar.Tick(engine);
  EXPECT_EQ(bar.Position(), 20);
  bar.Reset();
  EXPECT_EQ(bar.Max(), 0);
  EXPECT_EQ(bar.Position(), 0);
}

TEST(PositionBarTest, HugeDurationsDoNotOverflowTheSeek) {
  SimulatedEngine engine;
  // This is 17,280,000,000 ms, so Max is 172,800,000 and still fits an int. Half of Max times the
  // duration is about 1.5e18 even in milliseconds, and a unit seven times finer would take that
  // product past 64 bits.
  const int64_t durationMs = int64_t{200} * 24 * 3600 * 1000;  // 200 days
  engine.SetMedia(kFile, durationMs, 320, 240);
  ASSERT_TRUE(engine.LoadMedia(kFile).ok());
  PositionBar bar;
  bar.Tick(engine);
  ASSERT_EQ(bar.Max(), durationMs / 100);
  bar.SeekToBar(engine, bar.Max() / 2);
  // Compared with a tolerance, as scaling without overflow may round.
  EXPECT_NEAR(static_cast<double>(engine.GetCurrentPosition()),
              static_cast<double>(MsToEngineTime(durationMs / 2)), 1e4);
}

}  // namespace
}  // namespace tandomo
