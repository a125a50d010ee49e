#include "core/playback/audio_drift.h"

#include <gtest/gtest.h>

#include <vector>

namespace tandomo {
namespace {

constexpr EngineTime Ms(double ms) { return static_cast<EngineTime>(ms * 10000); }

// Four readings make a mean; the nudge takes it out in about a second of
// playback at the video's rate, at most 4 %.
TEST(AudioDriftControlTest, TheMeanOfFourReadingsSetsTheNudge) {
  struct Case {
    const char* name;
    std::vector<double> readingsMs;
    double rate;
    double factor;  // after the last reading
  };
  const Case cases[] = {
      {"three readings change nothing", {50, 50, 50}, 1.0, 1.0},
      {"20 ms behind", {10, 30, 10, 30}, 1.0, 1.02},
      {"20 ms ahead", {-20, -20, -20, -20}, 1.0, 0.98},
      {"within 8 ms", {8, 8, 8, 8}, 1.0, 1.0},
      {"just outside at 200 %", {9, 9, 9, 9}, 2.0, 1.0045},
      {"large: at most 4 %", {90, 90, 90, 90}, 1.0, 1.04},
      {"at 150 % a third less", {30, 30, 30, 30}, 1.5, 1.02},
      {"the next four start afresh", {60, 60, 60, 60, 0, 0, 0, 0}, 1.0, 1.0},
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

TEST(AudioDriftControlTest, ARateChangeOrAPlacingDropsTheNudge) {
  AudioDriftControl control;
  for (int i = 0; i < 4; ++i) control.Observe(Ms(30), 1.0);
  ASSERT_NEAR(control.Factor(), 1.03, 1e-9);
  EXPECT_NEAR(control.Observe(Ms(30), 1.5), 1.0, 1e-9);
  for (int i = 0; i < 3; ++i) control.Observe(Ms(30), 1.5);
  ASSERT_NEAR(control.Factor(), 1.02, 1e-9);
  control.Restart(false);
  EXPECT_EQ(control.Factor(), 1.0);
}

// The seeks aim ahead by the learned lag in ms of playback, more media time
// at a higher rate; the first mean after a seek of a playing track teaches
// half of itself (over the rate), within 0..100 ms; other placings teach
// nothing.
TEST(AudioDriftControlTest, SeeksAimAheadByALearnedLag) {
  AudioDriftControl control;
  EXPECT_EQ(control.SeekLead(1.0), 0);
  control.Restart(false);
  for (int i = 0; i < 4; ++i) control.Observe(Ms(40), 1.0);
  EXPECT_EQ(control.SeekLead(1.0), 0);
  struct Step {
    double meanMs, rate, lagMs;
    EngineTime leadAt150;
  };
  const Step steps[] = {
      {40, 1.0, 20, Ms(30)}, {30, 1.5, 30, Ms(45)},    {-20, 1.0, 20, Ms(30)},
      {-200, 1.0, 0, Ms(0)}, {500, 2.0, 100, Ms(150)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.meanMs);
    control.Restart(true);
    for (int i = 0; i < 8; ++i) control.Observe(Ms(s.meanMs), s.rate);
    EXPECT_DOUBLE_EQ(control.SeekLagMs(), s.lagMs) << "only the first mean after the seek counts";
    EXPECT_EQ(control.SeekLead(1.5), s.leadAt150);
  }
}

}  // namespace
}  // namespace tandomo
