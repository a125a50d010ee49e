#include "core/ui_layout/window_placement.h"

namespace tandomo {

WindowPlacement WindowPlacementForPlatform(std::string_view platformName) {
  const bool wayland = platformName.substr(0, 7) == "wayland";
  WindowPlacement placement;
  placement.ProgramPlacesWindows = !wayland;
  // No layer-shell library for Qt 6 is at hand, so a Wayland session has no
  // background window to offer.
  placement.DesktopBackground = !wayland;
  return placement;
}

}  // namespace tandomo
