// The simulated engine that the rest of the program's tests drive.

#include "support/simulated_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tandomo {
namespace {

// SetUp describes these two paths to the engine, and a path it was not told about fails to load
// with CannotOpen.
constexpr const char* kVideo = "/media/clip.avi";
constexpr const char* kSong = "/media/song.mp3";

// The fixture gives the engine a 5 s video and a 3 s song without a picture, and records its
// events in members, so that a test can compare the whole run of events and not just the last one.
// Tests move the clock by hand with Advance, so positions compare exactly and nothing waits on
// real time.
class SimulatedEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.SetMedia(kVideo, 5000, 640, 272);
    engine_.SetAudioOnlyMedia(kSong, 3000);
    EngineEvents events;
    events.OnGraphComplete = [this] {
      ++completes_;
      // The state is read inside the callback because a later look could not tell whether the
      // engine stopped before or after it raised the event.
      stateAtComplete_ = engine_.State();
    };
    events.OnPlayingChanged = [this](bool playing) { playing_.push_back(playing); };
    engine_.SetEvents(events);
  }

  SimulatedEngine engine_;
  int completes_ = 0;
  // Starts as a value other than the Paused that the end-of-stream test expects, so a callback
  // that never ran cannot pass there.
  EngineState stateAtComplete_ = EngineState::Empty;
  // One value for each playing event, in order: {true, false} means one start and one stop, with
  // no repeats.
  std::vector<bool> playing_;
};

TEST_F(SimulatedEngineTest, ClockRunsOnlyWhilePlayingAtTheRate) {
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());
  EXPECT_EQ(engine_.State(), EngineState::Stopped);
  engine_.Advance(1000);  // stopped: no movement
  EXPECT_EQ(engine_.GetCurrentPosition(), 0);
  ASSERT_TRUE(engine_.StartPlayback().ok());
  engine_.Advance(1000);
  EXPECT_EQ(EngineTimeToMs(engine_.GetCurrentPosition()), 1000);
  engine_.SetRate(1.5);
  // 1000 ms at rate 1.5 add 1500 ms to the 1000 already played, hence 2500.
  engine_.Advance(1000);
  EXPECT_EQ(EngineTimeToMs(engine_.GetCurrentPosition()), 2500);
  engine_.PausePlayback();
  engine_.Advance(1000);
  EXPECT_EQ(EngineTimeToMs(engine_.GetCurrentPosition()), 2500);
  EXPECT_EQ(playing_, (std::vector<bool>{true, false}));
  EXPECT_EQ(completes_, 0);
}

TEST_F(SimulatedEngineTest, EndOfStreamRaisesGraphCompleteOnce) {
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());
  ASSERT_TRUE(engine_.StartPlayback().ok());
  // Stops 100 ms short of the 5000 ms duration. The next step would reach 5400, but the position
  // is held to the duration.
  engine_.Advance(4900);
  EXPECT_EQ(completes_, 0);
  engine_.Advance(500);
  EXPECT_EQ(completes_, 1);
  EXPECT_EQ(stateAtComplete_, EngineState::Paused);  // already stopped when told
  EXPECT_EQ(engine_.GetCurrentPosition(), engine_.GetDuration());
  engine_.Advance(500);
  EXPECT_TRUE(engine_.StartPlayback().ok());  // running an ended graph changes nothing
  engine_.Advance(500);
  EXPECT_EQ(completes_, 1);
  EXPECT_EQ(playing_, (std::vector<bool>{true, false}));

  // Seek back and play to the end again: a second real end.
  engine_.SetCurrentPosition(MsToEngineTime(4000));
  ASSERT_TRUE(engine_.StartPlayback().ok());
  // From 4000 ms this runs past the end again, so the end is raised once for each time it is
  // reached, not once per load.
  engine_.Advance(2000);
  EXPECT_EQ(completes_, 2);
  EXPECT_EQ(engine_.GraphCompleteCount(), 2);
}

TEST_F(SimulatedEngineTest, StopsAndFailedLoadsRaiseNoGraphComplete) {
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());
  ASSERT_TRUE(engine_.StartPlayback().ok());
  engine_.Advance(4000);
  engine_.UnloadMedia();
  // A clock still running from 4000 ms would pass the end here and raise a completion.
  engine_.Advance(4000);
  EXPECT_EQ(engine_.State(), EngineState::Empty);

  // Both failures are armed before the loop, so the order of the cases matters: the one-off
  // failure must fall on kVideo, which would otherwise load, while the failure tied to kSong stays
  // for both of its loads.
  engine_.FailPath(kSong);
  engine_.FailNextLoad();
  struct Case {
    std::string path;
    ErrorCode code;
  };
  const Case cases[] = {
      {kVideo, ErrorCode::Unsupported},  // FailNextLoad, whatever the path
      {kSong, ErrorCode::Unsupported},   // FailPath, every time
      {kSong, ErrorCode::Unsupported},
      {"/media/never-described.avi", ErrorCode::CannotOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Status status = engine_.LoadMedia(c.path);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.code(), c.code);
    EXPECT_EQ(engine_.State(), EngineState::Empty);
    EXPECT_EQ(engine_.LoadedPath(), "");
    EXPECT_FALSE(engine_.StartPlayback().ok());
    // Longer than either file, so a clock left running after a failed load would show up as a
    // completion below.
    engine_.Advance(10000);
  }
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());  // the one-off failure is used up
  EXPECT_EQ(completes_, 0);
  // Both events come from the first playback and its unload; the failed loads and refused starts
  // added none.
  EXPECT_EQ(playing_, (std::vector<bool>{true, false}));
}

TEST_F(SimulatedEngineTest, LoadingAnotherFileWhilePlayingStopsTheFirst) {
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());
  ASSERT_TRUE(engine_.StartPlayback().ok());
  engine_.Advance(1000);
  // Loaded with no pause first: the load itself must raise the false event, and the song then
  // waits at 0 instead of playing on.
  ASSERT_TRUE(engine_.LoadMedia(kSong).ok());
  EXPECT_EQ(engine_.State(), EngineState::Stopped);
  EXPECT_EQ(engine_.GetCurrentPosition(), 0);
  EXPECT_EQ(EngineTimeToMs(engine_.GetDuration()), 3000);
  EXPECT_EQ(playing_, (std::vector<bool>{true, false}));
}

TEST_F(SimulatedEngineTest, NativeSizeOnlyForVideo) {
  // No real size is -1, so these values show whether a failed call wrote to its outputs.
  int w = -1;
  int h = -1;
  EXPECT_FALSE(engine_.GetNativeVideoSize(w, h));  // nothing loaded
  ASSERT_TRUE(engine_.LoadMedia(kSong).ok());
  EXPECT_FALSE(engine_.GetNativeVideoSize(w, h));
  EXPECT_EQ(w, -1);  // left unchanged
  EXPECT_EQ(h, -1);
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());
  EXPECT_TRUE(engine_.GetNativeVideoSize(w, h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 272);
}

TEST_F(SimulatedEngineTest, HoldsValuesToTheirRangesAndRecordsThem) {
  engine_.SetVolume(12000);
  EXPECT_EQ(engine_.GetVolume(), 10000);
  engine_.SetVolume(-1);
  EXPECT_EQ(engine_.GetVolume(), 0);
  engine_.SetRate(0);
  EXPECT_DOUBLE_EQ(engine_.GetRate(), kEngineRateMin);
  // NaN compares false with every number, so an ordinary range check lets it through; the engine
  // goes to the normal rate instead.
  engine_.SetRate(NAN);
  EXPECT_DOUBLE_EQ(engine_.GetRate(), 1.0);
  engine_.SetDigitalZoom(120);
  EXPECT_EQ(engine_.GetDigitalZoom(), 99);
  engine_.SetAspectMode(AspectMode::Crop);
  // 20000 is held to 10000, -1 to 0 and 500 to 180, while 9000 is in range and stays.
  engine_.SetColorControl(ColorControl{20000, -1, 500, 9000, false});
  EXPECT_EQ(engine_.GetColorControl(), (ColorControl{10000, 0, 180, 9000, false}));
  engine_.SetCurrentPosition(MsToEngineTime(100));  // nothing loaded: ignored
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());
  engine_.SetCurrentPosition(MsToEngineTime(9000));  // held to the duration
  EXPECT_EQ(engine_.GetCurrentPosition(), engine_.GetDuration());
  // The record holds the values after they were held to range, not those passed in:
  // SetVolume(12000) reads 10000. Engine time has 10,000 units to the millisecond, so the seek to
  // 9000 ms, held to 5000, reads 50000000. An ignored call is recorded too, and marked as such.
  const std::vector<std::string> expected = {
      "SetVolume 10000",
      "SetVolume 0",
      "SetRate 0.01",
      "SetRate 1",
      "SetDigitalZoom 99",
      "SetAspectMode 2",
      "SetColorControl 10000 0 180 9000 0",
      "SetCurrentPosition 1000000 ignored",
      "LoadMedia /media/clip.avi",
      "SetCurrentPosition 50000000",
  };
  EXPECT_EQ(engine_.Calls(), expected);
  EXPECT_EQ(engine_.CallCount("SetVolume"), 2);
  engine_.RestoreColorDefaults();
  EXPECT_EQ(engine_.GetColorControl(), ColorControl{});
}

TEST_F(SimulatedEngineTest, NewGraphStartsAtNormalRateAndKeepsVolume) {
  engine_.SetVolume(4000);
  engine_.SetRate(2.0);
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());
  ASSERT_TRUE(engine_.StartPlayback().ok());
  // Done while playing, so the stop must be reported. The rate goes back to 1.0, but the volume
  // outlives the graph.
  engine_.RecreateGraph();
  EXPECT_EQ(engine_.State(), EngineState::Empty);
  EXPECT_DOUBLE_EQ(engine_.GetRate(), 1.0);
  EXPECT_EQ(engine_.GetVolume(), 4000);
  EXPECT_EQ(playing_, (std::vector<bool>{true, false}));
}

TEST_F(SimulatedEngineTest, FrameGrabberTakesEffectAtTheNextLoad) {
  int frames = 0;
  const uint8_t pixel[4] = {1, 2, 3, 0};
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());
  // The video is already loaded, so the grabber counts as attached but not active, and the frame
  // delivered next must not reach it.
  engine_.AttachFrameGrabber([&](const uint8_t*, size_t, int, int, int) { ++frames; });
  EXPECT_TRUE(engine_.FrameGrabberAttached());
  EXPECT_FALSE(engine_.FrameGrabberActive());
  engine_.DeliverFrame(pixel, 4, 1, 1, 4);
  EXPECT_EQ(frames, 0);
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());
  EXPECT_TRUE(engine_.FrameGrabberActive());
  engine_.DeliverFrame(pixel, 4, 1, 1, 4);
  EXPECT_EQ(frames, 1);
  ASSERT_TRUE(engine_.LoadMedia(kSong).ok());  // no picture, no frames
  engine_.DeliverFrame(pixel, 4, 1, 1, 4);
  EXPECT_EQ(frames, 1);
  engine_.DetachFrameGrabber();
  // Loads the video again so that the missing frame is due to the detached grabber and not to the
  // song, which gives no frames anyway.
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());
  engine_.DeliverFrame(pixel, 4, 1, 1, 4);
  EXPECT_EQ(frames, 1);
}

TEST_F(SimulatedEngineTest, FiltersAreListedOnlyWithMediaAndCutTo128Characters) {
  EXPECT_TRUE(engine_.ListFilters().empty());
  EXPECT_FALSE(engine_.FilterProperties(0).ok());
  std::string longName;
  for (int i = 0; i < 100; ++i) longName += "\xD0\x96";  // 100 two-byte characters
  // 150 characters in 250 bytes. The limit counts characters: 100 of two bytes and 28 of one make
  // 128, which is 228 bytes. A cut at 128 bytes would keep only 64 characters.
  longName += std::string(50, 'x');
  engine_.SetFilters({"Source", longName});
  ASSERT_TRUE(engine_.LoadMedia(kVideo).ok());
  const std::vector<std::string> names = engine_.ListFilters();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "Source");
  EXPECT_EQ(names[1], longName.substr(0, 200 + 28));  // 100 + 28 characters, none split
  EXPECT_TRUE(engine_.FilterProperties(1).ok());
  // Two filters give the indexes 0 and 1, so 2 is the first one past the end.
  EXPECT_EQ(engine_.FilterProperties(2).error().code, ErrorCode::NotFound);
  EXPECT_EQ(engine_.FilterProperties(-1).error().code, ErrorCode::NotFound);
}

}  // namespace
}  // namespace tandomo
