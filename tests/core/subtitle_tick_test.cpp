// The position tick driven by the simulated engine: the window's timer calls
// the tick every 100 ms while the media plays, a seek resyncs the cues and
// Timer7 reads the duration.

#include "core/subtitles/subtitle_tick.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/simulated_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

constexpr EngineTime At(int64_t ms) { return ms * kEngineTicksPerMs; }

class EngineTick : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.SetMedia("/films/a.avi", 10'000, 400, 300);
    ASSERT_TRUE(engine.LoadMedia("/films/a.avi").ok());
    ASSERT_TRUE(engine.StartPlayback().ok());
    track.Cues = {{1000, 3000, "A"}, {5000, 6000, "B"}};
    display.Active = true;
    display.Panel.Visible = true;
    display.AnchorPanel(400, 300);
    display.LayoutSubtitlePanel(300, 400 * 300);
  }

  // Plays for ms in ticks of 100 ms; returns the label after each tick.
  std::vector<std::string> Play(int64_t ms) {
    std::vector<std::string> shown;
    for (int64_t t = 0; t < ms; t += 100) {
      engine.Advance(100);
      DSTrackBar1Timer(display, TickInputFrom(engine, area), {});
      shown.push_back(display.Label.Text);
    }
    return shown;
  }

  std::string ShownAfter(int64_t ms) { return Play(ms).back(); }

  SimulatedEngine engine;
  SubtitleTrack track;
  SubtitleDisplay display{track};
  VideoArea area{.ClientWidth = 400, .ClientHeight = 300, .ScreenWidth = 1024, .ScreenHeight = 768};
};

TEST_F(EngineTick, PlaybackShowsEachCueInItsTime) {
  const std::vector<std::string> shown = Play(7000);
  for (int tick = 0; tick < 70; ++tick) {
    const int64_t ms = (tick + 1) * 100;
    const bool inA = ms >= 1000 && ms < 3000;
    const bool inB = ms >= 5000 && ms < 6000;
    EXPECT_EQ(shown[tick], inA ? "A" : inB ? "B" : " ") << ms;
  }
  EXPECT_FALSE(display.Active);
  // The 400 x 300 picture fills the area: the panel shows it through.
  EXPECT_EQ(display.Panel.Fill, PanelFill::SeeThrough);
}

TEST_F(EngineTick, TimeShiftShowsCuesEarlier) {
  display.TimeShiftMs = 1000;
  EXPECT_EQ(ShownAfter(100), "A");
  EXPECT_EQ(ShownAfter(1800), "A");  // 1900 ms + 1000
  EXPECT_EQ(ShownAfter(100), " ");   // 2000 ms + 1000 reaches the end of A
}

TEST_F(EngineTick, SeeksBackResyncTheCues) {
  EXPECT_EQ(ShownAfter(4000), " ");
  engine.SetCurrentPosition(At(2000));
  display.ResyncCues(engine.GetCurrentPosition());
  EXPECT_EQ(display.CurrentCueIndex, 0);
  EXPECT_EQ(ShownAfter(100), "A");

  EXPECT_EQ(ShownAfter(4000), " ");  // past B: subtitles are over
  EXPECT_FALSE(display.Active);
  engine.SetCurrentPosition(At(2000));
  display.ResyncCues(engine.GetCurrentPosition());
  EXPECT_EQ(ShownAfter(500), " ");
}

TEST_F(EngineTick, PausedEngineHoldsTheCue) {
  EXPECT_EQ(ShownAfter(1500), "A");
  engine.PausePlayback();
  EXPECT_EQ(ShownAfter(3000), "A");
}

TEST_F(EngineTick, AudioOnlyMediaKeepsThePanelBlack) {
  engine.SetAudioOnlyMedia("/films/a.mp3", 10'000);
  ASSERT_TRUE(engine.LoadMedia("/films/a.mp3").ok());
  ASSERT_TRUE(engine.StartPlayback().ok());
  display.Panel.Fill = PanelFill::SeeThrough;
  EXPECT_EQ(ShownAfter(1500), "A");
  EXPECT_EQ(display.Panel.Fill, PanelFill::Black);
}

TEST_F(EngineTick, SamiLastCueLastsUntilTheEndOnceTimer7HasRun) {
  test::TempDir dir;
  const std::string path = dir.Write("a.smi", "<SYNC Start=1000>one\r\n<SYNC Start=2000>last\r\n");
  display.ResetForOpen();
  display.CurrentSubtitleFile = path;
  ASSERT_EQ(display.LoadSubtitleFile(path, LoadSami).kind, SubtitleLoadResult::Kind::Completed);
  ASSERT_TRUE(display.Timer7Enabled());
  display.Timer7Timer(engine.GetDuration());  // the window's timer, a second later
  const std::vector<std::string> shown = Play(9900);
  EXPECT_EQ(shown[14], "one");   // 1.5 s
  EXPECT_EQ(shown[24], "last");  // 2.5 s
  EXPECT_EQ(shown.back(), "last");
  EXPECT_TRUE(display.Active);
  EXPECT_EQ(ShownAfter(100), " ");  // the end of the media
}

}  // namespace
}  // namespace tandomo
