// The scrolling title: rotation, rebuilding from the caption, the taskbar
// title and the pause.

#include "core/ui_layout/title_scroller.h"

#include <gtest/gtest.h>

#include <string>

namespace tandomo {
namespace {

// What RebuildTitle puts after the caption, spaces included; ResetTitle adds only three spaces.
const std::string kSuffix = "  ***QuillonXX's Tandomo v6.175***  ";

// A tick hands out the text as it stands and rotates afterwards, so TitleText() is already one
// character ahead of the label just returned.
TEST(TitleScrollerTest, ResetAddsThreeSpacesAndEachTickShowsThenRotatesOnce) {
  TitleScroller title;
  title.ResetTitle("abc");
  EXPECT_EQ(title.TitleText(), "abc   ");
  TitleTickOutput out = title.TitleTick(false, true, "");
  EXPECT_EQ(out.Label, "abc   ");
  EXPECT_EQ(out.ApplicationTitle, "abc   ");
  EXPECT_EQ(title.TitleText(), "bc   a");
  out = title.TitleTick(false, true, "abc   ");
  EXPECT_EQ(out.Label, "bc   a");
  EXPECT_EQ(title.TitleRotations(), 2);
}

// The rotation count outlives the rebuild: three ticks on "Clip" make the new text start three
// characters in, so "Mov" moves behind the suffix. The rebuilt text is then shown once before it
// rotates again.
TEST(TitleScrollerTest, RebuiltAfterThreeRotationsStartsAtTheFourthCharacter) {
  TitleScroller title;
  title.ResetTitle("Clip");
  for (int i = 0; i < 3; ++i) (void)title.TitleTick(false, true, "");
  title.RebuildTitle("Movie");
  const std::string expected = "ie" + kSuffix + "Mov";
  EXPECT_EQ(title.TitleText(), expected);
  const TitleTickOutput out = title.TitleTick(false, true, "");
  EXPECT_EQ(out.Label, expected);
  EXPECT_EQ(title.TitleText(), "e" + kSuffix + "Movi");
}

// The third argument is the taskbar title now in place: a new one is returned only when it
// differs, and an empty optional means leave it alone. The label scrolls either way.
TEST(TitleScrollerTest, TaskbarScrollOffKeepsTheProgramsTitle) {
  TitleScroller title;
  title.ResetTitle("Clip");
  TitleTickOutput out = title.TitleTick(false, false, "QuillonXX® MM® Player");
  EXPECT_EQ(out.ApplicationTitle, "Tandomo v6.175");
  EXPECT_EQ(out.Label, "Clip   ");
  out = title.TitleTick(false, false, "Tandomo v6.175");
  EXPECT_FALSE(out.ApplicationTitle.has_value());
  EXPECT_EQ(out.Label, "lip   C");
}

TEST(TitleScrollerTest, NothingMovesWhilePaused) {
  TitleScroller title;
  title.ResetTitle("Clip");
  const TitleTickOutput out = title.TitleTick(true, true, "");
  EXPECT_FALSE(out.ApplicationTitle.has_value());
  EXPECT_FALSE(out.Label.has_value());
  EXPECT_EQ(title.TitleText(), "Clip   ");
  EXPECT_EQ(title.TitleRotations(), 0);
}

// An empty string and an absent value differ here: the taskbar title is set to "", while the label
// is not set and no rotation is counted.
TEST(TitleScrollerTest, AnEmptyTitleSetsOnlyTheTaskbarTitle) {
  TitleScroller title;
  const TitleTickOutput out = title.TitleTick(false, true, "x");
  EXPECT_EQ(out.ApplicationTitle, "");
  EXPECT_FALSE(out.Label.has_value());
  EXPECT_EQ(title.TitleRotations(), 0);
}

TEST(TitleScrollerTest, RotatesWholeCharacters) {
  struct Case {
    std::string text;
    int n;
    std::string expected;
  };
  // One step moves a whole two-byte letter in UTF-8 but a single byte in CP1251. Counts wrap at
  // the length, so 4 steps on "abc" equal 1, and an empty text comes back empty.
  const Case cases[] = {
      {"\xD0\x9A\xD0\xB8\xD0\xBD\xD0\xBE", 1, "\xD0\xB8\xD0\xBD\xD0\xBE\xD0\x9A"},  // UTF-8 Кино
      {"\xCA\xE8\xED\xEE", 1, "\xE8\xED\xEE\xCA"},  // CP1251 Кино
      {"abc", 4, "bca"},
      {"", 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RotateLeft(c.text, c.n), c.expected);
}

}  // namespace
}  // namespace tandomo
