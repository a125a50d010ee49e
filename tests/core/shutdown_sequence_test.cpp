// The close sequence: its steps in their order for each kind of run, the
// modes given back, the marker deletions and a second request.

#include "core/lifecycle/shutdown_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandomo {
namespace {

// Fakes the player behind the close sequence: nearly every step appends its name to one shared
// list, so a single comparison checks both which steps ran and their order. StripVisible and Modes
// only answer questions and leave no entry.
struct Recorder {
  std::vector<std::string> calls;
  ModeStates modes;
  bool stripVisible = true;
  bool saveOk = true;

  // The returned steps hold a pointer to this recorder, so it must outlive the sequence and stay
  // where it is.
  ShutdownSteps Steps() {
    ShutdownSteps s;
    auto note = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
    s.UnloadMedia = note("unload");
    s.DeleteMarker = note("marker");
    s.StripVisible = [this] { return stripVisible; };
    s.ToggleStrip = note("strip");
    s.UndoLayoutCycle = note("layout");
    s.Modes = [this] { return modes; };
    s.LeaveFullScreen = note("full screen");
    s.LeaveScreenshotMode = note("screenshot");
    s.RestoreDesktopModeColour = note("desktop colour");
    s.ToggleDesktopChange = note("desktop change");
    s.LeaveDesktopMode = note("leave desktop");
    // Logged before the result is returned, so a failing save still shows in the list.
    s.SaveAll = [this] {
      calls.push_back("save");
      return saveOk;
    };
    s.ReleaseAll = note("release");
    return s;
  }
};

using Calls = std::vector<std::string>;

// Runs Close and then Finalize for each case. Finalize on its own gives "marker", "leave desktop",
// "release", as the hand-off test below shows; the steps in front of these belong to Close.
TEST(ShutdownSequenceTest, StepsInTheirOrder) {
  struct Case {
    const char* name;
    bool desktopStart;
    bool stripVisible;
    ModeStates modes;
    Calls expected;
  };
  ModeStates allModes{true, true, true, true, true};
  // Only the second flag is set, and the expected list equals that of the normal run: this mode
  // alone adds no step.
  ModeStates plainDesktopMode{false, true, false, false, false};
  const Case cases[] = {
      {"normal",
       false,
       true,
       {},
       {"unload", "marker", "layout", "marker", "save", "marker", "leave desktop", "release"}},
      {"strip hidden",
       false,
       false,
       {},
       {"unload", "marker", "strip", "layout", "marker", "save", "marker", "leave desktop",
        "release"}},
      {"-bs never drops the marker of a player beside it",
       true,
       true,
       {},
       {"unload", "layout", "save", "leave desktop", "release"}},
      {"every mode on",
       false,
       true,
       allModes,
       {"unload", "marker", "layout", "full screen", "screenshot", "desktop colour",
        "desktop change", "marker", "save", "marker", "leave desktop", "release"}},
      {"desktop mode without the extended mode keeps its colour",
       false,
       true,
       plainDesktopMode,
       {"unload", "marker", "layout", "marker", "save", "marker", "leave desktop", "release"}},
  };
  for (const Case& c : cases) {
    // A fresh recorder for each case keeps the calls of one from leaking into the next.
    Recorder r;
    r.stripVisible = c.stripVisible;
    r.modes = c.modes;
    ShutdownSequence sequence(r.Steps(), c.desktopStart);
    EXPECT_TRUE(sequence.Close()) << c.name;
    sequence.Finalize();
    EXPECT_EQ(r.calls, c.expected) << c.name;
    EXPECT_FALSE(sequence.SaveFailed()) << c.name;
  }
}

// Close returns true once; later requests return false, both before and after Finalize. A repeated
// Finalize adds no call either, so the list stays at eight entries.
TEST(ShutdownSequenceTest, ASecondRequestDoesNothingTwice) {
  Recorder r;
  ShutdownSequence sequence(r.Steps(), false);
  EXPECT_TRUE(sequence.Close());
  EXPECT_FALSE(sequence.Close());
  sequence.Finalize();
  EXPECT_FALSE(sequence.Close());
  sequence.Finalize();
  const Calls expected = {"unload", "marker", "layout",        "marker",
                          "save",   "marker", "leave desktop", "release"};
  EXPECT_EQ(r.calls, expected);
}

// Finalize without a Close before it skips unloading, layout and saving, and a Close that comes
// afterwards is refused.
TEST(ShutdownSequenceTest, AHandingOffProcessOnlyFinalizes) {
  Recorder r;
  ShutdownSequence sequence(r.Steps(), false);
  sequence.Finalize();
  EXPECT_FALSE(sequence.Close());
  const Calls expected = {"marker", "leave desktop", "release"};
  EXPECT_EQ(r.calls, expected);
}

TEST(ShutdownSequenceTest, AFailedSaveIsReportedAndTheMarkerStillGoes) {
  Recorder r;
  r.saveOk = false;
  ShutdownSequence sequence(r.Steps(), false);
  // True even though saving fails: the result says that the request was taken, and SaveFailed
  // reports the save.
  EXPECT_TRUE(sequence.Close());
  EXPECT_TRUE(sequence.SaveFailed());
  sequence.Finalize();
  const Calls expected = {"unload", "marker", "layout",        "marker",
                          "save",   "marker", "leave desktop", "release"};
  EXPECT_EQ(r.calls, expected);
}

}  // namespace
}  // namespace tandomo
