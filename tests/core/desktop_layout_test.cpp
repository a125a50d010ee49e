// Docking, edge snapping and the words of a saved layout.

#include "core/ui_layout/desktop_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace tandomo {
namespace {

// Box values run left, top, width, height, so the far edges the snapping cases measure against are
// 1024 and 740.
const Box kWork{0, 0, 1024, 740};  // a screen of 1024 x 768 less a 28-pixel panel

TEST(DesktopLayoutTest, DockedPlaylistSitsAgainstTheRightEdgeAsHighAsTheMainWindow) {
  // The playlist's left is the main window's left plus its width, 100 + 400 = 500. Top and height
  // are taken from the main window, and only the width comes from the second argument.
  EXPECT_EQ(DockedPlaylistBox({100, 50, 400, 341}, 430), (Box{500, 50, 430, 341}));
  EXPECT_EQ(DockedPlaylistBox({150, 90, 386, 300}, 200), (Box{536, 90, 200, 300}));
}

struct SnapCase {
  const char* name;
  Box proposed;
  bool snappedBefore;
  Box expected;
  bool snappedAfter;
};

TEST(DesktopLayoutTest, SnapsWithinFivePixelsAndKeepsASnappedWindowInside) {
  // Right and bottom distances are measured from the window's far edge: 620 + 400 = 1020 is 4
  // short of 1024, so left becomes 624. A window larger than the area lines up with the right or
  // bottom edge, which gives a negative origin: 1024 - 1100 = -76 and 740 - 800 = -60.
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
    // The flag is read and written by the call, so each row works on its own copy and the table
    // stays constant.
    bool snapped = c.snappedBefore;
    EXPECT_EQ(SnapToWorkArea(c.proposed, kWork, snapped), c.expected) << c.name;
    EXPECT_EQ(snapped, c.snappedAfter) << c.name;
  }
}

TEST(DesktopLayoutTest, WorkAreaBesideAPanelOnTheLeft) {
  // Carried through both calls: the first sets it, and the second starts from a window that is
  // already snapped.
  bool snapped = false;
  EXPECT_EQ(SnapToWorkArea({40, 100, 300, 200}, {36, 0, 988, 768}, snapped),
            (Box{36, 100, 300, 200}));
  EXPECT_TRUE(snapped);
  // From now on it cannot go under the panel.
  EXPECT_EQ(SnapToWorkArea({-100, 100, 300, 200}, {36, 0, 988, 768}, snapped),
            (Box{36, 100, 300, 200}));
}

TEST(DesktopLayoutTest, NthWordCountsFromOneAndSkipsRunsOfSpaces) {
  struct Case {
    const char* text;
    int n;
    const char* word;
  };
  // An index of 0, or one past the last word, yields an empty string rather than an error.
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

TEST(DesktopLayoutTest, SavedLayoutTextOfTheExampleAndBack) {
  // The text is ten words in fixed order: main box, playlist box, KeepSize as 0 or 1, then the
  // font size.
  SavedLayoutValues values;
  values.Main = {100, 50, 400, 341};
  values.Playlist = {500, 50, 430, 341};
  values.KeepSize = false;
  values.PlaylistFontSize = 12;
  const std::string text = SavedLayoutText(values);
  EXPECT_EQ(text, "100 50 400 341 500 50 430 341 0 12");
  EXPECT_EQ(ParseSavedLayout(text), values);

  values.Main.Left = -20;
  values.KeepSize = true;
  EXPECT_EQ(SavedLayoutText(values), "-20 50 400 341 500 50 430 341 1 12");
}

TEST(DesktopLayoutTest, ASavedLayoutWithAMissingOrBadWordIsRefused) {
  // Nine words only: the font size at the end is missing.
  EXPECT_FALSE(ParseSavedLayout("100 50 400 341 500 50 430 341 0"));
  EXPECT_FALSE(ParseSavedLayout("100 50 four 341 500 50 430 341 0 12"));
  EXPECT_FALSE(ParseSavedLayout(""));
}

}  // namespace
}  // namespace tandomo
