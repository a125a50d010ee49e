/*
 * Opens media through a real Player, playlist and position bar, with a simulated engine and with
 * recorders in place of the window and the dialogs. A test first registers its files with the
 * engine, then calls the player and reads the result from the shared playlist, the player's state,
 * the view's records and the prompter's questions. Files the engine was not told about count as
 * unplayable, which is how the failure paths are reached. Answers to questions have to be set
 * before the open that asks them.
 */
#include "core/playback/player.h"

#include <gtest/gtest.h>

#include "core/text/ui_text_catalogue.h"
#include "support/recording_player_view.h"
#include "support/scripted_prompter.h"
#include "support/simulated_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

// The player is built from references to the members above it, so it must stay declared last: it
// is then constructed after them and destroyed before them.
class PlayerOpenTest : public ::testing::Test {
 protected:
  PlayerOpenTest() : player(engine, playlist, bar, view, prompter) {
    // The source is asked at the time of use, so a test can turn shuffle on after the player
    // exists.
    player.SetShuffleSource([this] { return shuffle; });
  }

  // A small file on disk that the simulated engine can play.
  std::string Media(const std::string& name, int width = 320, int height = 240) {
    const std::string path = dir.Write(name, "data");
    engine.SetMedia(path, 5000, width, height);
    return path;
  }
  void Add(const std::string& path) { ASSERT_TRUE(playlist.AddFile(path).ok()); }

  test::TempDir dir;
  SimulatedEngine engine;
  Playlist playlist;
  PositionBar bar;
  test::RecordingPlayerView view;
  test::ScriptedPrompter prompter;
  bool shuffle = false;
  Player player;
};

// The volume bar's 3000 reaches the engine as 5000, so the bar's value is converted and not passed
// on as it stands. The client area is 66 higher than the picture: 272 + 66 = 338.
TEST_F(PlayerOpenTest, OpenPlaysAndSizesTheWindowToTheVideo) {
  const std::string a = Media("a.avi", 640, 272);
  Add(a);
  view.volumeBar = 3000;
  player.OpenMedia(a, "Shown Name");

  EXPECT_EQ(engine.State(), EngineState::Playing);
  EXPECT_EQ(engine.GetVolume(), 5000);
  EXPECT_EQ(player.state().CurrentFilePath, a);
  EXPECT_EQ(player.state().CurrentDisplayName, "Shown Name");
  EXPECT_FALSE(player.state().Paused);
  EXPECT_EQ(view.caption, "Shown Name");
  EXPECT_EQ(view.clientSize, std::make_pair(640, 272 + 66));
  EXPECT_EQ(view.selectedRow, 0);
  EXPECT_EQ(player.state().NameOverlayTicks, 1);
  EXPECT_TRUE(prompter.questions.empty());
}

// Sound has no picture size of its own. Before any video the window gets 400x300; after a 320x240
// video the same song keeps 320x240.
TEST_F(PlayerOpenTest, AudioOnlyKeepsThePreviousVideoSizeOr400x300) {
  const std::string song = dir.Write("song.mp3", "x");
  engine.SetAudioOnlyMedia(song, 3000);
  player.OpenMedia(song, "song");
  EXPECT_EQ(view.sizedTo.back(), std::make_pair(400, 300));

  const std::string a = Media("a.avi", 320, 240);
  player.OpenMedia(a, "a");
  player.OpenMedia(song, "song");
  EXPECT_EQ(view.sizedTo.back(), std::make_pair(320, 240));
  EXPECT_EQ(player.state().VideoWidth, 320);
}

// A pending size wins once, is cleared and becomes the tracked size. The second open finds none
// pending and takes the tracked 410x300. The video's own size is not asked for in either open, so
// sizedTo stays empty.
TEST_F(PlayerOpenTest, KeepSizeUsesThePendingSizeOnceThenTheTrackedSize) {
  const std::string a = Media("a.avi");
  player.sizing().KeepSize = true;
  player.sizing().PendingSize = std::make_pair(500, 400);
  player.OpenMedia(a, "a");
  EXPECT_EQ(view.clientSize, std::make_pair(500, 400));
  EXPECT_FALSE(player.sizing().PendingSize.has_value());
  EXPECT_EQ(player.sizing().TrackedWidth, 500);

  player.sizing().TrackedWidth = 410;
  player.sizing().TrackedHeight = 300;
  player.OpenMedia(a, "a");
  EXPECT_EQ(view.clientSize, std::make_pair(410, 300));
  EXPECT_TRUE(view.sizedTo.empty());
}

TEST_F(PlayerOpenTest, UnplayableFileAsksAndRemovesItsEntryOnYes) {
  const std::string a = Media("a.avi");
  const std::string bad = dir.Write("bad.avi", "text");
  const std::string c = Media("c.avi");
  Add(a);
  Add(bad);
  Add(c);
  // Gives each of the three entries a played flag, so the later check for two shows that the flag
  // went together with its entry.
  ASSERT_TRUE(playlist.ResetPlayedFlags().ok());
  playlist.SetCurrentIndex(1);
  view.fullScreen = true;
  prompter.answers = {true};

  player.OpenMedia(bad, "bad");

  ASSERT_EQ(prompter.questions.size(), 1u);
  EXPECT_EQ(prompter.questions[0], Texts().Text(Msg::MsgCannotPlayRemove));
  EXPECT_FALSE(view.fullScreen);  // full screen is left before asking
  EXPECT_EQ(playlist.Count(), 2);
  EXPECT_EQ(playlist.FilePathAt(1), c);
  EXPECT_EQ(playlist.CurrentIndex(), 0);  // "next" plays the entry that moved up
  EXPECT_EQ(playlist.PlayedFlags().size(), 2u);
  EXPECT_EQ(engine.State(), EngineState::Empty);
  EXPECT_TRUE(player.state().CurrentFilePath.empty());
}

// A "no" leaves the list alone but still ends the open: no current path, and the start position of
// 30 is dropped to -1 so that it cannot apply to the next file.
TEST_F(PlayerOpenTest, DecliningKeepsTheEntryAndStops) {
  const std::string bad = dir.Write("bad.avi", "text");
  Add(bad);
  player.state().PendingStartPosition = 30;
  prompter.answers = {false};
  player.OpenMedia(bad, "bad");
  EXPECT_EQ(playlist.Count(), 1);
  EXPECT_EQ(playlist.CurrentIndex(), 0);
  EXPECT_TRUE(player.state().CurrentFilePath.empty());
  EXPECT_EQ(player.state().PendingStartPosition, -1);
}

// Without shuffle the index steps back by one so that "next" lands on the entry that moved up.
// With shuffle it is left alone, so here it is 1 while the single remaining entry has index 0.
TEST_F(PlayerOpenTest, WithShuffleOnTheIndexStaysAfterRemoval) {
  const std::string a = Media("a.avi");
  const std::string bad = dir.Write("bad.avi", "text");
  Add(a);
  Add(bad);
  playlist.SetCurrentIndex(1);
  shuffle = true;
  prompter.answers = {true};
  player.OpenMedia(bad, "bad");
  EXPECT_EQ(playlist.Count(), 1);
  EXPECT_EQ(playlist.CurrentIndex(), 1);
}

// Where several companions share the name, .srt goes before .smi and .mp3 before .wav.
TEST_F(PlayerOpenTest, CompanionFilesAreFoundAndASubtitleErrorStopsTheOpen) {
  const std::string a = Media("film.avi");
  dir.Write("film.srt", "1\n");
  dir.Write("film.smi", "<sami>");
  dir.Write("film.wav", "w");
  dir.Write("film.mp3", "m");
  CompanionSubtitle loaded;
  std::string marked;
  player.SetHooks({.EndExternalAudio = {},
                   .ResetSubtitlesForOpen = {},
                   .LoadSubtitle =
                       [&](const CompanionSubtitle& s) {
                         loaded = s;
                         return Status::Ok();
                       },
                   .MarkExternalAudio = [&](const std::string& p) { marked = p; }});
  player.OpenMedia(a, "film");
  EXPECT_EQ(loaded.Kind, SubtitleKind::SubRip);
  EXPECT_EQ(loaded.Path, dir.File("film.srt"));
  EXPECT_EQ(marked, dir.File("film.mp3"));

  // A reader that raises: the error is shown, the playing file stays.
  const std::string b = Media("other.avi");
  dir.Write("other.smi", "<sami>");
  // This replaces the whole set, so the hooks not named here are empty and the player has to
  // manage without them.
  player.SetHooks({.LoadSubtitle = [](const CompanionSubtitle&) -> Status {
    return Error{ErrorCode::InvalidValue, "'99999999999' is not a valid time"};
  }});
  player.OpenMedia(b, "other");
  ASSERT_EQ(prompter.messages.size(), 1u);
  EXPECT_EQ(prompter.messages[0], "'99999999999' is not a valid time");
  EXPECT_EQ(player.state().CurrentFilePath, a);
  // The engine still holds the first file, so the subtitle is read before the new media is loaded.
  EXPECT_EQ(engine.LoadedPath(), a);
}

TEST_F(PlayerOpenTest, PreviousFileSwapsBackToItsPosition) {
  const std::string a = Media("a.avi");
  const std::string b = Media("b.avi");
  Add(a);
  Add(b);
  player.OpenPreviousFile();  // nothing captured yet: nothing happens
  EXPECT_EQ(engine.State(), EngineState::Empty);

  player.OpenMedia(a, "a");
  // Playing on by 1500 and ticking the bar brings the position to 15, the value the next open
  // captures.
  engine.Advance(1500);
  bar.Tick(engine);
  player.state().CapturePreviousFile = true;
  player.state().PreviousIndex = 1;
  playlist.SetCurrentIndex(1);
  player.OpenMedia(b, "b");
  EXPECT_EQ(player.state().PreviousPath, a);
  EXPECT_EQ(player.state().PreviousPosition, 15);

  // PreviousIndex decides which entry becomes current on the way back, separately from the path.
  player.state().PreviousIndex = 0;
  player.OpenPreviousFile();
  EXPECT_EQ(player.state().CurrentFilePath, a);
  EXPECT_EQ(player.state().PendingStartPosition, 15);
  EXPECT_EQ(playlist.CurrentIndex(), 0);
}

TEST_F(PlayerOpenTest, DropPlaysTheFirstNewEntryAndAppendsTheRest) {
  const std::string old = Media("old.avi");
  Add(old);
  const std::string folder = dir.path() + "/dropdir";
  const std::string f1 = dir.Write("dropdir/one.avi", "1");
  dir.Write("dropdir/two.avi", "2");
  // Only the first file of the folder is opened, so it alone of the two needs to be known to the
  // engine.
  engine.SetMedia(f1, 4000, 320, 240);
  const std::string x = Media("x.avi");
  const std::string y = Media("y.avi");

  player.DropOnMainWindow({folder, x, y});

  // One old entry, two from the folder and two files make five. The new ones start at index 1,
  // after the old one.
  EXPECT_EQ(playlist.Count(), 5);
  EXPECT_EQ(playlist.CurrentIndex(), 1);
  EXPECT_EQ(player.state().CurrentFilePath, f1);
  EXPECT_EQ(playlist.FilePathAt(3), x);
  EXPECT_EQ(playlist.FilePathAt(4), y);
  EXPECT_EQ(playlist.PlayedFlags().size(), 5u);
}

}  // namespace
}  // namespace tandomo
