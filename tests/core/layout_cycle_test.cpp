// The four steps of the screen-layout cycle on a pair of fake windows.

#include "core/ui_layout/layout_cycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandomo {
namespace {

// Keeps its state in public members, so a test can preset it and read it back. The box setters,
// the clicks and the raises also append to calls, which lets a test check the order of effects as
// well as the end state.
class FakeWindows : public LayoutCycleWindows {
 public:
  Box WorkArea() const override { return work; }
  Box MainBox() const override { return main; }
  Box PlaylistBox() const override { return playlist; }
  void SetMainBox(const Box& box) override {
    main = box;
    calls.push_back("main " + Text(box));
  }
  void SetPlaylistBox(const Box& box) override {
    playlist = box;
    calls.push_back("playlist " + Text(box));
  }
  bool KeepSize() const override { return keepSize; }
  // A click flips the flag rather than setting it, so a caller that wants the size kept has to
  // read KeepSize first; a second click would undo the first.
  void ClickK() override {
    keepSize = !keepSize;
    calls.push_back("K");
  }
  bool PlaylistVisible() const override { return playlistVisible; }
  void ClickP() override {
    playlistVisible = !playlistVisible;
    calls.push_back("P");
  }
  int PlaylistFontSize() const override { return fontSize; }
  // Font changes are not logged in calls, so an expected call list leaves them out and fontSize
  // has to be checked on its own.
  void SetPlaylistFontSize(int points) override { fontSize = points; }
  void RaiseMain() override { calls.push_back("raise main"); }
  void RaisePlaylist() override { calls.push_back("raise playlist"); }
  void StartRowHeightTimer() override { ++rowTimerStarts; }

  static std::string Text(const Box& b) {
    return std::to_string(b.Left) + "," + std::to_string(b.Top) + " " + std::to_string(b.Width) +
           "x" + std::to_string(b.Height);
  }

  // The odd height makes halving round down: 741 / 2 gives 370, which leaves one row unused at the
  // bottom.
  Box work{0, 0, 1024, 741};
  Box main{100, 50, 400, 341};
  Box playlist{500, 50, 430, 341};
  bool keepSize = false;
  bool playlistVisible = false;
  int fontSize = 12;
  int rowTimerStarts = 0;
  std::vector<std::string> calls;
};

TEST(LayoutCycleTest, FourStepsSpreadTheWindowsAndGiveEverythingBack) {
  FakeWindows windows;
  LayoutCycle cycle(windows);

  cycle.CycleScreenLayout();
  // Four numbers for the main box, four for the playlist box, then the keep-size flag as 0 and the
  // font size, all as they were before the step changed them.
  EXPECT_EQ(cycle.SavedLayout(), "100 50 400 341 500 50 430 341 0 12");
  EXPECT_EQ(cycle.LayoutPhase(), 1);
  EXPECT_EQ(windows.main, (Box{0, 0, 1024, 370}));
  EXPECT_EQ(windows.playlist, (Box{0, 370, 1024, 370}));
  EXPECT_TRUE(windows.keepSize);
  EXPECT_TRUE(windows.playlistVisible);
  EXPECT_EQ(windows.fontSize, 24);

  cycle.CycleScreenLayout();
  EXPECT_EQ(cycle.LayoutPhase(), 2);
  EXPECT_EQ(windows.main, (Box{0, 0, 1024, 741}));
  EXPECT_EQ(windows.calls.back(), "raise main");

  cycle.CycleScreenLayout();
  EXPECT_EQ(cycle.LayoutPhase(), 3);
  EXPECT_EQ(windows.playlist, (Box{0, 0, 1024, 741}));
  EXPECT_EQ(windows.calls.back(), "raise playlist");

  // Drops the calls of the first three steps, so the list compared below holds the fourth step
  // alone.
  windows.calls.clear();
  cycle.CycleScreenLayout();
  EXPECT_EQ(cycle.SavedLayout(), "");
  EXPECT_EQ(windows.main, (Box{100, 50, 400, 341}));
  EXPECT_EQ(windows.playlist, (Box{500, 50, 430, 341}));
  EXPECT_FALSE(windows.keepSize);
  EXPECT_EQ(windows.fontSize, 12);
  // Main size, the playlist window, the main window's place, K, to the front.
  const std::vector<std::string> order = {"main 0,0 400x341", "playlist 500,50 430x341",
                                          "main 100,50 400x341", "K", "raise main"};
  EXPECT_EQ(windows.calls, order);
  EXPECT_EQ(windows.rowTimerStarts, 4);
  // The playlist window that the first step showed stays shown.
  EXPECT_TRUE(windows.playlistVisible);
}

// Both flags start on, and one click would turn either off. The loop over calls is needed because
// two clicks on K would also leave keepSize true.
TEST(LayoutCycleTest, KeepSizeOnBeforeTheCycleIsNeitherToggledNorTurnedOff) {
  FakeWindows windows;
  windows.keepSize = true;
  windows.playlistVisible = true;
  LayoutCycle cycle(windows);
  for (int step = 0; step < 4; ++step) cycle.CycleScreenLayout();
  EXPECT_TRUE(windows.keepSize);
  for (const std::string& call : windows.calls) {
    EXPECT_NE(call, "K");
    EXPECT_NE(call, "P");
  }
}

// Zero steps stands for an exit with no cycle begun, one to three for the phases in which a layout
// is saved. Fresh windows in each round keep the counts apart.
TEST(LayoutCycleTest, UndoForExitRestoresFromAnyPhaseAndOtherwiseDoesNothing) {
  for (int steps = 0; steps <= 3; ++steps) {
    FakeWindows windows;
    LayoutCycle cycle(windows);
    for (int step = 0; step < steps; ++step) cycle.CycleScreenLayout();
    cycle.UndoForExit();
    EXPECT_EQ(windows.main, (Box{100, 50, 400, 341})) << steps;
    EXPECT_EQ(windows.playlist, (Box{500, 50, 430, 341})) << steps;
    EXPECT_FALSE(windows.keepSize) << steps;
    EXPECT_EQ(windows.fontSize, 12) << steps;
    EXPECT_EQ(cycle.SavedLayout(), "") << steps;
    // The undo adds one timer start to those of the steps, so two steps give 3; with nothing saved
    // it adds none.
    EXPECT_EQ(windows.rowTimerStarts, steps == 0 ? 0 : steps + 1) << steps;
  }
}

}  // namespace
}  // namespace tandomo

namespace tandomo {
namespace {

TEST(LayoutCycleTest, WhereWindowsCannotBePlacedNoStepTouchesThemButABegunCycleEnds) {
  FakeWindows windows;
  LayoutCycle cycle(windows);
  cycle.SetAvailable(false);
  cycle.CycleScreenLayout();
  cycle.UndoForExit();
  EXPECT_TRUE(windows.calls.empty());
  EXPECT_EQ(cycle.SavedLayout(), "");
  EXPECT_EQ(windows.fontSize, 12);
  EXPECT_FALSE(windows.keepSize);

  // Begun while the windows could be placed, it still puts them back.
  LayoutCycle begun(windows);
  // The unavailable cycle left the windows alone, so this one saves the default boxes.
  // Availability must go off after the first step, or there would be no saved layout to restore.
  begun.CycleScreenLayout();
  begun.SetAvailable(false);
  begun.UndoForExit();
  EXPECT_EQ(windows.main, (Box{100, 50, 400, 341}));
  EXPECT_EQ(windows.playlist, (Box{500, 50, 430, 341}));
  EXPECT_EQ(windows.fontSize, 12);
  EXPECT_EQ(begun.SavedLayout(), "");
}

}  // namespace
}  // namespace tandomo
