#pragma once
// What the player knows about the file it plays. The main window owns one of
// these; the transport, the subtitles and the external audio read it.

#include <optional>
#include <string>

namespace tandomo {

struct PlaybackState {
  std::string CurrentFilePath;     // file handed to the engine; "" when nothing is open
  std::string CurrentDisplayName;  // the playlist row text it was opened with
  bool Paused = false;
  int VideoWidth = 0;             // native size of the last file that had video;
  int VideoHeight = 0;            // 0 x 0 until one had
  int PendingStartPosition = -1;  // position-bar units to seek to once playing; -1 none
  int NameOverlayTicks = 0;       // ticks of the full-screen names overlay; 0 off

  // The previous-file record behind "Last File and Posi".
  bool CapturePreviousFile = false;  // consumed by the next open
  std::string PreviousPath;
  std::string PreviousDisplayName;
  int PreviousPosition = 0;  // position-bar units
  int PreviousIndex = 0;
};

// The main window's sizing state: the K toggle, the client size it keeps and
// the size read from the settings file for the first sizing after an open.
struct WindowSizing {
  bool KeepSize = false;
  int TrackedWidth = 386;
  int TrackedHeight = 275;
  std::optional<std::pair<int, int>> PendingSize;
};

}  // namespace tandomo
