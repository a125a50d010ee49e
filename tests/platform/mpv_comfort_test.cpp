// The comfort controls of the libmpv engine on generated media: the A-B
// loop, frame steps, the audio delay, the volume boost and the night sound.

#include <gtest/gtest.h>

#include <mpv/client.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/comfort/sound_steps.h"
#include "platform/mpv_engine.h"
#include "support/mpv_properties.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::MpvDouble;
using test::MpvString;

using test::MediaPath;
using test::WaitFor;

constexpr int kLimitMs = 20'000;

// mpv stands still: no seek under way and paused again after a step.
bool Settled(MpvEngine& engine) {
  int seeking = 1;
  mpv_get_property(engine.Handle(), "seeking", MPV_FORMAT_FLAG, &seeking);
  char* pause = mpv_get_property_string(engine.Handle(), "pause");
  const bool paused = pause != nullptr && std::string(pause) == "yes";
  mpv_free(pause);
  return seeking == 0 && paused;
}

class MpvComfortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    MpvEngine::Options options;
    options.output = MpvEngine::Output::Null;
    options.audioOutput = "null";
    auto made = MpvEngine::Create(options);
    ASSERT_TRUE(made.ok()) << made.error().message;
    engine_ = std::move(*made);
  }

  void Load(const std::string& name) {
    const Status status = engine_->LoadMedia(MediaPath(name));
    ASSERT_TRUE(status.ok()) << status.message();
  }

  int64_t PositionMs() { return EngineTimeToMs(engine_->GetCurrentPosition()); }

  std::unique_ptr<MpvEngine> engine_;
};

TEST_F(MpvComfortTest, PlaybackBetweenTheLoopPointsRepeatsUntilTheLoopIsCleared) {
  Load("long.avi");
  engine_->SetAbLoop(MsToEngineTime(1000), MsToEngineTime(1600));
  ASSERT_TRUE(engine_->StartPlayback().ok());
  // Past B the position goes back to A: seen as a fall after having reached
  // the end of the loop, and never far beyond B.
  int64_t highest = 0;
  bool wrapped = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        const int64_t ms = static_cast<int64_t>(MpvDouble(*engine_, "time-pos") * 1000);
        if (ms > 1400 && ms > highest) highest = ms;
        if (highest > 1400 && ms >= 0 && ms < 1300) wrapped = true;
        EXPECT_LT(ms, 2200);
        return wrapped;
      },
      kLimitMs));
  // Cleared, playback runs on past B.
  engine_->SetAbLoop(std::nullopt, std::nullopt);
  EXPECT_EQ(MpvString(*engine_, "ab-loop-a"), "no");
  EXPECT_TRUE(WaitFor([&] { return MpvDouble(*engine_, "time-pos") > 2.5; }, kLimitMs));
  // A fresh graph has no loop.
  engine_->SetAbLoop(MsToEngineTime(100), MsToEngineTime(200));
  engine_->RecreateGraph();
  EXPECT_EQ(MpvString(*engine_, "ab-loop-b"), "no");
}

// As the keys set them: A and B at the time last seen while playing, which
// the playback has passed by the time B reaches mpv.
TEST_F(MpvComfortTest, ABSetAtTheTimeJustShownSendsPlaybackBackToAAtOnce) {
  Load("long.avi");
  ASSERT_TRUE(engine_->StartPlayback().ok());
  ASSERT_TRUE(WaitFor([&] { return PositionMs() > 500; }, kLimitMs));
  const EngineTime a = engine_->GetCurrentPosition();
  ASSERT_TRUE(WaitFor([&] { return PositionMs() > EngineTimeToMs(a) + 1000; }, kLimitMs));
  const EngineTime b = engine_->GetCurrentPosition();
  // Further still, as a slow GUI thread would be.
  ASSERT_TRUE(WaitFor([&] { return PositionMs() > EngineTimeToMs(b) + 200; }, kLimitMs));
  engine_->SetAbLoop(a, b);
  // Back between A and B, and it stays there: the loop goes round.
  const int64_t aMs = EngineTimeToMs(a);
  const int64_t bMs = EngineTimeToMs(b);
  int wraps = 0;
  int64_t last = bMs + 1000;
  ASSERT_TRUE(WaitFor(
      [&] {
        const int64_t ms = static_cast<int64_t>(MpvDouble(*engine_, "time-pos") * 1000);
        if (ms < last - 400) ++wraps;
        last = ms;
        return wraps >= 2;
      },
      kLimitMs))
      << "A " << aMs << " B " << bMs << " last " << last;
  EXPECT_GE(last, aMs - 100);
  EXPECT_LT(last, bMs + 300);
}

TEST_F(MpvComfortTest, FrameStepsMoveOnePictureEitherWayWhilePausedOnly) {
  Load("long.avi");  // 25 pictures a second
  ASSERT_TRUE(engine_->StartPlayback().ok());
  engine_->PausePlayback();
  engine_->SetCurrentPosition(MsToEngineTime(5000));
  ASSERT_TRUE(WaitFor(
      [&] { return Settled(*engine_) && std::abs(MpvDouble(*engine_, "time-pos") - 5.0) < 0.03; },
      kLimitMs));
  const double start = MpvDouble(*engine_, "time-pos");
  engine_->FrameStep(true);
  ASSERT_TRUE(
      WaitFor([&] { return Settled(*engine_) && MpvDouble(*engine_, "time-pos") > start + 0.02; },
              kLimitMs));
  EXPECT_NEAR(MpvDouble(*engine_, "time-pos"), start + 0.04, 0.005);
  EXPECT_EQ(MpvString(*engine_, "pause"), "yes");
  // Back twice, one step after the other.
  engine_->FrameStep(false);
  ASSERT_TRUE(
      WaitFor([&] { return Settled(*engine_) && MpvDouble(*engine_, "time-pos") < start + 0.02; },
              kLimitMs));
  EXPECT_NEAR(MpvDouble(*engine_, "time-pos"), start, 0.005);
  engine_->FrameStep(false);
  ASSERT_TRUE(
      WaitFor([&] { return Settled(*engine_) && MpvDouble(*engine_, "time-pos") < start - 0.02; },
              kLimitMs));
  EXPECT_NEAR(MpvDouble(*engine_, "time-pos"), start - 0.04, 0.005);
  EXPECT_EQ(MpvString(*engine_, "pause"), "yes");
  // While playing a step is not taken.
  ASSERT_TRUE(engine_->StartPlayback().ok());
  engine_->FrameStep(true);
  EXPECT_TRUE(WaitFor([&] { return MpvDouble(*engine_, "time-pos") > start + 0.5; }, kLimitMs));
  EXPECT_EQ(MpvString(*engine_, "pause"), "no");
}

TEST_F(MpvComfortTest, AudioDelayBoostAndNightSoundReachMpvAndAFreshGraphClearsTheDelay) {
  Load("video.mp4");
  engine_->SetAudioDelayMs(StepAudioDelay(StepAudioDelay(0, 1), 1));
  EXPECT_NEAR(MpvDouble(*engine_, "audio-delay"), 0.1, 1e-6);
  EXPECT_EQ(engine_->GetAudioDelayMs(), 100);

  engine_->SetVolume(kEngineVolumeMax);
  EXPECT_NEAR(MpvDouble(*engine_, "volume"), 100.0, 0.01);
  engine_->SetVolumeBoost(kVolumeBoostMax);
  EXPECT_NEAR(MpvDouble(*engine_, "volume"), 150.0, 0.01);
  engine_->SetVolumeBoost(400);  // held to the top
  EXPECT_EQ(engine_->GetVolumeBoost(), kVolumeBoostMax);
  EXPECT_NEAR(MpvDouble(*engine_, "volume"), 150.0, 0.01);
  // The boost scales the bar's level, it does not replace it.
  engine_->SetVolume(8000);
  EXPECT_NEAR(MpvDouble(*engine_, "volume"), 46.416 * 1.5, 0.02);
  engine_->SetVolumeBoost(50);
  EXPECT_EQ(engine_->GetVolumeBoost(), kVolumeBoostMin);

  // The night filters are accepted by mpv: the chain holds them and the
  // file plays on through them.
  engine_->SetNightSound(true);
  ASSERT_TRUE(engine_->StartPlayback().ok());
  EXPECT_NE(MpvString(*engine_, "af").find("dynaudnorm"), std::string::npos);
  EXPECT_TRUE(WaitFor([&] { return PositionMs() > 600; }, kLimitMs));
  EXPECT_NE(MpvString(*engine_, "af").find("acompressor"), std::string::npos);
  engine_->SetNightSound(false);
  EXPECT_EQ(MpvString(*engine_, "af"), "");

  engine_->RecreateGraph();
  EXPECT_NEAR(MpvDouble(*engine_, "audio-delay"), 0.0, 1e-6);
  EXPECT_EQ(engine_->GetVolumeBoost(), kVolumeBoostMin);
}

}  // namespace
}  // namespace tandomo
