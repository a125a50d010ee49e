#pragma once
// What the windowing system lets the program do with its own top-level
// windows. Under X11 the program moves its windows where it wants and reads
// back where they are. A Wayland compositor does neither: a client never
// learns where its windows lie, cannot put them anywhere, and has no window
// below the others; it may only hand a button press over to the compositor's
// interactive move and ask for the full-screen state. Everything that rests
// on known places then stands aside: docking the playlist window, edge
// snapping and the screen-layout cycle do nothing, and the docking setting
// keeps the value it was read with.

#include <string_view>

namespace tandomo {

struct WindowPlacement {
  // The program may place its windows and knows where they are.
  bool ProgramPlacesWindows = true;
  // A window can be kept below all others as the desktop's background.
  bool DesktopBackground = true;

  // A frameless window's drag: handed to the compositor at the press
  // (true), or moved by the program with the cursor.
  bool DragByCompositor() const { return !ProgramPlacesWindows; }
  // Docking the playlist window against the main window, snapping to the
  // work area's edges and the screen-layout cycle.
  bool Docking() const { return ProgramPlacesWindows; }
  // The pointer's place on the screen is known (a menu can open there); a
  // Wayland client knows it only within its own windows.
  bool PointerOnScreenKnown() const { return ProgramPlacesWindows; }
};

// The placement the Qt platform plugin of that name offers ("xcb",
// "wayland", "offscreen", ...). Any Wayland plugin ("wayland",
// "wayland-egl", ...) places nothing; every other one places freely.
WindowPlacement WindowPlacementForPlatform(std::string_view platformName);

}  // namespace tandomo
