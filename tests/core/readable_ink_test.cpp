#include "core/ui_layout/readable_ink.h"

#include <gtest/gtest.h>

namespace tandomo {
namespace {

TEST(ReadableInk, ContrastRatioSpansOneToTwentyOne) {
  EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio({16, 0, 16}, {16, 0, 16}), 1.0, 1e-9);
  // Mid grey (119) on white: the well-known 4.48.
  EXPECT_NEAR(ContrastRatio({119, 119, 119}, {255, 255, 255}), 4.48, 0.01);
}

TEST(ReadableInk, AnInkTooCloseToItsBackgroundGivesWayToWhiteOrBlack) {
  struct Case {
    const char* name;
    Rgb ink;
    Rgb background;
    Rgb expected;
  };
  const Case cases[] = {
      // The desktop mode's list colour with the default black text.
      {"black on the colour key", {0, 0, 0}, {16, 0, 16}, {255, 255, 255}},
      // The playing file's red stays red there.
      {"red on the colour key", {255, 0, 0}, {16, 0, 16}, {255, 0, 0}},
      // The list's design colour keeps black text.
      {"black on sky blue", {0, 0, 0}, {166, 202, 240}, {0, 0, 0}},
      {"sky blue on sky blue", {166, 202, 240}, {166, 202, 240}, {0, 0, 0}},
      {"white on the highlight", {255, 255, 255}, {48, 140, 198}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rgb ink = ReadableInk(c.ink, c.background);
    EXPECT_EQ(ink, c.expected);
    EXPECT_GE(ContrastRatio(ink, c.background), 4.5);
  }
}

}  // namespace
}  // namespace tandomo
