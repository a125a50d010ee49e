/*
 * Checks that the platform's name alone decides whether the program places its own windows. The
 * names starting with "wayland" take that away, together with docking, the desktop background and
 * the pointer's screen position, and leave dragging to the compositor.
 */
#include "core/ui_layout/window_placement.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tandomo {
namespace {

TEST(WindowPlacementTest, OnlyWaylandPlatformsTakePlacementAway) {
  struct Case {
    std::string_view platform;
    bool places;
  };
  // "way" is too short to match, and an empty name counts as placing windows.
  const Case cases[] = {
      {"xcb", true},          {"offscreen", true},     {"minimal", true}, {"wayland", false},
      {"wayland-egl", false}, {"wayland-brcm", false}, {"", true},        {"way", true},
  };
  for (const Case& c : cases) {
    const WindowPlacement placement = WindowPlacementForPlatform(c.platform);
    EXPECT_EQ(placement.ProgramPlacesWindows, c.places) << c.platform;
    EXPECT_EQ(placement.DesktopBackground, c.places) << c.platform;
    EXPECT_EQ(placement.Docking(), c.places) << c.platform;
    EXPECT_EQ(placement.DragByCompositor(), !c.places) << c.platform;
    EXPECT_EQ(placement.PointerOnScreenKnown(), c.places) << c.platform;
  }
}

}  // namespace
}  // namespace tandomo
