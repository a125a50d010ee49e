#pragma once
// The player as the desktop's media keys and sound widgets see it (the MPRIS
// interfaces on the session bus): a snapshot of what it plays, the names of
// the properties that changed between two snapshots, and the conversions
// between the bus's units (microseconds, volume 0..1) and the player's
// (position-bar units of 100 ms, volume bar 0..8000).

#include <cstdint>
#include <string>
#include <vector>

namespace tandomo {

enum class MediaKeysStatus { Playing, Paused, Stopped };

// "Playing", "Paused", "Stopped".
const char* MediaKeysStatusName(MediaKeysStatus status);

struct MediaKeysSnapshot {
  MediaKeysStatus Status = MediaKeysStatus::Stopped;
  std::string
      TrackId;  // object path of the current file; "/org/mpris/MediaPlayer2/TrackList/NoTrack" none
  std::string Url;    // file:// URL of the current file; "" none
  std::string Title;  // its display name
  int64_t LengthUs = 0;
  int64_t PositionUs = 0;
  double Volume = 0;  // 0..1
  double Rate = 1;
  bool CanGoNext = false;
  bool CanGoPrevious = false;
  bool CanPlay = false;
  bool CanPause = false;
  bool CanSeek = false;

  bool operator==(const MediaKeysSnapshot&) const = default;
};

inline constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

// The properties of org.mpris.MediaPlayer2.Player that differ, in a fixed
// order; Position is never among them (the bus announces jumps by Seeked).
std::vector<std::string> ChangedPlayerProperties(const MediaKeysSnapshot& before,
                                                 const MediaKeysSnapshot& after);

// A jump of the position that plain playing does not explain: the position
// moved by more than a second away from where elapsedUs at rate would put it.
bool IsPositionJump(const MediaKeysSnapshot& before, const MediaKeysSnapshot& after,
                    int64_t elapsedUs);

// A track id for the n-th file opened.
std::string TrackIdFor(uint64_t serial);

// file:// URL of an absolute path, with the bytes outside the unreserved
// set and "/" written as %XX; the path of a local file:// URL ("" when the
// URL names no local file).
std::string FileUrl(const std::string& path);
std::string LocalPathOfUrl(const std::string& url);

double VolumeOfBar(int bar);        // 0..8000 -> 0..1
int BarOfVolume(double volume);     // clamped to 0..8000
int BarUnitsOfUs(int64_t us);       // 100 ms units, truncated
int64_t UsOfEngineTime(int64_t t);  // engine time (100 ns) -> microseconds

// Where Seek(offset) goes: the position, or the next file when the new
// position lies past the end.
struct SeekTarget {
  bool Next = false;
  int64_t PositionUs = 0;
};
SeekTarget SeekTargetFor(int64_t positionUs, int64_t offsetUs, int64_t lengthUs);

}  // namespace tandomo
