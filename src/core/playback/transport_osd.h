#pragma once
// The pictures the program draws over the video: the position picture after
// a seek, the volume picture after a volume change and the names overlay in
// full screen. The transport decides what is drawn; the video widget paints
// it over the frame. All sizes are pixels of the video window.

#include <optional>
#include <string>

namespace tandomo {

// The pictures of the picture list are 104 x 23 pixels each.
constexpr int kOsdPictureWidth = 104;
constexpr int kOsdPictureHeight = 23;

struct OsdRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;   // exclusive
  int Bottom = 0;  // exclusive

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const OsdRect&) const = default;
};

// Where one picture goes: its background stretched into Background, and the
// left FillSourceWidth pixels of its fill picture stretched into Fill (an
// empty Fill draws nothing).
struct OsdPlacement {
  OsdRect Background;
  int FillSourceWidth = 0;
  OsdRect Fill;

  bool operator==(const OsdPlacement&) const = default;
};

// The position picture for position of max (position-bar units):
// background (10, 10)-(218, 48), fill width trunc(position x 104 / max) drawn
// twice as wide. Without a length (max <= 0) there is no fill.
OsdPlacement PositionPicturePlacement(int position, int max);

// The volume picture for the volume bar (0..8000) in a video window
// videoWidth wide: background (W - 235, 10)-(W - 27, 48), fill width
// v = trunc(bar x 0.013) drawn 2v wide.
OsdPlacement VolumePicturePlacement(int volumeBar, int videoWidth);

// The display names of the full-screen names overlay, as the playlist holds
// them (bytes; decoded only to be shown).
struct NamesOverlay {
  std::string Current;          // at (10, 40), red
  bool WithNeighbours = false;  // shuffle off: the entries before and after
  std::string Previous;         // at (10, 10), colour 12698111
  std::string Next;             // at (10, 70), colour 12698111

  bool operator==(const NamesOverlay&) const = default;
};

struct PositionPicture {
  int Position = 0;
  int Max = 0;

  bool operator==(const PositionPicture&) const = default;
};

// What is drawn over the video now; all empty after an erase.
struct OsdPictures {
  std::optional<PositionPicture> Position;
  std::optional<int> VolumeBar;
  std::optional<NamesOverlay> Names;

  bool Empty() const { return !Position && !VolumeBar && !Names; }
  bool operator==(const OsdPictures&) const = default;
};

}  // namespace tandomo
