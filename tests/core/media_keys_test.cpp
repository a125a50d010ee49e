/*
 * Checks the plain functions between the player and the desktop's media controls. Two snapshots
 * are compared to find which properties to announce and whether the position has jumped, so both
 * depend on a before and an after state. The other functions convert file paths to URLs and back,
 * change volume and time units, and work out where a relative seek lands. They hold no state, and
 * the tests run them over tables of cases.
 */
#include "core/media_keys/media_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandomo {
namespace {

MediaKeysSnapshot Playing(int64_t positionUs) {
  MediaKeysSnapshot s;
  s.Status = MediaKeysStatus::Playing;
  s.TrackId = "/io/github/tandomo/Track/1";
  s.Url = "file:///v/a.avi";
  s.Title = "a";
  s.LengthUs = 60000000;
  s.PositionUs = positionUs;
  s.Volume = 0.5;
  return s;
}

TEST(MediaKeysTest, ChangedPropertiesNameWhatDiffersButNeverThePosition) {
  const MediaKeysSnapshot base = Playing(1000000);
  struct Case {
    const char* name;
    // Each case changes a copy of the base snapshot. The lambdas capture nothing, which is what
    // lets them convert to a plain function pointer.
    void (*change)(MediaKeysSnapshot&);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"position", [](MediaKeysSnapshot& s) { s.PositionUs = 9000000; }, {}},
      {"paused",
       [](MediaKeysSnapshot& s) { s.Status = MediaKeysStatus::Paused; },
       {"PlaybackStatus"}},
      {"other file",
       [](MediaKeysSnapshot& s) {
         // Id and address are both part of the metadata, so two changed fields are announced under
         // one name.
         s.TrackId = "/io/github/tandomo/Track/2";
         s.Url = "file:///v/b.avi";
       },
       {"Metadata"}},
      {"length known", [](MediaKeysSnapshot& s) { s.LengthUs = 61000000; }, {"Metadata"}},
      {"volume and next",
       [](MediaKeysSnapshot& s) {
         s.Volume = 0.75;
         s.CanGoNext = true;
       },
       {"Volume", "CanGoNext"}},
      {"stopped",
       [](MediaKeysSnapshot& s) {
         // The expected names follow the function's own order, not the order of these assignments:
         // Rate comes before CanPause. The vectors are compared element by element, so the order
         // counts.
         s.Status = MediaKeysStatus::Stopped;
         s.CanPause = true;
         s.Rate = 1.5;
       },
       {"PlaybackStatus", "Rate", "CanPause"}},
  };
  for (const Case& c : cases) {
    MediaKeysSnapshot after = base;
    c.change(after);
    EXPECT_EQ(ChangedPlayerProperties(base, after), c.expected) << c.name;
  }
}

// While playing, the position may advance by the elapsed time: 1000000 plus 200000 explains
// 1200000. Falling behind is accepted too, as in the last case, where 5 s pass and the position
// moves 0.1 s. While paused, a move of 10 s is a jump.
TEST(MediaKeysTest, OnlyJumpsThatPlayingDoesNotExplainAreSeeks) {
  struct Case {
    MediaKeysStatus status;
    int64_t from, to, elapsed;
    bool jump;
  };
  const Case cases[] = {
      {MediaKeysStatus::Playing, 1000000, 1200000, 200000, false},   // plain playing
      {MediaKeysStatus::Playing, 1000000, 31000000, 200000, true},   // forward seek
      {MediaKeysStatus::Playing, 30000000, 2000000, 200000, true},   // back to the start
      {MediaKeysStatus::Paused, 5000000, 5000000, 3000000, false},   // paused stands still
      {MediaKeysStatus::Paused, 5000000, 15000000, 200000, true},    // seek while paused
      {MediaKeysStatus::Playing, 1000000, 1100000, 5000000, false},  // a slow tick is no seek
  };
  for (const Case& c : cases) {
    MediaKeysSnapshot before = Playing(c.from);
    before.Status = c.status;
    MediaKeysSnapshot after = before;
    after.PositionUs = c.to;
    EXPECT_EQ(IsPositionJump(before, after, c.elapsed), c.jump) << c.from << " -> " << c.to;
  }
  // A new track starts at a position of its own, so a move of 49 s between different ids is not a
  // seek.
  MediaKeysSnapshot other = Playing(50000000);
  other.TrackId = "/io/github/tandomo/Track/2";
  EXPECT_FALSE(IsPositionJump(Playing(1000000), other, 200000));
}

TEST(MediaKeysTest, UrlsOfLocalFilesGoBothWays) {
  struct Case {
    const char* path;
    const char* url;
  };
  const Case cases[] = {
      {"/v/a.avi", "file:///v/a.avi"},
      {"/home/u/My Films/é 100%.avi", "file:///home/u/My%20Films/%C3%A9%20100%25.avi"},
      {"/v/a#b?.avi", "file:///v/a%23b%3F.avi"},
  };
  // Escaping works on UTF-8 bytes, so "é" becomes %C3%A9, and the percent sign itself must be
  // escaped or it could not be read back. Slashes stay as they are.
  for (const Case& c : cases) {
    EXPECT_EQ(FileUrl(c.path), c.url);
    EXPECT_EQ(LocalPathOfUrl(c.url), c.path);
  }
  EXPECT_EQ(LocalPathOfUrl("file://localhost/v/a.avi"), "/v/a.avi");
  EXPECT_EQ(LocalPathOfUrl("/v/plain.avi"), "/v/plain.avi");
  // An empty result means there is no local path: another scheme or host, a broken escape, or %00,
  // which would end a C string early.
  for (const char* url : {"http://example.com/a.avi", "file://otherhost/a.avi", "file:///a%2",
                          "file:///a%zz.avi", "file:///a%00b", "smb://x/y", ""})
    EXPECT_EQ(LocalPathOfUrl(url), "") << url;
}

TEST(MediaKeysTest, UnitsOfTheBusAndOfThePlayer) {
  EXPECT_DOUBLE_EQ(VolumeOfBar(4000), 0.5);
  EXPECT_DOUBLE_EQ(VolumeOfBar(8000), 1.0);
  // Values outside the range are clamped in both directions, so a volume of 1.7 gives the full bar
  // of 8000.
  EXPECT_DOUBLE_EQ(VolumeOfBar(-5), 0.0);
  EXPECT_EQ(BarOfVolume(0.25), 2000);
  EXPECT_EQ(BarOfVolume(1.7), 8000);
  EXPECT_EQ(BarOfVolume(-0.1), 0);
  // One unit here is 100000 microseconds and the rest is dropped: 12345678 gives 123. A negative
  // time gives 0.
  EXPECT_EQ(BarUnitsOfUs(12345678), 123);
  EXPECT_EQ(BarUnitsOfUs(-1), 0);
  EXPECT_EQ(UsOfEngineTime(12345670), 1234567);
}

// The target is position plus offset: 10 s back 20 s is below zero and becomes 0, while 50 s plus
// 20 s passes the 60 s length and asks for the next file. With length 0 there is no end to pass.
TEST(MediaKeysTest, SeekPastTheEndIsTheNextFileBeforeTheStartIsTheStart) {
  struct Case {
    int64_t position, offset, length;
    bool next;
    int64_t target;
  };
  const Case cases[] = {
      {10000000, 5000000, 60000000, false, 15000000},
      {10000000, -20000000, 60000000, false, 0},
      {50000000, 20000000, 60000000, true, 0},
      {10000000, 5000000, 0, false, 15000000},  // length unknown
  };
  for (const Case& c : cases) {
    const SeekTarget t = SeekTargetFor(c.position, c.offset, c.length);
    EXPECT_EQ(t.Next, c.next) << c.offset;
    // When the next file is asked for, the position has no meaning and is not compared.
    if (!c.next) {
      EXPECT_EQ(t.PositionUs, c.target) << c.offset;
    }
  }
}

}  // namespace
}  // namespace tandomo
