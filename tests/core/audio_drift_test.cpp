#include "core/playback/audio_drift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tandomo {
namespace {

constexpr EngineTime Ms(double ms) { return static_cast<EngineTime>(std::llround(ms * 10000)); }

// The drift of a track that does what the nudges tell it: each tick it
// gains (factor - 1) x rate x 100 ms of media time on the video.
struct ObedientTrack {
  double driftMs;
  double rate;
  double Tick(AudioDriftControl& control) {
    const double factor = control.Observe(Ms(driftMs), rate);
    driftMs -= (factor - 1.0) * rate * 100;
    return factor;
  }
};

// From the second reading after a placing on, the mean of the last four
// readings sets the nudge: the estimate over 500 ms of playback, within 8 ms
// left alone, at most 8 %, reached 2 % a tick.
TEST(AudioDriftControlTest, TheMeanOfTheLastReadingsSetsTheNudge) {
  struct Case {
    const char* name;
    std::vector<double> readingsMs;
    double rate;
    double factor;  // after the last reading
  };
  const Case cases[] = {
      {"one reading changes nothing", {50}, 1.0, 1.0},
      {"10 ms ahead", {-10, -10}, 1.0, 0.98},
      {"20 ms behind: 4 % wanted, 2 % in one tick", {10, 30}, 1.0, 1.02},
      {"within 8 ms", {8, 8, 8, 8}, 1.0, 1.0},
      {"the frame phase averages out", {10, -10, 10, -10, 10, -10}, 1.0, 1.0},
      {"just outside at 200 %", {9, 9}, 2.0, 1.009},
      // 90: 1.02; (88 + 88 + 90) / 3: 1.04; (84 + 84 + 86 + 90) / 4: 1.06.
      {"large: 2 % a tick", {90, 90, 90, 90}, 1.0, 1.06},
      {"large: at most 8 %", {90, 90, 90, 90, 90, 90}, 1.0, 1.08},
      // The 2 % and then 4 % nudges took 2 and 4 ms out of the older readings:
      // (24 + 24 + 22 + 20) / 4 = 22.5, not (30 + 30 + 26 + 20) / 4.
      {"older readings carried forward", {30, 30, 26, 20}, 1.0, 1.045},
      {"9 ms ahead", {-9, -9}, 1.0, 0.982},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioDriftControl control;
    double factor = 0;
    for (double reading : c.readingsMs) factor = control.Observe(Ms(reading), c.rate);
    EXPECT_NEAR(factor, c.factor, 1e-9);
    EXPECT_NEAR(control.Factor(), c.factor, 1e-9);
  }
}

// A track that follows the nudges comes into step within a few seconds and
// does not swing past the video; then it plays at the video's rate again.
TEST(AudioDriftControlTest, ATrackThatFollowsTheNudgesSettlesWithoutSwingingPast) {
  struct Case {
    double driftMs, rate;
  };
  const Case cases[] = {{45, 1.0}, {-45, 1.0}, {70, 1.5}, {-70, 1.5}, {30, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.driftMs << " at " << c.rate);
    AudioDriftControl control;
    ObedientTrack track{c.driftMs, c.rate};
    double furthestPast = 0;  // the other side of the video
    for (int t = 0; t < 30; ++t) {
      track.Tick(control);
      furthestPast = std::max(furthestPast, -std::copysign(1.0, c.driftMs) * track.driftMs);
    }
    EXPECT_LE(std::abs(track.driftMs), AudioDriftControl::kDeadbandMs);
    EXPECT_LE(furthestPast, 2.0);
    EXPECT_EQ(control.Factor(), 1.0);
  }
}

TEST(AudioDriftControlTest, ARateChangeOrAPlacingDropsTheNudge) {
  AudioDriftControl control;
  for (int i = 0; i < 4; ++i) control.Observe(Ms(30), 1.0);
  ASSERT_GT(control.Factor(), 1.04);
  // Another rate: the readings start afresh, the first changes nothing.
  EXPECT_EQ(control.Observe(Ms(30), 1.5), 1.0);
  EXPECT_NEAR(control.Observe(Ms(30), 1.5), 1.02, 1e-9);
  control.Restart(false);
  EXPECT_EQ(control.Factor(), 1.0);
  EXPECT_EQ(control.EstimateMs(), 0);
  EXPECT_EQ(control.Observe(Ms(30), 1.5), 1.0);
}

// Each seek of a playing track teaches half of where it landed (from the
// first full window, with what the nudges took out meanwhile), over the
// rate, within +-100 ms: seeks that land the same way each time are soon
// aimed right, ahead or behind; other placings teach nothing.
TEST(AudioDriftControlTest, SeeksAimOffByTheLearnedLandingError) {
  struct Case {
    double landsMs;  // the landing error of an unaimed seek, ms of playback
    double rate;
    std::vector<double> lagsMs;  // after each seek
  };
  const Case cases[] = {
      {40, 1.5, {20, 30, 35, 37.5}},
      {-30, 1.0, {-15, -22.5, -26.25}},
      {500, 2.0, {100, 100}},
      {-500, 0.5, {-100, -100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.landsMs);
    AudioDriftControl control;
    control.Restart(false);
    ObedientTrack opened{c.landsMs * c.rate, c.rate};
    for (int t = 0; t < 8; ++t) opened.Tick(control);
    EXPECT_EQ(control.SeekLagMs(), 0) << "an open teaches nothing";
    for (double lagMs : c.lagsMs) {
      const double leadMs = static_cast<double>(control.SeekLead(c.rate)) / kEngineTicksPerMs;
      control.Restart(true);
      ObedientTrack track{c.landsMs * c.rate - leadMs, c.rate};
      for (int t = 0; t < 8; ++t) track.Tick(control);
      EXPECT_NEAR(control.SeekLagMs(), lagMs, 1e-6);
      EXPECT_EQ(control.SeekLead(c.rate), Ms(lagMs * c.rate));
    }
  }
}

}  // namespace
}  // namespace tandomo
