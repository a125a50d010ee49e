#include "core/playback/external_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/playback/transport.h"
#include "support/recording_player_view.h"
#include "support/recording_transport_view.h"
#include "support/scripted_prompter.h"
#include "support/simulated_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

constexpr int64_t kVideoMs = 200'000;
constexpr int64_t kAudioMs = 200'000;

class ExternalAudioTest : public ::testing::Test {
 protected:
  ExternalAudioTest()
      : player(engine, playlist, bar, playerView, prompter),
        transport(player, subtitles, view, [this] { return MakeAudioEngine(); }) {
    player.SetHooks(transport.WithAudioHooks({}));
    video = dir.Write("film.avi", "v");
    engine.SetMedia(video, kVideoMs, 320, 240);
    audioFile = dir.Write("film.mp3", "a");
    plain = dir.Write("plain.avi", "v");
    engine.SetMedia(plain, kVideoMs, 320, 240);
  }

  std::unique_ptr<MediaEngine> MakeAudioEngine() {
    ++handlesMade;
    if (!factoryWorks) return nullptr;
    auto made = std::make_unique<SimulatedEngine>();
    made->SetAudioOnlyMedia(audioFile, kAudioMs);
    audio = made.get();
    return made;
  }

  // Opens film.avi (the .mp3 beside it is marked) and runs the 400 ms tick's
  // audio step.
  void OpenFilmWithTrack() {
    player.OpenMedia(video, "film");
    ASSERT_TRUE(ext().ExternalAudioPending());
    transport.StartExternalAudio();
    ASSERT_TRUE(ext().ExternalAudioActive());
  }
  // Both clocks move by ms of wall time; the position tick's audio steps run
  // every 100 ms.
  void Play(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 100) {
      engine.Advance(100);
      if (audio != nullptr && ext().Renderer() != nullptr) audio->Advance(100);
      bar.Tick(engine);
      ext().AudioTickDuties();
    }
  }
  ExternalAudio& ext() { return transport.externalAudio(); }
  EngineTime AudioAt() const { return audio->GetCurrentPosition(); }
  EngineTime VideoAt() const { return engine.GetCurrentPosition(); }

  test::TempDir dir;
  SimulatedEngine engine;
  Playlist playlist;
  PositionBar bar;
  test::RecordingPlayerView playerView;
  test::ScriptedPrompter prompter;
  Player player;
  SubtitleTrack track;
  SubtitleDisplay subtitles{track};
  test::RecordingTransportView view;
  Transport transport;
  SimulatedEngine* audio = nullptr;  // the last audio engine made
  int handlesMade = 0;
  bool factoryWorks = true;
  std::string video, audioFile, plain;
};

TEST_F(ExternalAudioTest, StartsAtTheNextTimerTickWithTheVolumeBarOnTheTrack) {
  player.OpenMedia(video, "film");
  EXPECT_EQ(ext().ExternalAudioPath(), audioFile);
  EXPECT_EQ(handlesMade, 0);  // only marked by the open
  engine.Advance(300);
  transport.StartExternalAudio();
  EXPECT_EQ(handlesMade, 1);
  EXPECT_FALSE(ext().ExternalAudioPending());
  EXPECT_EQ(audio->LoadedPath(), audioFile);
  EXPECT_EQ(audio->State(), EngineState::Playing);
  EXPECT_EQ(AudioAt(), VideoAt());
  EXPECT_EQ(audio->GetVolume(), 6000);
  EXPECT_EQ(view.volumeBar, 4000);
  EXPECT_EQ(view.targetButton, VolumeTarget::Audio);
  EXPECT_EQ(view.osd.VolumeBar, 4000);

  // The bar now drives the track, not the video.
  const int videoVolume = engine.GetVolume();
  view.volumeBar = 8000;
  transport.VolumeBarChanged();
  EXPECT_EQ(audio->GetVolume(), 10000);
  EXPECT_EQ(engine.GetVolume(), videoVolume);

  transport.StartExternalAudio();  // nothing pending: nothing
  EXPECT_EQ(handlesMade, 1);
}

TEST_F(ExternalAudioTest, ShiftPlacesTheTrackAheadOrLetsItWait) {
  // +500 ms (dialog value -500): 0.5 s ahead of the video.
  ext().ApplyShiftOption(-500);
  EXPECT_EQ(ext().AudioShiftMs(), 500);
  OpenFilmWithTrack();
  Play(1000);
  EXPECT_EQ(AudioAt() - VideoAt(), MsToEngineTime(500));

  // -2000 ms at the start of a video: stopped and waiting until 2 s.
  ext().SetAudioShiftMs(-2000);
  OpenFilmWithTrack();
  EXPECT_TRUE(ext().AudioWaiting());
  EXPECT_NE(audio->State(), EngineState::Playing);
  Play(1900);
  EXPECT_TRUE(ext().AudioWaiting());
  Play(300);
  EXPECT_FALSE(ext().AudioWaiting());
  EXPECT_EQ(audio->State(), EngineState::Playing);
  EXPECT_EQ(AudioAt(), VideoAt() - MsToEngineTime(2000));
  Play(3000);
  EXPECT_EQ(AudioAt(), VideoAt() - MsToEngineTime(2000));
}

TEST_F(ExternalAudioTest, ShiftOptionResyncsOnlyWhenItChanges) {
  OpenFilmWithTrack();
  Play(5000);
  audio->ClearCalls();
  ext().ApplyShiftOption(0);  // the same shift
  EXPECT_EQ(audio->CallCount("SetCurrentPosition"), 0);
  ext().ApplyShiftOption(-300);
  EXPECT_EQ(AudioAt(), VideoAt() + MsToEngineTime(300));
}

TEST_F(ExternalAudioTest, SeeksGoToWholeSecondsAndTheTrackFollows) {
  OpenFilmWithTrack();
  Play(2000);
  struct Case {
    int position;
    int target;
  };
  const Case cases[] = {{1234, 1230}, {1235, 1240}, {1225, 1220}, {1236, 1240}, {40, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    transport.SeekTo(SeekMode::Show, c.position);
    EXPECT_EQ(bar.Position(), c.target);
    EXPECT_EQ(VideoAt(), MsToEngineTime(c.target * 100));
    EXPECT_EQ(AudioAt(), VideoAt());
    EXPECT_EQ(view.osd.Position->Position, c.target);
  }
  // Near the end the target is held at the duration less 2 units.
  ext().SetAudioShiftMs(500);
  transport.SeekTo(SeekMode::Show, 1999);
  EXPECT_EQ(AudioAt(), MsToEngineTime(kVideoMs) - 2);
}

TEST_F(ExternalAudioTest, DriftOf100MsOrMoreReseeksAtTheVideosRate) {
  OpenFilmWithTrack();
  Play(60'000);
  struct Case {
    int lagMs;
    bool reseek;
  };
  const Case cases[] = {{99, false}, {100, true}, {150, true}, {-120, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lagMs);
    audio->SetCurrentPosition(VideoAt() - MsToEngineTime(c.lagMs));
    audio->ClearCalls();
    ext().AudioDriftCheck();
    EXPECT_EQ(audio->CallCount("SetCurrentPosition"), c.reseek ? 1 : 0);
    if (c.reseek) {
      // A re-seek needs no speed of its own: the track plays at the video's.
      EXPECT_EQ(AudioAt(), VideoAt());
      EXPECT_DOUBLE_EQ(audio->GetRate(), 1.0);
    } else {
      // Below the rule one reading moves the speed by one small step at most.
      EXPECT_LE(std::abs(audio->GetRate() - 1.0), AudioDriftControl::kMaxNudgeStep + 1e-12);
    }
  }
}

// Right after a placing the track's reported position still jumps while its
// output fills up: the nudges wait a few ticks, the 100 ms rule does not.
TEST_F(ExternalAudioTest, NudgesWaitForTheFirstTicksAfterASeek) {
  OpenFilmWithTrack();
  Play(5'000);
  transport.SeekTo(SeekMode::Show, 600);
  ASSERT_TRUE(ext().AudioSettling());
  audio->SetCurrentPosition(VideoAt() - MsToEngineTime(60));
  audio->ClearCalls();
  for (int t = 0; t < ExternalAudio::kSettleTicks; ++t) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(ext().AudioSettling());
    Play(100);
    EXPECT_DOUBLE_EQ(audio->GetRate(), 1.0);
  }
  EXPECT_FALSE(ext().AudioSettling());
  Play(200);                         // an estimate takes two readings
  EXPECT_GT(audio->GetRate(), 1.0);  // the 60 ms lag is nudged out from now on
  EXPECT_EQ(audio->CallCount("SetCurrentPosition"), 0);

  // Held or not, a drift of 100 ms places the track anew.
  transport.SeekTo(SeekMode::Show, 900);
  audio->SetCurrentPosition(VideoAt() - MsToEngineTime(150));
  audio->ClearCalls();
  Play(100);
  EXPECT_EQ(audio->CallCount("SetCurrentPosition"), 1);
}

// A lag below 100 ms is taken out by nudging the track's speed, not by a
// seek; once in step the track plays at the video's rate again.
TEST_F(ExternalAudioTest, ASmallDriftIsTakenOutBySpeedNudges) {
  struct Case {
    int lagMs;  // positive: the track is behind
    double rate;
  };
  const Case cases[] = {{40, 1.0}, {-60, 1.0}, {70, 1.5}, {30, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lagMs);
    OpenFilmWithTrack();
    engine.SetRate(c.rate);
    Play(5'000);  // the track catches up with the new rate
    ASSERT_DOUBLE_EQ(audio->GetRate(), c.rate);
    audio->SetCurrentPosition(VideoAt() - MsToEngineTime(c.lagMs));
    audio->ClearCalls();
    bool faster = false, slower = false;
    for (int t = 0; t < 60; ++t) {
      Play(100);
      faster = faster || audio->GetRate() > c.rate * 1.002;
      slower = slower || audio->GetRate() < c.rate * 0.998;
    }
    EXPECT_EQ(audio->CallCount("SetCurrentPosition"), 0);
    EXPECT_EQ(faster, c.lagMs > 0);
    EXPECT_EQ(slower, c.lagMs < 0);
    EXPECT_LE(std::llabs(VideoAt() - AudioAt()), MsToEngineTime(8));
    EXPECT_DOUBLE_EQ(audio->GetRate(), c.rate);
  }
}

TEST_F(ExternalAudioTest, TrackPlaysAtTheVideosSpeedAndStaysInStep) {
  OpenFilmWithTrack();
  for (int i = 0; i < 5; ++i) transport.SpeedUp();
  EXPECT_DOUBLE_EQ(audio->GetRate(), engine.GetRate());
  audio->ClearCalls();
  Play(20'000);
  EXPECT_EQ(audio->CallCount("SetCurrentPosition"), 0);  // no drift at 150%
  EXPECT_LT(std::llabs(AudioAt() - VideoAt()), kAudioDriftLimit);

  // A new file starts at 1.0; the 400 ms tick brings both to the caption.
  OpenFilmWithTrack();
  ASSERT_TRUE(transport.SpeedTick());
  EXPECT_DOUBLE_EQ(audio->GetRate(), 1.5);
  transport.SpeedDown();
  EXPECT_NEAR(audio->GetRate(), 1.4, 1e-9);
}

TEST_F(ExternalAudioTest, PauseFollowsTheVideoEvenForATrackStartedDuringAPause) {
  OpenFilmWithTrack();
  transport.TogglePause();
  EXPECT_EQ(audio->State(), EngineState::Paused);
  transport.TogglePause();
  EXPECT_EQ(audio->State(), EngineState::Playing);

  player.OpenMedia(video, "film");
  transport.TogglePause();
  transport.StartExternalAudio();  // starts while the video is paused
  EXPECT_EQ(audio->State(), EngineState::Paused);
  transport.TogglePause();
  EXPECT_EQ(engine.State(), EngineState::Playing);
  EXPECT_EQ(audio->State(), EngineState::Playing);
}

// Paused together, the two go on together from where they stood: the resume
// seeks nothing, a small offset stays for the nudges and a large one is
// re-seeked by the next tick as at any other time.
TEST_F(ExternalAudioTest, AResumeGoesOnWithoutASeek) {
  struct Case {
    int offsetMs;  // the track behind the video by this much at the pause
    bool reseekAtNextTick;
  };
  const Case cases[] = {{30, false}, {-45, false}, {0, false}, {140, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetMs);
    OpenFilmWithTrack();
    Play(3000);
    audio->SetCurrentPosition(VideoAt() - MsToEngineTime(c.offsetMs));
    transport.TogglePause();
    ASSERT_EQ(audio->State(), EngineState::Paused);
    audio->ClearCalls();
    transport.TogglePause();
    EXPECT_EQ(audio->State(), EngineState::Playing);
    EXPECT_EQ(audio->CallCount("SetCurrentPosition"), 0);
    EXPECT_EQ(VideoAt() - AudioAt(), MsToEngineTime(c.offsetMs));
    Play(100);
    EXPECT_EQ(audio->CallCount("SetCurrentPosition"), c.reseekAtNextTick ? 1 : 0);
    if (c.reseekAtNextTick) {
      EXPECT_EQ(AudioAt(), VideoAt());
    }
  }
}

TEST_F(ExternalAudioTest, NextFileWithoutTrackGivesTheVolumeBarBackToTheVideo) {
  OpenFilmWithTrack();
  engine.SetVolume(7000);
  player.OpenMedia(plain, "plain");
  EXPECT_FALSE(ext().ExternalAudioActive());
  EXPECT_EQ(ext().Renderer(), nullptr);
  EXPECT_EQ(ext().ExternalAudioPath(), "");
  EXPECT_EQ(view.targetButton, VolumeTarget::Video);
  EXPECT_EQ(transport.volume().Attached(), VolumeTarget::Video);
  transport.StartExternalAudio();
  EXPECT_EQ(handlesMade, 1);  // nothing was pending
}

TEST_F(ExternalAudioTest, TrackStillToStartIsNotInheritedByTheNextFile) {
  player.OpenMedia(video, "film");  // marked, not started yet
  player.OpenMedia(plain, "plain");
  transport.StartExternalAudio();
  EXPECT_EQ(handlesMade, 0);
  EXPECT_FALSE(ext().ExternalAudioActive());
  EXPECT_EQ(view.targetButton, VolumeTarget::Video);

  // Nor does a track that waited for its start.
  ext().SetAudioShiftMs(-2000);
  OpenFilmWithTrack();
  ASSERT_TRUE(ext().AudioWaiting());
  ext().SetAudioShiftMs(0);
  OpenFilmWithTrack();
  EXPECT_FALSE(ext().AudioWaiting());
  EXPECT_EQ(audio->State(), EngineState::Playing);
}

TEST_F(ExternalAudioTest, StopReleasesTheTrackAndNothingStartsAfterIt) {
  OpenFilmWithTrack();
  transport.StopPlayback();
  EXPECT_FALSE(ext().ExternalAudioActive());
  EXPECT_EQ(ext().Renderer(), nullptr);
  EXPECT_EQ(ext().ExternalAudioPath(), audioFile);  // ended by the next open
  EXPECT_EQ(view.targetButton, VolumeTarget::Audio);

  player.OpenMedia(video, "film");
  transport.StopPlayback();  // within 400 ms of the open
  transport.StartExternalAudio();
  EXPECT_EQ(handlesMade, 1);
}

TEST_F(ExternalAudioTest, TrackThatCannotPlayPlaysNothingAndTheVideoGoesOn) {
  for (const bool works : {false, true}) {
    SCOPED_TRACE(works);
    factoryWorks = works;
    if (works) audioFile = dir.Write("other.mp3", "a");  // not known to the engine
    player.OpenMedia(video, "film");
    transport.StartExternalAudio();
    EXPECT_TRUE(ext().ExternalAudioActive());
    Play(3000);
    transport.TogglePause();
    transport.TogglePause();
    transport.SeekTo(SeekMode::Show, 300);
    view.volumeBar = 1000;
    transport.VolumeBarChanged();
    EXPECT_EQ(engine.State(), EngineState::Playing);
    EXPECT_EQ(VideoAt(), MsToEngineTime(30'000));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.questions.empty());
  }
}

TEST_F(ExternalAudioTest, AudioFileShorterThanTheVideoPlaysAgainAfterASeekBack) {
  OpenFilmWithTrack();
  audio->SetAudioOnlyMedia(audioFile, 10'000);
  OpenFilmWithTrack();
  Play(12'000);  // the track has ended; the video plays on
  transport.SeekTo(SeekMode::Show, 50);
  EXPECT_EQ(audio->State(), EngineState::Playing);
  EXPECT_EQ(AudioAt(), MsToEngineTime(5000));
}

}  // namespace
}  // namespace tandomo
