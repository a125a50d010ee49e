// Docking, edge snapping and the words of a saved layout.

#include "core/ui_layout/window_docking_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace tandomo {
namespace {

// A box is left, top, width and height, so the right edge lies at 1024 and the bottom at 740.
const Box kWork{0, 0, 1024, 740};  // a screen of 1024 x 768 less a 28-pixel panel

// Without a work area only the main window counts: 100 + 400 puts the playlist at 500, and 150 +
// 386 at 536. Top and height are the main window's, the width is the one asked for.
TEST(DesktopLayoutTest, DockedPlaylistSitsAgainstTheRightEdgeAsHighAsTheMainWindow) {
  EXPECT_EQ(DockedPlaylistBox({100, 50, 400, 341}, 430), (Box{500, 50, 430, 341}));
  EXPECT_EQ(DockedPlaylistBox({150, 90, 386, 300}, 200), (Box{536, 90, 200, 300}));
}

// Docked beside a main window that leaves no room on its right: on its left,
// or as wide as the room allows (the window's minimum at least), inside the
// work area.
TEST(DesktopLayoutTest, DockedPlaylistStaysInsideTheWorkArea) {
  struct Case {
    const char* name;
    Box main;
    int width;
    Box expected;
  };
  // The right side is taken if the width fits there, then the left, else the side with more room.
  // With the main window from 200 to 800 there are 224 pixels on the right and 200 on the left, so
  // 430 shrinks to 224. From 150 to 900 the left is larger, but its 150 is below the minimum of
  // 200, so the playlist starts at 0 and overlaps. With no room on either side, the right wins:
  // 1024 - 200 = 824.
  const Case cases[] = {
      {"room on the right", {100, 50, 400, 341}, 430, {500, 50, 430, 341}},
      {"exactly the room on the right", {100, 50, 494, 341}, 430, {594, 50, 430, 341}},
      {"no room on the right, room on the left", {500, 40, 400, 300}, 430, {70, 40, 430, 300}},
      {"room on neither side: the larger, narrowed", {200, 0, 600, 700}, 430, {800, 0, 224, 700}},
      {"narrowed only to the minimum, over the main window",
       {150, 0, 750, 700},
       430,
       {0, 0, 200, 700}},
      {"a main window across the whole area", {0, 0, 1024, 370}, 430, {824, 0, 200, 370}},
      {"more room on the left", {600, 0, 350, 700}, 430, {170, 0, 430, 700}},
      {"more room on the left, narrowed", {400, 0, 600, 700}, 500, {0, 0, 400, 700}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Box box = DockedPlaylistBox(c.main, c.width, kWork, 200);
    EXPECT_EQ(box, c.expected);
    EXPECT_GE(box.Left, kWork.Left);
    EXPECT_LE(box.Right(), kWork.Right());
  }
  // Without a work area: against the right edge as ever.
  EXPECT_EQ(DockedPlaylistBox({900, 50, 400, 341}, 430, Box{}, 200), (Box{1300, 50, 430, 341}));
}

// The flag is both read and written by the snap, so a case gives its value before and after the
// call.
struct SnapCase {
  const char* name;
  Box proposed;
  bool snappedBefore;
  Box expected;
  bool snappedAfter;
};

TEST(DesktopLayoutTest, SnapsWithinFivePixelsAndKeepsASnappedWindowInside) {
  // Right and bottom are measured from the window's far edge: 620 + 400 = 1020 is 4 short of 1024,
  // so left becomes 624. A window past an edge is pulled back however far it went. One too large
  // for the area ends up against the right or bottom edge, as in 1024 - 1100 = -76.
  const SnapCase cases[] = {
      {"3 px from the left", {3, 200, 400, 300}, false, {0, 200, 400, 300}, true},
      {"5 px from the left", {5, 200, 400, 300}, false, {0, 200, 400, 300}, true},
      {"6 px from the left", {6, 200, 400, 300}, false, {6, 200, 400, 300}, false},
      {"near the right", {620, 200, 400, 300}, false, {624, 200, 400, 300}, true},
      {"near the top", {300, 4, 400, 300}, false, {300, 0, 400, 300}, true},
      {"near the bottom", {300, 436, 400, 300}, false, {300, 440, 400, 300}, true},
      {"off the left, never snapped", {-50, 200, 400, 300}, false, {0, 200, 400, 300}, true},
      {"free in the middle", {300, 200, 400, 300}, false, {300, 200, 400, 300}, false},
      {"snapped before, partly off", {300, 600, 400, 300}, true, {300, 440, 400, 300}, true},
      {"snapped before, in the middle", {300, 200, 400, 300}, true, {300, 200, 400, 300}, true},
      {"wider than the work area", {10, 200, 1100, 300}, false, {-76, 200, 1100, 300}, true},
      {"taller than the work area", {300, 10, 400, 800}, false, {300, -60, 400, 800}, true},
  };
  for (const SnapCase& c : cases) {
    // A fresh copy for each case, because the call changes it.
    bool snapped = c.snappedBefore;
    EXPECT_EQ(SnapToWorkArea(c.proposed, kWork, snapped), c.expected) << c.name;
    EXPECT_EQ(snapped, c.snappedAfter) << c.name;
  }
}

TEST(DesktopLayoutTest, WorkAreaBesideAPanelOnTheLeft) {
  // One flag serves both calls: the first sets it, 40 being 4 pixels from the panel's edge at 36,
  // and the second starts with it set.
  bool snapped = false;
  EXPECT_EQ(SnapToWorkArea({40, 100, 300, 200}, {36, 0, 988, 768}, snapped),
            (Box{36, 100, 300, 200}));
  EXPECT_TRUE(snapped);
  // From now on it cannot go under the panel.
  EXPECT_EQ(SnapToWorkArea({-100, 100, 300, 200}, {36, 0, 988, 768}, snapped),
            (Box{36, 100, 300, 200}));
}

// Zero and a number past the last word both give an empty word, not an error.
TEST(DesktopLayoutTest, NthWordCountsFromOneAndSkipsRunsOfSpaces) {
  struct Case {
    const char* text;
    int n;
    const char* word;
  };
  const Case cases[] = {
      {"100 50 400", 1, "100"},
      {"100 50 400", 3, "400"},
      {"100 50 400", 4, ""},
      {"  a   bb  c ", 2, "bb"},
      {"", 1, ""},
      {"one", 0, ""},
      {"x y", 2, "y"},
  };
  for (const Case& c : cases) EXPECT_EQ(NthWord(c.text, c.n), c.word) << c.text << " #" << c.n;
}

// Ten words: four for each box, then KeepSize as 0 or 1, then the font size. Their order is the
// saved format, so changing it would misread layouts already stored.
TEST(DesktopLayoutTest, SavedLayoutTextOfTheExampleAndBack) {
  SavedLayoutValues values;
  values.Main = {100, 50, 400, 341};
  values.Playlist = {500, 50, 430, 341};
  values.KeepSize = false;
  values.PlaylistFontSize = 12;
  const std::string text = SavedLayoutText(values);
  EXPECT_EQ(text, "100 50 400 341 500 50 430 341 0 12");
  EXPECT_EQ(ParseSavedLayout(text), values);

  // A window partly off the left edge keeps its minus sign in the text.
  values.Main.Left = -20;
  values.KeepSize = true;
  EXPECT_EQ(SavedLayoutText(values), "-20 50 400 341 500 50 430 341 1 12");
}

// The first text lacks the tenth word, the second has "four" for a number; either way the whole
// layout is refused, with no part of it used.
TEST(DesktopLayoutTest, ASavedLayoutWithAMissingOrBadWordIsRefused) {
  EXPECT_FALSE(ParseSavedLayout("100 50 400 341 500 50 430 341 0"));
  EXPECT_FALSE(ParseSavedLayout("100 50 four 341 500 50 430 341 0 12"));
  EXPECT_FALSE(ParseSavedLayout(""));
}

}  // namespace
}  // namespace tandomo
