/*
 * Checks how the player's state is turned into what the desktop's media controls show, and how a
 * media key is turned into a player step. Facts about the open file, the engine and the volume go
 * into a tracks object, which returns a snapshot in the units of the bus. That object also
 * remembers the last opened file between calls, so the order of snapshots matters for track ids.
 * Key handling needs no such memory: the step follows from its four arguments alone.
 */
#include "core/media_keys/media_keys_player.h"

#include <gtest/gtest.h>

namespace tandomo {
namespace {

// Facts for a playing file, which the tests change where they need to. Times are in units of 100
// ns, so 15'000'000 is 1.5 s.
MediaKeysFacts Open(const std::string& path) {
  MediaKeysFacts facts;
  facts.CurrentFilePath = path;
  facts.CurrentDisplayName = "Song";
  facts.PlaylistEntries = 2;
  facts.VolumeBar = 4000;
  facts.Engine = EngineState::Playing;
  facts.Duration = 600'000'000;  // 60 s
  facts.Position = 15'000'000;   // 1.5 s
  facts.Rate = 1.5;
  return facts;
}

TEST(MediaKeysPlayerTest, NothingOpenShowsNoTrackButWhatCanStart) {
  MediaKeysTracks tracks;
  MediaKeysFacts facts;
  // Entries in the playlist are enough to allow play and next with no file open. The default facts
  // in the last check have none, and there play is refused.
  facts.PlaylistEntries = 3;
  facts.VolumeBar = 8000;
  const MediaKeysSnapshot s = tracks.Snapshot(facts);
  EXPECT_EQ(s.Status, MediaKeysStatus::Stopped);
  EXPECT_EQ(s.TrackId, "/org/mpris/MediaPlayer2/TrackList/NoTrack");
  EXPECT_EQ(s.Url, "");
  EXPECT_DOUBLE_EQ(s.Volume, 1.0);
  EXPECT_TRUE(s.CanPlay);
  EXPECT_TRUE(s.CanGoNext);
  EXPECT_FALSE(s.CanPause);
  EXPECT_FALSE(s.CanSeek);
  EXPECT_FALSE(tracks.Snapshot(MediaKeysFacts{}).CanPlay);
}

// Engine times are divided by 10 to get microseconds, so 600'000'000 becomes 60'000'000. The
// volume bar is full at 8000, which makes 4000 a volume of 0.5.
TEST(MediaKeysPlayerTest, AnOpenFileIsDescribedInTheBusUnits) {
  MediaKeysTracks tracks;
  const MediaKeysSnapshot s = tracks.Snapshot(Open("/v/a b.avi"));
  EXPECT_EQ(s.Status, MediaKeysStatus::Playing);
  EXPECT_EQ(s.Url, "file:///v/a%20b.avi");
  EXPECT_EQ(s.Title, "Song");
  EXPECT_EQ(s.LengthUs, 60'000'000);
  EXPECT_EQ(s.PositionUs, 1'500'000);
  EXPECT_DOUBLE_EQ(s.Volume, 0.5);
  EXPECT_DOUBLE_EQ(s.Rate, 1.5);
  EXPECT_TRUE(s.CanPause);
  EXPECT_TRUE(s.CanSeek);
  // An address is its own URL; a stream without a length cannot be sought.
  MediaKeysFacts stream = Open("http://example.com/live");
  // Zero stands for an unknown length, and without a length CanSeek has to be false even while
  // playing.
  stream.Duration = 0;
  const MediaKeysSnapshot live = tracks.Snapshot(stream);
  EXPECT_EQ(live.Url, "http://example.com/live");
  EXPECT_FALSE(live.CanSeek);
}

TEST(MediaKeysPlayerTest, EngineStatesShowAsTheBusStatus) {
  const struct {
    EngineState engine;
    MediaKeysStatus status;
  } cases[] = {{EngineState::Playing, MediaKeysStatus::Playing},
               {EngineState::Paused, MediaKeysStatus::Paused},
               {EngineState::Stopped, MediaKeysStatus::Stopped},
               {EngineState::Empty, MediaKeysStatus::Stopped}};
  for (const auto& c : cases) {
    MediaKeysTracks tracks;
    MediaKeysFacts facts = Open("/v/a.avi");
    facts.Engine = c.engine;
    EXPECT_EQ(tracks.Snapshot(facts).Status, c.status) << static_cast<int>(c.engine);
  }
}

// An id belongs to one opening, not to a path. Repeated snapshots of the same file keep the id,
// while going back to a.avi after b.avi gives a third one.
TEST(MediaKeysPlayerTest, EachFileOpenedGetsATrackIdOfItsOwn) {
  MediaKeysTracks tracks;
  const std::string first = tracks.Snapshot(Open("/v/a.avi")).TrackId;
  EXPECT_EQ(tracks.Snapshot(Open("/v/a.avi")).TrackId, first);
  const std::string second = tracks.Snapshot(Open("/v/b.avi")).TrackId;
  EXPECT_NE(second, first);
  // Nothing open between two files does not count as a file.
  (void)tracks.Snapshot(MediaKeysFacts{});
  // The empty snapshot must not clear the remembered file, or b.avi would get a new id here.
  EXPECT_EQ(tracks.Snapshot(Open("/v/b.avi")).TrackId, second);
  const std::string again = tracks.Snapshot(Open("/v/a.avi")).TrackId;
  EXPECT_NE(again, first);
  EXPECT_NE(again, second);
}

TEST(MediaKeysPlayerTest, PlayAndPauseKeysDoWhatTheButtonsWould) {
  using S = MediaKeyStep;
  // Play and Pause work in one direction only: each gives None when its state is already reached,
  // where a toggle would reverse it. PlayPause toggles in both states. A stopped file counts as
  // not started, so Play and PlayPause ask for the selected entry even though a file is open.
  const struct {
    MediaKey key;
    bool open;
    EngineState engine;
    bool paused;
    MediaKeyStep step;
  } cases[] = {
      {MediaKey::PlayPause, false, EngineState::Empty, false, S::PlaySelected},
      {MediaKey::PlayPause, true, EngineState::Stopped, false, S::PlaySelected},
      {MediaKey::PlayPause, true, EngineState::Playing, false, S::TogglePause},
      {MediaKey::PlayPause, true, EngineState::Paused, true, S::TogglePause},
      {MediaKey::Play, false, EngineState::Empty, false, S::PlaySelected},
      {MediaKey::Play, true, EngineState::Stopped, false, S::PlaySelected},
      {MediaKey::Play, true, EngineState::Playing, false, S::None},
      {MediaKey::Play, true, EngineState::Paused, true, S::TogglePause},
      {MediaKey::Pause, false, EngineState::Empty, false, S::None},
      {MediaKey::Pause, true, EngineState::Playing, false, S::TogglePause},
      {MediaKey::Pause, true, EngineState::Paused, true, S::None},
  };
  for (const auto& c : cases) {
    // Scoped enums have no stream output of their own, so a failing case prints them as numbers.
    EXPECT_EQ(StepForMediaKey(c.key, c.open, c.engine, c.paused), c.step)
        << static_cast<int>(c.key) << " open " << c.open << " engine " << static_cast<int>(c.engine)
        << " paused " << c.paused;
  }
}

}  // namespace
}  // namespace tandomo
