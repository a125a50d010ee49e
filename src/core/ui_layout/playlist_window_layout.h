#pragma once
// The playlist window's geometry as plain arithmetic: the tool bar controls
// that fit the window, the position bar's width, the row height and the row
// the popup menu was opened on.

#include <array>
#include <string>
#include <string_view>

namespace tandomo {

inline constexpr int kPlaylistDesignLeft = 214;
inline constexpr int kPlaylistDesignTop = 140;
inline constexpr int kPlaylistDesignWidth = 430;
inline constexpr int kPlaylistDesignHeight = 240;
inline constexpr int kPlaylistMinWidth = 417;
inline constexpr int kPlaylistMinHeight = 101;
inline constexpr int kPlaylistToolBarHeight = 41;
inline constexpr int kPlaylistScrollBarLeft = 5;
inline constexpr int kPlaylistScrollBarTop = 24;
inline constexpr int kPlaylistScrollBarHeight = 9;
inline constexpr int kPlaylistFirstPaintShift = 100;  // left and up at the first paint
inline constexpr int kRowHeightTimerMs = 100;
inline constexpr unsigned kPlaylistBackground = 0xA6CAF0;  // sky blue, 0xRRGGBB

// The fifteen tool bar controls, left to right.
enum class ToolBarControl {
  AddFolder,       // ImageButton7
  DeleteSelected,  // ImageButton4
  LoadList,        // ImageButton6
  SaveList,        // ImageButton5
  DesktopMode,     // ImageButton11
  AddFiles,        // ImageButton1
  Previous,        // ImageButton2
  Play,            // ImageButton8
  Pause,           // ImageButton9
  Next,            // ImageButton3
  FullScreen,      // ImageButton10
  Options,         // DsFancyButton1 "?"
  Filters,         // DsFancyButton2 "Filters"
  ColourControl,   // DsFancyButton4 "CC"
  StripCheckBox,   // CheckBox1 "MCV"
};
inline constexpr int kToolBarControlCount = 15;

struct ToolBarSlot {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};
ToolBarSlot ToolBarSlotOf(ToolBarControl control);

// A tool bar control is shown exactly when its right edge is at most the
// window width less 15 pixels.
bool ToolBarControlVisible(ToolBarControl control, int windowWidth);

// ScrollBar1 spans the window width less 24 pixels.
int PlaylistScrollBarWidth(int windowWidth);

// Every row is the text height of "WT" plus 2 pixels.
inline constexpr std::string_view kRowHeightSample = "WT";
int PlaylistRowHeight(int sampleTextHeight);

// PopupRow: the row under the pointer; the row count when the pointer was in
// the list below the last row; -1 outside the list.
int PopupRowFor(bool pointerInList, int rowUnderPointer, int rowCount);

}  // namespace tandomo
