/*
 * Compares snapshots of the player and converts between the bus's values and the player's own. Two
 * snapshots yield the names of the changed properties, while a move of the position is judged
 * separately against the time that passed. The conversions keep no state: a volume out of range is
 * clamped, and a URL that cannot be decoded gives an empty path.
 */
#include "core/media_keys/media_keys.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tandomo {

namespace {

constexpr int kVolumeBarMax = 8000;
constexpr int64_t kJumpToleranceUs = 1000000;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const char* MediaKeysStatusName(MediaKeysStatus status) {
  switch (status) {
    case MediaKeysStatus::Playing:
      return "Playing";
    case MediaKeysStatus::Paused:
      return "Paused";
    case MediaKeysStatus::Stopped:
      break;
  }
  return "Stopped";
}

std::vector<std::string> ChangedPlayerProperties(const MediaKeysSnapshot& before,
                                                 const MediaKeysSnapshot& after) {
  std::vector<std::string> names;
  if (before.Status != after.Status) names.emplace_back("PlaybackStatus");
  if (before.TrackId != after.TrackId || before.Url != after.Url || before.Title != after.Title ||
      before.LengthUs != after.LengthUs)
    names.emplace_back("Metadata");
  if (before.Volume != after.Volume) names.emplace_back("Volume");
  if (before.Rate != after.Rate) names.emplace_back("Rate");
  if (before.CanGoNext != after.CanGoNext) names.emplace_back("CanGoNext");
  if (before.CanGoPrevious != after.CanGoPrevious) names.emplace_back("CanGoPrevious");
  if (before.CanPlay != after.CanPlay) names.emplace_back("CanPlay");
  if (before.CanPause != after.CanPause) names.emplace_back("CanPause");
  if (before.CanSeek != after.CanSeek) names.emplace_back("CanSeek");
  return names;
}

bool IsPositionJump(const MediaKeysSnapshot& before, const MediaKeysSnapshot& after,
                    int64_t elapsedUs) {
  if (after.TrackId != before.TrackId) return false;
  int64_t expected = before.PositionUs;
  if (before.Status == MediaKeysStatus::Playing)
    expected += static_cast<int64_t>(static_cast<double>(elapsedUs) * before.Rate);
  // Both tests must hold. Playing at rate 1 from 10 s, a position still at 10 s after 2 s misses
  // the expected 12 s by 2 s but has not moved, so a stall is not taken for a jump.
  return std::llabs(after.PositionUs - expected) > kJumpToleranceUs &&
         std::llabs(after.PositionUs - before.PositionUs) > kJumpToleranceUs / 2;
}

std::string TrackIdFor(uint64_t serial) {
  return "/io/github/tandomo/Track/" + std::to_string(serial);
}

std::string FileUrl(const std::string& path) {
  std::string url = "file://";
  for (const char c : path) {
    // isalnum is undefined for negative values other than EOF, which a plain char above 0x7F can
    // become.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      url += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      url += hex;
    }
  }
  return url;
}

std::string LocalPathOfUrl(const std::string& url) {
  std::string rest;
  // The cuts at 7 and 16 stop one short of the prefixes' lengths, so the path keeps its leading
  // slash.
  if (url.rfind("file:///", 0) == 0)
    rest = url.substr(7);
  else if (url.rfind("file://localhost/", 0) == 0)
    rest = url.substr(16);
  else if (!url.empty() && url.front() == '/')
    return url;
  else
    return {};
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] != '%') {
      path += rest[i];
      continue;
    }
    // Both digits must be there: in "/a%4" the percent sign is at 2 and the size is 4, so the URL
    // is rejected.
    if (i + 2 >= rest.size()) return {};
    const int high = HexValue(rest[i + 1]);
    const int low = HexValue(rest[i + 2]);
    if (high < 0 || low < 0) return {};
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // A path with a NUL byte names no file.
  if (path.find('\0') != std::string::npos) return {};
  return path;
}

double VolumeOfBar(int bar) {
  return static_cast<double>(std::clamp(bar, 0, kVolumeBarMax)) / kVolumeBarMax;
}

int BarOfVolume(double volume) {
  // Clamping would let a NaN through to lround, whose result is then unspecified; infinity gives 0
  // too, not full volume.
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * kVolumeBarMax));
}

int BarUnitsOfUs(int64_t us) { return static_cast<int>(std::max<int64_t>(us, 0) / 100000); }

int64_t UsOfEngineTime(int64_t t) { return t / 10; }

SeekTarget SeekTargetFor(int64_t positionUs, int64_t offsetUs, int64_t lengthUs) {
  const int64_t target = positionUs + offsetUs;
  // A length of 0 sets no end. From 170 s, plus 20 s in a 180 s file gives 190 s and asks for the
  // next file; landing exactly on the end does not.
  if (lengthUs > 0 && target > lengthUs) return {true, 0};
  return {false, std::max<int64_t>(target, 0)};
}

}  // namespace tandomo
