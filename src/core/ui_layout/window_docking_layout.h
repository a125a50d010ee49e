#pragma once
// How the two top-level windows sit on the desktop: the docked playlist
// window against the main window, the main window snapping to the edges of
// the work area, and the words of a saved layout text. Geometry is in
// desktop pixels of the windows' outer frames.

#include <optional>
#include <string>
#include <string_view>

#include "core/ui_layout/main_window_layout.h"

namespace tandomo {

// Distance from a work-area edge within which a moving main window snaps.
inline constexpr int kSnapDistance = 5;

// The playlist window docked to the right edge of the main window: beside
// it, as high as it, its own width kept.
Box DockedPlaylistBox(const Box& mainWindow, int playlistWidth);
// The same, kept inside the work area: on the right when it fits there, else
// on the left when it fits there, else on the side with more room, narrowed
// to that room (never below minWidth) and moved inside the area, over the
// main window's edge when it must. An empty area changes nothing.
Box DockedPlaylistBox(const Box& mainWindow, int playlistWidth, const Box& workArea, int minWidth);

// The main window's proposed box after the snap to the work area. Sets
// edgeSnapped on the first snap; once set (now or on an earlier move) the
// window is kept inside the work area. A window wider (taller) than the work
// area ends on its right (bottom) edge.
Box SnapToWorkArea(const Box& proposed, const Box& workArea, bool& edgeSnapped);

// The n-th word (from 1) of a text of space-separated words; empty when the
// text has fewer words.
std::string NthWord(std::string_view text, int n);

// The layout a screen-layout cycle gives back at its end.
struct SavedLayoutValues {
  Box Main;
  Box Playlist;
  bool KeepSize = false;
  int PlaylistFontSize = 0;
  bool operator==(const SavedLayoutValues&) const = default;
};

// "left top width height left top width height K fontsize", single spaces.
std::string SavedLayoutText(const SavedLayoutValues& values);
// The values of such a text; nullopt when a word is missing or no number.
std::optional<SavedLayoutValues> ParseSavedLayout(std::string_view text);

}  // namespace tandomo
