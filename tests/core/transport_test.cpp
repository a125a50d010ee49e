/*
 * Drives the transport against a simulated engine, with a real playlist, player and position bar,
 * while recording views and a scripted prompter stand in for windows and dialogs. Time passes when
 * a test advances the engine; the bar is ticked after each advance, and the transport's own timer
 * steps are called by hand. The end of a file travels back from the engine as an event that makes
 * the transport go on to the next clip. Media files must exist in the temporary folder and also be
 * known to the engine before they can play. One bar unit is 100 ms.
 */
#include "core/playback/transport.h"

#include "core/playback/transport_commands.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/settings/settings_store.h"
#include "core/text/ui_text_catalogue.h"
#include "support/recording_player_view.h"
#include "support/recording_transport_view.h"
#include "support/scripted_prompter.h"
#include "support/simulated_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

class TransportTest : public ::testing::Test {
 protected:
  // The player, the subtitle display and the transport are built over members declared before
  // them, so the declaration order below matters.
  TransportTest()
      : player(engine, playlist, bar, playerView, prompter),
        subtitles(track),
        transport(player, subtitles, view, nullptr) {
    // Player and transport both ask for the shuffle state when they need it, so a test can flip
    // the member at any moment.
    player.SetShuffleSource([this] { return shuffle; });
    transport.SetShuffleSource([this] { return shuffle; });
    player.SetHooks(transport.WithAudioHooks({}));
    // A fixed seed makes the shuffled order the same on every run.
    transport.SeedRandom(7);
    // Without this link a file would end in the engine and nothing would follow it.
    engine.SetEvents({.OnGraphComplete = [this] { transport.OnGraphComplete(); }});
  }

  // A file on disk that the simulated engine plays for durationMs.
  std::string Media(const std::string& name, int64_t durationMs = 200'000) {
    // Both steps are needed: the file on disk and the entry in the engine under the same path. A
    // file written without SetMedia counts as unplayable, as bad.avi does below.
    const std::string path = dir.Write(name, "data");
    engine.SetMedia(path, durationMs, 320, 240);
    return path;
  }
  // Entries a.avi, b.avi, ... in the playlist.
  void AddEntries(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string path = Media(std::string(1, static_cast<char>('a' + i)) + ".avi");
      ASSERT_TRUE(playlist.AddFile(path).ok());
    }
    // AddFile does not extend the played flags; this brings them to the length of the list, which
    // shuffle relies on.
    ASSERT_TRUE(playlist.ResetPlayedFlags().ok());
  }
  void OpenEntry(int index) {
    // The index is set first because OpenMedia is given a path and a caption, not the row they
    // come from.
    playlist.SetCurrentIndex(index);
    player.OpenMedia(playlist.FilePathAt(index), player.RowText(index));
  }
  // Plays ms of wall time; the position bar ticks as its timer would.
  void Play(int64_t ms) {
    for (int64_t t = 0; t < ms; t += 100) {
      // The last step is shortened so that exactly ms passes: 250 is played as 100, 100 and 50.
      engine.Advance(std::min<int64_t>(100, ms - t));
      bar.Tick(engine);
    }
  }
  // The playlist index of the file the engine plays.
  int PlayingIndex() const {
    for (int i = 0; i < playlist.Count(); ++i)
      if (playlist.FilePathAt(i) == engine.LoadedPath()) return i;
    // Nothing is loaded, or the loaded file is not in the playlist.
    return -1;
  }

  test::TempDir dir;
  SimulatedEngine engine;
  Playlist playlist;
  PositionBar bar;
  test::RecordingPlayerView playerView;
  test::ScriptedPrompter prompter;
  Player player;
  SubtitleTrack track;
  SubtitleDisplay subtitles;
  test::RecordingTransportView view;
  bool shuffle = false;
  Transport transport;
};

TEST_F(TransportTest, SpeedStepsChangeCaptionAndRateWithinTheLimits) {
  AddEntries(1);
  OpenEntry(0);
  // Each step adds 10 percent, so five of them lead from 100 to 150 and five more below reach the
  // upper limit.
  for (int i = 0; i < 5; ++i) transport.SpeedUp();
  EXPECT_EQ(transport.SpeedCaption(), "Speed(150%)");
  EXPECT_EQ(view.speedCaption, "Speed(150%)");
  EXPECT_NEAR(engine.GetRate(), 1.5, 1e-9);

  for (int i = 0; i < 5; ++i) transport.SpeedUp();
  ASSERT_EQ(transport.SpeedCaption(), "Speed(200%)");
  // Clearing the record first lets the count below see the extra step alone.
  engine.ClearCalls();
  transport.SpeedUp();  // at 200%: nothing
  EXPECT_EQ(transport.SpeedCaption(), "Speed(200%)");
  EXPECT_EQ(engine.CallCount("SetRate"), 0);

  transport.SetSpeedCaption("Speed(50%)");
  engine.ClearCalls();
  transport.SpeedDown();  // at 50%: nothing
  EXPECT_EQ(transport.SpeedCaption(), "Speed(50%)");
  EXPECT_EQ(engine.CallCount("SetRate"), 0);
  // The number is read from a caption with or without a space before the bracket, and the step
  // writes it back without one: 100 - 10 gives "Speed(90%)".
  transport.SetSpeedCaption("Speed (100%)");
  transport.SpeedDown();
  EXPECT_EQ(transport.SpeedCaption(), "Speed(90%)");
}

TEST_F(TransportTest, SpeedTickGivesANewFileTheChosenSpeed) {
  AddEntries(2);
  OpenEntry(0);
  for (int i = 0; i < 3; ++i) transport.SpeedUp();
  OpenEntry(1);  // a new graph starts at 1.0
  ASSERT_DOUBLE_EQ(engine.GetRate(), 1.0);
  // The tick reads 130 from the caption, which outlives the change of file, and sets the new graph
  // to 1.3.
  EXPECT_TRUE(transport.SpeedTick());
  EXPECT_DOUBLE_EQ(engine.GetRate(), 1.3);
}

TEST_F(TransportTest, SpeedTickSkipsTheRestOfItsTimerWhenTheCaptionIsNoNumber) {
  struct Case {
    std::string caption;
    int percent;
  };
  // The speed is read from the caption text itself. A word, a missing bracket or a space before
  // the percent sign makes it unreadable, and the percent is then -1.
  const Case cases[] = {{"Speed (100%)", 100},
                        {"Speed(70%)", 70},
                        {"Speed (fast%)", -1},
                        {"Speed 100", -1},
                        {"Speed (100 %)", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    transport.SetSpeedCaption(c.caption);
    engine.ClearCalls();
    EXPECT_EQ(transport.SpeedPercent(), c.percent);
    // False tells the caller to skip the rest of its timer; the rate is left untouched in that
    // case.
    EXPECT_EQ(transport.SpeedTick(), c.percent > 0);
    EXPECT_EQ(engine.CallCount("SetRate"), c.percent > 0 ? 1 : 0);
  }
}

TEST_F(TransportTest, SeekOutsideTheBarIsIgnoredEntirely) {
  AddEntries(1);
  OpenEntry(0);
  Play(1000);
  // 200,000 ms make 2000 units, so 2001 is the first position past the end.
  ASSERT_EQ(bar.Max(), 2000);
  subtitles.Label.Text = "cue";
  for (const int position : {-1, 2001, 5000}) {
    SCOPED_TRACE(position);
    engine.ClearCalls();
    transport.SeekTo(SeekMode::Show, position);
    EXPECT_EQ(engine.CallCount("SetCurrentPosition"), 0);
    // A seek within range would place a cue and change this text, so the refusal has to come
    // before any other effect.
    EXPECT_EQ(subtitles.Label.Text, "cue");
    EXPECT_FALSE(view.osd.Position.has_value());
    EXPECT_FALSE(transport.osd().OsdDrawn());
  }
}

TEST_F(TransportTest, SeekShowsThePositionPictureAndPlacesTheCue) {
  track.Cues = {{1000, 3000, "A"}, {50'000, 60'000, "B"}};
  subtitles.Active = true;
  AddEntries(1);
  OpenEntry(0);
  Play(500);
  transport.SeekTo(SeekMode::Show, 400);  // 40 s: waits for B
  EXPECT_EQ(engine.GetCurrentPosition(), MsToEngineTime(40'000));
  // At 40 s cue A is over and B starts at 50 s, so the index already points to B while the label
  // is blank.
  EXPECT_EQ(subtitles.CurrentCueIndex, 1);
  EXPECT_EQ(subtitles.Label.Text, " ");
  EXPECT_EQ(view.timeShower, "0:00:40,000");
  ASSERT_TRUE(view.osd.Position.has_value());
  EXPECT_EQ(*view.osd.Position, (PositionPicture{400, 2000}));
  EXPECT_TRUE(transport.osd().OsdDrawn());

  // Mode 1 only places the cue for where playback is: no seek, no picture.
  transport.SeekTo(SeekMode::Show, 0);
  // Erased here so that a picture found after the next call could only come from that call.
  transport.osd().EraseIfDrawn();
  engine.ClearCalls();
  // A deliberately wrong index: playback is at 0, so the step has to bring it back to cue A. The
  // position 99,999 lies far beyond the bar and does not matter in this mode.
  subtitles.CurrentCueIndex = 1;
  transport.SeekTo(SeekMode::CuesOnly, 99'999);
  EXPECT_EQ(engine.CallCount("SetCurrentPosition"), 0);
  EXPECT_EQ(subtitles.CurrentCueIndex, 0);
  EXPECT_FALSE(view.osd.Position.has_value());
}

TEST_F(TransportTest, NextAndPreviousWrapAroundWithShuffleOff) {
  AddEntries(3);
  struct Case {
    const char* step;
    int from;
    int to;
  };
  // Covers a plain step and the wrap in both directions: after entry 2 comes 0, and before 0 comes
  // 2.
  const Case cases[] = {{"next", 0, 1}, {"next", 2, 0}, {"previous", 2, 1}, {"previous", 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " from " + std::to_string(c.from));
    OpenEntry(c.from);
    const bool opened =
        std::string(c.step) == "next" ? transport.NextClip() : transport.PreviousClip();
    EXPECT_TRUE(opened);
    EXPECT_EQ(playlist.CurrentIndex(), c.to);
    EXPECT_EQ(PlayingIndex(), c.to);
    // Every step leaves behind the index it came from.
    EXPECT_EQ(player.state().PreviousIndex, c.from);
  }
}

// "Yes" to the removal question, then the next clip: the entry that moved up
// into the freed row plays.
TEST_F(TransportTest, NextAfterRemovingAnUnplayableEntryPlaysTheOneThatMovedUp) {
  const std::string a = Media("a.avi");
  // Present on disk but never given to the engine, so opening it fails and the removal question is
  // asked.
  const std::string bad = dir.Write("bad.avi", "not a video");
  const std::string c = Media("c.avi");
  for (const std::string& path : {a, bad, c}) ASSERT_TRUE(playlist.AddFile(path).ok());
  ASSERT_TRUE(playlist.ResetPlayedFlags().ok());
  prompter.answers = {true};
  OpenEntry(1);
  ASSERT_EQ(prompter.questions.size(), 1u);
  ASSERT_EQ(playlist.Count(), 2);

  // Entry c has moved from row 2 to row 1. A plain step from row 1 of two rows would wrap to 0 and
  // play a again, so the step must stay on the freed row.
  EXPECT_TRUE(transport.NextClip());
  EXPECT_EQ(engine.LoadedPath(), c);
  EXPECT_EQ(engine.State(), EngineState::Playing);
  EXPECT_EQ(playlist.CurrentIndex(), 1);
  EXPECT_EQ(playlist.FilePathAt(0), a);
  EXPECT_EQ(prompter.questions.size(), 1u);  // nothing more was asked
}

TEST_F(TransportTest, EndOfTheLastFileStartsThePlaylistAgain) {
  AddEntries(2);
  OpenEntry(1);
  // The whole 200 s pass, and the end event opens the next entry while the engine is being
  // advanced. After the last row that is row 0.
  Play(200'000);  // to the end: OnGraphComplete
  EXPECT_EQ(playlist.CurrentIndex(), 0);
  EXPECT_EQ(PlayingIndex(), 0);
  EXPECT_EQ(engine.State(), EngineState::Playing);
}

TEST_F(TransportTest, EmptyPlaylistOpensNothingAndTheEndOfAFileStops) {
  // Played without being added, so there is a file open but no row to step to.
  const std::string loose = Media("loose.avi", 1000);
  player.OpenMedia(loose, "loose");
  engine.ClearCalls();
  for (const bool shuffled : {false, true}) {
    shuffle = shuffled;
    EXPECT_FALSE(transport.NextClip());
    transport.PreviousClip();
  }
  EXPECT_EQ(engine.CallCount("LoadMedia"), 0);
  shuffle = false;
  // The failed steps above must leave the open file alone.
  ASSERT_EQ(player.state().CurrentFilePath, loose);
  // The end event finds no next entry, so the transport stops and clears the current path.
  Play(1000);
  EXPECT_EQ(player.state().CurrentFilePath, "");
  EXPECT_EQ(engine.State(), EngineState::Empty);
}

TEST_F(TransportTest, ShufflePlaysEveryEntryOnceInACycle) {
  AddEntries(3);
  shuffle = true;
  for (int cycle = 0; cycle < 4; ++cycle) {
    SCOPED_TRACE(cycle);
    std::map<int, int> played;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(transport.NextClip());
      ++played[PlayingIndex()];
    }
    // Three steps hit three different rows once each. Every new round starts with all flags set by
    // the round before, so this also checks that the flags are cleared in time.
    EXPECT_EQ(played, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(playlist.PlayedFlags(), (std::vector<bool>{true, true, true}));
  }
  // The fourth step starts a new cycle: only the new entry is marked.
  ASSERT_TRUE(transport.NextClip());
  // With all flags set there is nothing left to draw from, so they are cleared and the newly drawn
  // entry is marked.
  EXPECT_EQ(std::count(playlist.PlayedFlags().begin(), playlist.PlayedFlags().end(), true), 1);
  EXPECT_TRUE(playlist.Played(PlayingIndex()));
}

TEST_F(TransportTest, ShuffleDrawsUniformlyOverTheEntries) {
  AddEntries(4);
  shuffle = true;
  std::map<int, int> firstOfCycle;
  for (int cycle = 0; cycle < 400; ++cycle) {
    ASSERT_TRUE(transport.NextClip());
    // The first draw of a cycle is the one made from all four entries; the three after it choose
    // among those left and just finish the cycle.
    ++firstOfCycle[PlayingIndex()];
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(transport.NextClip());
  }
  ASSERT_EQ(firstOfCycle.size(), 4u);
  // 400 first draws over four entries give 100 each on average, with a standard deviation of about
  // 8.7, so a margin of 30 leaves room for chance.
  for (const auto& [index, times] : firstOfCycle) EXPECT_NEAR(times, 100, 30) << index;
}

TEST_F(TransportTest, ShuffleWithFlagsShorterThanTheListSaysSoAndStillPlays) {
  AddEntries(2);
  ASSERT_TRUE(playlist.AddFile(Media("late.avi")).ok());  // flags not resized
  shuffle = true;
  ASSERT_TRUE(transport.NextClip());
  // Three entries but two flags: the mismatch is reported once, with exactly this text, and a clip
  // is opened all the same.
  EXPECT_EQ(prompter.messages, std::vector<std::string>{"Chack Pl"});
  EXPECT_NE(PlayingIndex(), -1);
}

TEST_F(TransportTest, PreviousWithShuffleOnlyShowsTheVolumePicture) {
  AddEntries(3);
  OpenEntry(1);
  shuffle = true;
  view.volumeBar = 8000;
  engine.ClearCalls();
  // Returns true although no file is opened, so the result alone does not show that the clip
  // changed.
  EXPECT_TRUE(transport.PreviousClip());
  EXPECT_EQ(engine.CallCount("LoadMedia"), 0);
  EXPECT_EQ(playlist.CurrentIndex(), 1);
  // The bar stands at 8000, and the engine volume is the bar plus 2000.
  EXPECT_EQ(engine.GetVolume(), 10000);
  EXPECT_EQ(view.osd.VolumeBar, 8000);
  EXPECT_FALSE(view.osd.Position.has_value());
}

TEST_F(TransportTest, PauseResumeAndStop) {
  AddEntries(2);
  transport.TogglePause();  // nothing open: nothing
  EXPECT_EQ(engine.CallCount("PausePlayback"), 0);

  OpenEntry(1);
  transport.TogglePause();
  EXPECT_TRUE(player.state().Paused);
  EXPECT_EQ(engine.State(), EngineState::Paused);
  transport.TogglePause();
  EXPECT_FALSE(player.state().Paused);
  EXPECT_EQ(engine.State(), EngineState::Playing);

  // A resume position still waiting must be dropped by the stop, or a file opened later would jump
  // to it. -1 means none is waiting.
  player.state().PendingStartPosition = 30;
  subtitles.Label.Text = "cue";
  playerView.subtitleText = "cue";
  transport.StopPlayback();
  EXPECT_EQ(player.state().CurrentFilePath, "");
  EXPECT_EQ(player.state().PendingStartPosition, -1);
  EXPECT_EQ(engine.State(), EngineState::Empty);
  EXPECT_EQ(playerView.subtitleText, " ");
  // Stopping keeps the playlist index, and that is what lets PlaySelected below start the same
  // entry again.
  EXPECT_EQ(playlist.CurrentIndex(), 1);
  engine.ClearCalls();
  transport.TogglePause();  // stopped: nothing
  EXPECT_TRUE(engine.Calls().empty());

  transport.PlaySelected();  // nothing selected: the current entry again
  EXPECT_EQ(PlayingIndex(), 1);
}

TEST_F(TransportTest, EachButtonCommandRunsItsOwnStep) {
  AddEntries(3);
  OpenEntry(0);
  RunTransportCommand(transport, TransportCommand::Next);
  EXPECT_EQ(PlayingIndex(), 1);
  RunTransportCommand(transport, TransportCommand::Previous);
  EXPECT_EQ(PlayingIndex(), 0);
  RunTransportCommand(transport, TransportCommand::Pause);
  EXPECT_EQ(engine.State(), EngineState::Paused);
  RunTransportCommand(transport, TransportCommand::Pause);
  EXPECT_EQ(engine.State(), EngineState::Playing);
  RunTransportCommand(transport, TransportCommand::SpeedUp);
  EXPECT_EQ(transport.SpeedCaption(), "Speed(110%)");
  RunTransportCommand(transport, TransportCommand::SpeedDown);
  // Two steps down from 110 pass 100 and end at 90.
  RunTransportCommand(transport, TransportCommand::SpeedDown);
  EXPECT_EQ(transport.SpeedCaption(), "Speed(90%)");
  RunTransportCommand(transport, TransportCommand::Stop);
  EXPECT_EQ(engine.State(), EngineState::Empty);
  // Stop left the current index at 0, so playing row 2 proves that the selection takes precedence
  // over it.
  view.selectedRow = 2;
  RunTransportCommand(transport, TransportCommand::Play);
  EXPECT_EQ(PlayingIndex(), 2);
}

TEST_F(TransportTest, PlaySelectedPlaysTheFirstSelectedRowAndCapturesThePreviousFile) {
  AddEntries(3);
  OpenEntry(0);
  Play(1500);
  view.selectedRow = 2;
  transport.PlaySelected();
  EXPECT_EQ(playlist.CurrentIndex(), 2);
  EXPECT_EQ(PlayingIndex(), 2);
  EXPECT_EQ(view.justPlayed, 1);
  EXPECT_EQ(view.broughtToFront, 1);
  EXPECT_EQ(player.state().PreviousPath, playlist.FilePathAt(0));
  // 1500 ms played make 15 bar units; position and path belong to entry 0, the file being left.
  EXPECT_EQ(player.state().PreviousPosition, 15);
  EXPECT_EQ(player.state().PreviousIndex, 2);
  // The request to capture is used up by this open, so a later one does not capture again by
  // itself.
  EXPECT_FALSE(player.state().CapturePreviousFile);

  view.screenshotMode = true;
  view.selectedRow = 1;
  // In screenshot mode PlaySelected opens nothing, even with a row selected.
  engine.ClearCalls();
  transport.PlaySelected();
  EXPECT_EQ(engine.CallCount("LoadMedia"), 0);
}

TEST_F(TransportTest, TimeLabelsShowPositionAndDurationButNotZero) {
  AddEntries(1);
  OpenEntry(0);
  view.timeShower = "old";
  transport.UpdateTimeDisplay();
  EXPECT_EQ(view.timeShower, "old");  // position 0 leaves it
  // 200,000 ms are 3 min 20 s. The duration is shown at once, while the position label waits until
  // playback has left 0.
  EXPECT_EQ(view.duration, "/0:03:20,000");
  Play(61'500);
  transport.UpdateTimeDisplay();
  EXPECT_EQ(view.timeShower, "0:01:01,500");
}

TEST_F(TransportTest, VolumeBarDrivesTheMainEngineAtBarPlus2000) {
  AddEntries(1);
  OpenEntry(0);
  for (const int position : {0, 4000, 8000}) {
    view.volumeBar = position;
    transport.VolumeBarChanged();
    EXPECT_EQ(engine.GetVolume(), position + 2000);
    EXPECT_EQ(view.osd.VolumeBar, position);
  }
  EXPECT_TRUE(transport.osd().OsdDrawn());
  // The audio target without a track: the video's button goes down again.
  transport.SelectAudioVolume();
  EXPECT_EQ(view.targetButton, VolumeTarget::Video);
  EXPECT_EQ(transport.volume().Attached(), VolumeTarget::Video);
  // The reverse of the rule above: an engine volume of 7000 puts the bar at 7000 - 2000 = 5000.
  engine.SetVolume(7000);
  transport.SelectVideoVolume();
  EXPECT_EQ(view.volumeBar, 5000);
}

TEST_F(TransportTest, PictureRectanglesAndFillWidths) {
  struct Case {
    int position, max;
    int fillSource, fillRight;
  };
  // The source picture is 104 wide and drawn at double width, 208, from x = 10. Source width and
  // right edge are each cut to whole numbers on their own: 1 of 3 gives 34 from 34.67 and 69 from
  // 69.33, where doubling 34 would give 68. A maximum of 0 must not be divided by.
  const Case cases[] = {{0, 2000, 0, 10},
                        {2000, 2000, 104, 218},
                        {1000, 2000, 52, 114},
                        {1, 3, 34, 10 + 69},  // trunc(p x 104 / Max x 2), not 2 x trunc
                        {5, 0, 0, 10}};       // nothing loaded: no fill
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " of " + std::to_string(c.max));
    const OsdPlacement p = PositionPicturePlacement(c.position, c.max);
    EXPECT_EQ(p.Background, (OsdRect{10, 10, 218, 48}));
    EXPECT_EQ(p.FillSourceWidth, c.fillSource);
    EXPECT_EQ(p.Fill, (OsdRect{10, 10, c.fillRight, 48}));
  }
  const OsdPlacement full = VolumePicturePlacement(8000, 400);
  EXPECT_EQ(full.Background, (OsdRect{165, 10, 373, 48}));
  EXPECT_EQ(full.FillSourceWidth, 104);
  EXPECT_EQ(full.Fill.Width(), 208);
  EXPECT_EQ(VolumePicturePlacement(0, 400).Fill.Width(), 0);
  // The volume bar runs to 8000: 1000 x 104 / 8000 = 13, while 7999 gives 103.99, cut to 103.
  EXPECT_EQ(VolumePicturePlacement(1000, 400).FillSourceWidth, 13);
  EXPECT_EQ(VolumePicturePlacement(7999, 400).FillSourceWidth, 103);
}

TEST_F(TransportTest, ResumeWaitsUntilTheBarIsStrictlyBetween0And50) {
  AddEntries(1);
  struct Case {
    int64_t playedMs;
    bool applied;
  };
  // In bar units these are 0, 1, 49 and 50, so both limits are excluded and the values just inside
  // them resume.
  const Case cases[] = {{0, false}, {100, true}, {4900, true}, {5000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playedMs);
    OpenEntry(0);
    player.state().PendingStartPosition = 700;
    view.playlistBarPosition = -1;
    Play(c.playedMs);
    transport.ResumeTick();
    // A resume that is not applied stays pending for a later tick; an applied one is cleared so
    // that it runs once. 700 units are 70 s.
    EXPECT_EQ(player.state().PendingStartPosition, c.applied ? -1 : 700);
    EXPECT_EQ(view.playlistBarPosition, c.applied ? 700 : -1);
    if (c.applied) {
      EXPECT_EQ(engine.GetCurrentPosition(), MsToEngineTime(70'000));
    }
  }
}

TEST_F(TransportTest, ResumeOfAFilePausedRightAfterOpeningWaitsForPlayback) {
  AddEntries(1);
  OpenEntry(0);
  player.state().PendingStartPosition = 300;
  transport.TogglePause();
  for (int i = 0; i < 5; ++i) {
    Play(500);
    // A paused engine does not advance, so the bar stays at 0, which is outside the allowed range,
    // and the request keeps waiting.
    transport.ResumeTick();
  }
  EXPECT_EQ(player.state().PendingStartPosition, 300);
  transport.TogglePause();
  Play(500);
  transport.ResumeTick();
  EXPECT_EQ(player.state().PendingStartPosition, -1);
  // No time passes between the resume and this check, so the resume moves the bar itself and does
  // not leave it to the next bar tick.
  EXPECT_EQ(bar.Position(), 300);
}

// The settings store's resume step: the last file reopens at its position.
class ResumeSource : public SettingsSource {
 public:
  // Fills in just the fields the resume step needs; file has to be set before the settings are
  // saved.
  void CollectSettings(Settings& settings) override {
    settings.LastFile = file;
    settings.LastPosition = 420;
    settings.LastDisplayName = "Last One";
    settings.CurrentIndex = 0;
  }
  // Reports success without writing a playlist.
  Status SaveAutoPlaylist(const std::string&) override { return Status::Ok(); }
  // The same value as LastPosition above, so both sources of the position agree.
  int32_t PositionBarUnits() override { return 420; }
  std::string file;
};

// Saves the settings with FILE as the last one, then starts again from them:
// the resume step reopens FILE through the transport.
void SaveAndResume(const std::string& file, test::TempDir& dir, Transport& transport,
                   test::ScriptedPrompter& prompter) {
  ResumeSource source;
  source.file = file;
  SettingsStore saving(dir.path(), StartArguments{}, KeyValueStore(dir.path() + "/store"));
  ASSERT_TRUE(saving.SaveAll(source).ok());

  // A second store over the same folder and key store knows nothing but what the first one wrote.
  SettingsStore loading(dir.path(), StartArguments{}, KeyValueStore(dir.path() + "/store"));
  ASSERT_TRUE(loading.LoadRegistrySettings().ok());
  ASSERT_TRUE(loading
                  .LoadConfigFile(
                      [&](const ResumeRequest& r) {
                        // The status goes back to the store, which turns a failed reopen into a
                        // message. Loading the configuration still succeeds then, as the check
                        // below requires.
                        return transport.ReopenAt(r.FilePath, r.DisplayName, r.StartPosition);
                      },
                      prompter)
                  .ok());
}

TEST_F(TransportTest, LastFileReopensAtItsPositionAtStart) {
  test::ScopedXdgHome xdg;
  const std::string last = Media("last.avi");
  SaveAndResume(last, dir, transport, prompter);
  EXPECT_EQ(engine.LoadedPath(), last);
  EXPECT_EQ(player.state().CurrentDisplayName, "Last One");
  // The first tick finds the bar at 5 units and jumps to 420. The three rounds after it add 15
  // units, which gives 435 and explains the margin of 20 below.
  for (int i = 0; i < 4; ++i) {
    Play(500);
    transport.ResumeTick();
  }
  EXPECT_EQ(player.state().PendingStartPosition, -1);
  EXPECT_GE(bar.Position(), 420);
  EXPECT_LT(bar.Position(), 420 + 20);
  EXPECT_TRUE(prompter.messages.empty());
}

// A subtitle file that stops the open reaches the resume step, which shows
// MsgCannotOpenFile in place of the reader's own message.
TEST_F(TransportTest, ResumeThatTheSubtitleStopsShowsCannotOpenFile) {
  test::ScopedXdgHome xdg;
  const std::string last = Media("last.avi");
  // Lies beside last.avi under the same base name, so the look-up finds it and calls the
  // LoadSubtitle hook.
  dir.Write("last.srt", "1\r\n");
  OpenHooks hooks;
  hooks.LoadSubtitle = [](const CompanionSubtitle&) {
    return Status(Error{ErrorCode::Format, "reader failed"});
  };
  // SetHooks replaces what the fixture installed, so these hooks go through WithAudioHooks again
  // to keep the transport's own part.
  player.SetHooks(transport.WithAudioHooks(std::move(hooks)));
  SaveAndResume(last, dir, transport, prompter);
  // The video must not stay loaded once its subtitle file has stopped the open.
  EXPECT_EQ(engine.LoadedPath(), "");
  EXPECT_EQ(prompter.messages, std::vector<std::string>{Texts().Text(Msg::MsgCannotOpenFile)});
}

TEST_F(TransportTest, NamesOverlayShowsNeighboursInFullScreenForFiftyTicks) {
  AddEntries(3);
  OpenEntry(0);  // NameOverlayTicks = 1
  transport.PositionTickDuties();
  EXPECT_FALSE(view.osd.Names.has_value());  // not full screen: not drawn

  view.fullScreen = true;
  transport.NamesOverlayStep();
  ASSERT_TRUE(view.osd.Names.has_value());
  EXPECT_EQ(view.osd.Names->Current, player.RowText(0));
  EXPECT_TRUE(view.osd.Names->WithNeighbours);
  EXPECT_EQ(view.osd.Names->Previous, player.RowText(2));  // before entry 0: the last
  EXPECT_EQ(view.osd.Names->Next, player.RowText(1));

  OpenEntry(2);
  shuffle = true;
  transport.NamesOverlayStep();
  EXPECT_EQ(view.osd.Names->Current, player.RowText(2));
  // With shuffle on the rows above and below are not what plays next, so the current name stands
  // alone.
  EXPECT_FALSE(view.osd.Names->WithNeighbours);
  shuffle = false;
  transport.NamesOverlayStep();
  EXPECT_EQ(view.osd.Names->Next, player.RowText(0));  // after the last: entry 0

  // Counted from 1 to 50, then off and marked for erasing.
  int ticks = 0;
  // The second open has set the count to 1 again. The bound of 100 ends the loop should the count
  // never return to 0.
  while (player.state().NameOverlayTicks > 0 && ticks < 100) {
    transport.NameOverlayCountStep();
    ++ticks;
  }
  EXPECT_EQ(ticks, 50);
  EXPECT_TRUE(transport.osd().OsdDrawn());
}

TEST_F(TransportTest, TickCounterCopiesTheBarEverySecondAndErasesEveryTwo) {
  AddEntries(1);
  OpenEntry(0);
  Play(3000);
  for (int i = 0; i < 9; ++i) transport.TickCounterStep();
  // Nine steps copy nothing; the tenth passes on the bar's maximum of 2000 and its position, 30
  // units after 3 s.
  EXPECT_TRUE(view.playlistBar.empty());
  transport.TickCounterStep();
  EXPECT_EQ(view.playlistBar, (std::vector<std::pair<int, int>>{{2000, 30}}));

  transport.SeekTo(SeekMode::Show, 100);  // draws the position picture
  // The count stands at 10, so these nine lead to 19 and the picture drawn by the seek is still
  // there.
  for (int i = 0; i < 9; ++i) transport.TickCounterStep();
  EXPECT_EQ(view.repaints, 0);
  transport.TickCounterStep();  // the 20th
  EXPECT_EQ(view.repaints, 1);
  EXPECT_TRUE(view.osd.Empty());
  EXPECT_FALSE(transport.osd().OsdDrawn());
  // The 20th step erases, copies the bar a second time and starts counting from 0 again.
  EXPECT_EQ(transport.TickCounter(), 0);
  EXPECT_EQ(view.playlistBar.size(), 2u);

  for (int i = 0; i < 20; ++i) transport.TickCounterStep();  // nothing drawn: no repaint
  EXPECT_EQ(view.repaints, 1);
}

}  // namespace
}  // namespace tandomo
