/*
 * Tests desktop mode, desktop change, full screen, zoom steps and screenshot mode without opening
 * a window. The callbacks given to the mode objects record window steps by name in a vector, and
 * the tests compare it with an exact sequence, so order and repeats count as much as content.
 * Colours and wallpaper go through a real key-value store in a temporary directory and are read
 * back from there. Desktop mode and full screen share one rig, because full screen suspends
 * desktop mode and gives it back; screenshot mode has its own rig without a store.
 */
#include "core/modes/desktop_mode.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/modes/screenshot_mode.h"
#include "core/modes/video_window_modes.h"
#include "core/store/key_value_store.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

// These two are the numeric forms of "200 210 220" and "1 2 3", which the Rig constructor stores
// as text. Saved colours are compared as numbers and stored ones as text, so a change here needs
// the same change there.
constexpr uint32_t kUserWindowColour = RgbColour(200, 210, 220);
constexpr uint32_t kUserDesktopColour = RgbColour(1, 2, 3);

// The modes over a real store file, with every window step recorded.
struct Rig {
  // Declared first and so destroyed last: the store under this directory is still there while the
  // members that use it are torn down.
  test::TempDir dir;
  StoreSystemSettings system{[this] { return KeyValueStore(dir.path()); }, nullptr};
  std::vector<std::string> steps;
  bool extended = false;
  bool minimised = false;
  // The enter and leave hooks flip this flag and IsDesktopPlayback reports it, so the modes see
  // the effect of their own earlier steps, as they would with a real window.
  bool desktopPlayback = false;
  uint32_t listColour = kPlaylistListColour;
  bool fullScreen = false;
  bool onTop = false;
  bool background = true;  // a window can lie below the others
  // Must stay below the state above: the hooks point into this object, and members are initialised
  // in order of declaration. For the same reason a Rig must not be copied, since the copy's hooks
  // would still act on the first one.
  DesktopModes modes{system, Hooks()};

  // The body runs after modes has been built, so the user's values reach the store only then. The
  // tests therefore rely on the modes reading the settings at the click and not at construction.
  Rig() {
    KeyValueStore store(dir.path());
    EXPECT_TRUE(store
                    .WriteString(RegistryRoot::CurrentUser, "\\Control Panel\\Colors", "Window",
                                 "200 210 220")
                    .ok());
    EXPECT_TRUE(store
                    .WriteString(RegistryRoot::CurrentUser, "\\Control Panel\\Colors", "Background",
                                 "1 2 3")
                    .ok());
    EXPECT_TRUE(store
                    .WriteString(RegistryRoot::CurrentUser, "\\Control Panel\\Desktop", "Wallpaper",
                                 "/pictures/sea.jpg")
                    .ok());
  }

  // Questions are answered from the rig's flags, so a test sets up a situation by changing a
  // field. Actions append a name to steps.
  DesktopModeHooks Hooks() {
    DesktopModeHooks h;
    h.MainWindowMinimised = [this] { return minimised; };
    h.ApplicationMinimised = [] { return false; };
    h.ExtendedDesktopMode = [this] { return extended; };
    h.IsDesktopPlayback = [this] { return desktopPlayback; };
    h.LeaveDesktopPlayback = [this] {
      desktopPlayback = false;
      steps.push_back("leave");
    };
    h.EnterDesktopPlayback = [this] {
      desktopPlayback = true;
      steps.push_back("enter");
    };
    h.ShowMainWindowLaidOut = [this] { steps.push_back("show main"); };
    h.HideMainWindow = [this] { steps.push_back("hide main"); };
    h.GivePlaylistMinimiseBox = [this] { steps.push_back("minimise box"); };
    // The colour is kept but not added to steps, so tests see the last colour painted and not when
    // it was painted in relation to the window steps.
    h.PaintPlaylistList = [this](uint32_t c) { listColour = c; };
    h.TickDesktopMode = [this](bool on) { steps.push_back(on ? "tick BS" : "untick BS"); };
    h.TickDesktopChange = [this](bool on) { steps.push_back(on ? "tick DC" : "untick DC"); };
    h.HidePlaylistWindow = [this] { steps.push_back("hide playlist"); };
    h.DesktopBackgroundAvailable = [this] { return background; };
    h.RefuseDesktopMode = [this] { steps.push_back("refused"); };
    return h;
  }

  // Opens the store anew for each read, so a check sees what was really written to the directory
  // and not a value remembered by the modes.
  std::string Value(const char* key, const char* name) const {
    return KeyValueStore(dir.path()).ReadString(RegistryRoot::CurrentUser, key, name);
  }
  std::string WindowColour() const { return Value("\\Control Panel\\Colors", "Window"); }
  std::string DesktopColour() const { return Value("\\Control Panel\\Colors", "Background"); }
  std::string Wallpaper() const { return Value("\\Control Panel\\Desktop", "Wallpaper"); }
};

// Runs one full on and off cycle with the extended option off and on. Only the extended case
// changes the stored window colour, to "16 0 16", yet the playlist list gets the key colour and
// the user's colour is saved in both cases.
TEST(DesktopMode, OnAndOffGivesBackTheWindowsAndTheStore) {
  struct Case {
    bool extended;
    const char* windowColourWhileOn;
  } cases[] = {{false, "200 210 220"}, {true, "16 0 16"}};
  for (const Case& c : cases) {
    Rig rig;
    rig.extended = c.extended;
    rig.modes.SedButton1Click();
    EXPECT_TRUE(rig.modes.DesktopModeActive());
    // The main window is hidden before desktop playback starts; on the way back below, playback is
    // left before the main window is shown.
    EXPECT_EQ(rig.steps,
              (std::vector<std::string>{"hide main", "enter", "minimise box", "tick BS"}));
    EXPECT_EQ(rig.listColour, kColourKey);
    EXPECT_EQ(rig.WindowColour(), c.windowColourWhileOn);
    EXPECT_EQ(rig.modes.SavedSystemColour(), kUserWindowColour);

    rig.steps.clear();
    rig.modes.SedButton1Click();
    EXPECT_FALSE(rig.modes.DesktopModeActive());
    EXPECT_EQ(rig.steps, (std::vector<std::string>{"leave", "show main", "untick BS"}));
    EXPECT_EQ(rig.listColour, kPlaylistListColour);
    EXPECT_EQ(rig.WindowColour(), "200 210 220");
    EXPECT_EQ(rig.DesktopColour(), "1 2 3");
    EXPECT_EQ(rig.Wallpaper(), "/pictures/sea.jpg");
  }
}

// The second click must go by what the first one changed and not by the option as it stands now.
// Otherwise the window colour would stay at the key colour once the option is off.
TEST(DesktopMode, ExtendedOptionSwitchedOffMeanwhileStillGivesTheColourBack) {
  Rig rig;
  rig.extended = true;
  rig.modes.SedButton1Click();
  rig.extended = false;
  rig.modes.SedButton1Click();
  EXPECT_EQ(rig.WindowColour(), "200 210 220");
}

// Desktop change replaces the desktop colour and empties the wallpaper, and a second click puts
// both back. The window colour is left alone, and the tick steps are the only window steps.
TEST(DesktopMode, DesktopChangeTwiceLeavesColourAndWallpaperAsBefore) {
  Rig rig;
  rig.modes.Desktopchange1Click();
  EXPECT_TRUE(rig.modes.DesktopChangeActive());
  EXPECT_EQ(rig.DesktopColour(), "16 0 16");
  EXPECT_EQ(rig.Wallpaper(), "");
  EXPECT_EQ(rig.modes.SavedWallpaper(), "/pictures/sea.jpg");
  // The same accessor that gives the window colour in desktop mode gives the desktop colour here.
  EXPECT_EQ(rig.modes.SavedSystemColour(), kUserDesktopColour);
  rig.modes.Desktopchange1Click();
  EXPECT_FALSE(rig.modes.DesktopChangeActive());
  EXPECT_EQ(rig.DesktopColour(), "1 2 3");
  EXPECT_EQ(rig.Wallpaper(), "/pictures/sea.jpg");
  EXPECT_EQ(rig.WindowColour(), "200 210 220");
  EXPECT_EQ(rig.steps, (std::vector<std::string>{"tick DC", "untick DC"}));
}

// The two modes exclude each other, whichever came first, and a minimised main window keeps
// desktop mode from starting. A refusal here changes no mode, and the last block also shows that
// it records no step, unlike the "refused" step for a missing background.
TEST(DesktopMode, GuardsAreSilent) {
  {
    Rig rig;  // desktop change on: desktop mode refuses
    rig.modes.Desktopchange1Click();
    rig.modes.SedButton1Click();
    EXPECT_FALSE(rig.modes.DesktopModeActive());
  }
  {
    Rig rig;  // desktop mode on: desktop change refuses
    rig.modes.SedButton1Click();
    rig.modes.Desktopchange1Click();
    EXPECT_FALSE(rig.modes.DesktopChangeActive());
    // The refused click must not have touched the store either.
    EXPECT_EQ(rig.DesktopColour(), "1 2 3");
  }
  {
    Rig rig;  // main window minimised
    rig.minimised = true;
    rig.modes.SedButton1Click();
    EXPECT_FALSE(rig.modes.DesktopModeActive());
    EXPECT_TRUE(rig.steps.empty());
  }
}

// Ends the program with a mode still on, without a second click. CloseSteps has to restore the
// stored values by itself, or the user would keep the key colour or lose the wallpaper.
TEST(DesktopMode, CloseGivesBackWhatIsStillChanged) {
  {
    Rig rig;
    // Without the extended option desktop mode leaves the stored window colour alone, and the
    // check below would prove nothing.
    rig.extended = true;
    rig.modes.SedButton1Click();
    rig.modes.CloseSteps();
    EXPECT_EQ(rig.WindowColour(), "200 210 220");
  }
  {
    Rig rig;
    rig.modes.Desktopchange1Click();
    rig.modes.CloseSteps();
    EXPECT_EQ(rig.DesktopColour(), "1 2 3");
    EXPECT_EQ(rig.Wallpaper(), "/pictures/sea.jpg");
  }
}

// With the whole key deleted there is no wallpaper to save, so an empty text is what gets written
// back.
TEST(DesktopMode, NoWallpaperValueIsGivenBackEmpty) {
  Rig rig;
  // A failed delete would leave "/pictures/sea.jpg" in place and make the rest pointless, hence
  // the assertion that stops the test.
  ASSERT_TRUE(KeyValueStore(rig.dir.path())
                  .DeleteKey(RegistryRoot::CurrentUser, "\\Control Panel\\Desktop")
                  .ok());
  rig.modes.Desktopchange1Click();
  rig.modes.Desktopchange1Click();
  EXPECT_EQ(rig.Wallpaper(), "");
  // The key was deleted above, so its presence shows that the modes wrote to it again.
  EXPECT_TRUE(KeyValueStore(rig.dir.path())
                  .KeyExists(RegistryRoot::CurrentUser, "\\Control Panel\\Desktop"));
}

// The start argument is matched as a whole and by case: "-bs" enters, while "-BS", an empty
// argument or a file name does nothing. When it enters, hiding the playlist is the last step,
// after all the steps of desktop mode itself.
TEST(DesktopMode, StartTimerEntersOnlyForExactlyDashBs) {
  struct Case {
    const char* argument;
    bool enters;
  } cases[] = {{"-bs", true}, {"-BS", false}, {"-Bs", false}, {"", false}, {"film.avi", false}};
  for (const Case& c : cases) {
    Rig rig;
    rig.modes.Timer6Timer(c.argument);
    EXPECT_EQ(rig.modes.DesktopModeActive(), c.enters) << c.argument;
    // The emptyless check comes first because back() on an empty vector is undefined, and the
    // arguments that do not enter leave no steps.
    const bool hidPlaylist = !rig.steps.empty() && rig.steps.back() == "hide playlist";
    EXPECT_EQ(hidPlaylist, c.enters) << c.argument;
  }
}

// The refusal must come before anything is changed: the single step is "refused", and the list
// colour and the stored window colour stay as they were, even with the extended option on.
TEST(DesktopMode, WithoutABackgroundWindowItIsRefusedAndNothingChanges) {
  Rig rig;
  rig.background = false;
  rig.extended = true;
  rig.modes.SedButton1Click();
  EXPECT_FALSE(rig.modes.DesktopModeActive());
  EXPECT_EQ(rig.steps, (std::vector<std::string>{"refused"}));
  EXPECT_EQ(rig.listColour, kPlaylistListColour);
  EXPECT_EQ(rig.WindowColour(), "200 210 220");
  // Asked again, it says so again; the modes beside it still work.
  rig.modes.SedButton1Click();
  EXPECT_EQ(rig.steps, (std::vector<std::string>{"refused", "refused"}));
  rig.modes.Desktopchange1Click();
  EXPECT_TRUE(rig.modes.DesktopChangeActive());

  // A "-bs" start leaves the playlist window to the user.
  Rig start;
  start.background = false;
  start.modes.Timer6Timer("-bs");
  EXPECT_FALSE(start.modes.DesktopModeActive());
  EXPECT_EQ(start.steps, (std::vector<std::string>{"refused"}));
}

// The text lists red, green and blue, while the number keeps red in its lowest byte: 166, 202 and
// 240 are A6, CA and F0 in hexadecimal and give 0xF0CAA6. A text needs exactly three numbers from
// 0 to 255. In an empty store the reads give the default colours.
TEST(SystemColours, TextsAndDefaults) {
  uint32_t colour = 0;
  EXPECT_TRUE(ParseColourText("166 202 240", colour));
  EXPECT_EQ(colour, 0xF0CAA6u);
  EXPECT_EQ(ColourText(0xF0CAA6u), "166 202 240");
  for (const char* bad : {"", "1 2", "1 2 256", "1 2 3 4", "a b c", "-1 0 0"})
    EXPECT_FALSE(ParseColourText(bad, colour)) << bad;
  test::TempDir dir;
  StoreSystemSettings system([&] { return KeyValueStore(dir.path()); }, nullptr);
  EXPECT_EQ(system.ReadColour(kSystemColourWindow), RgbColour(255, 255, 255));
  EXPECT_EQ(system.ReadColour(kSystemColourDesktop), RgbColour(58, 110, 165));
}

// Full screen over the same rig: desktop mode and O are suspended for its time.
struct FullScreenRig : Rig {
  bool hasFile = true;
  // Works on the modes object of the base rig, which is built before this member, and hasFile is
  // declared above it because the hooks read it.
  FullScreenToggle toggle{modes, FullHooks()};

  FullScreenHooks FullHooks() {
    FullScreenHooks h;
    h.HasCurrentFile = [this] { return hasFile; };
    h.IsFullScreen = [this] { return fullScreen; };
    h.OnTop = [this] { return onTop; };
    // Flips the flag before naming the step, so "O on" and "O off" tell the state reached and not
    // the one left.
    h.ToggleOnTop = [this] {
      onTop = !onTop;
      steps.push_back(onTop ? "O on" : "O off");
    };
    h.LeaveFullScreen = [this] {
      fullScreen = false;
      steps.push_back("leave full");
    };
    h.RunResizeHandling = [this] { steps.push_back("resize"); };
    h.EnterFullScreen = [this] {
      fullScreen = true;
      steps.push_back("enter full");
    };
    h.LayoutSubtitlesForScreen = [this] { steps.push_back("subtitles"); };
    return h;
  }
};

// On top and desktop mode are ended before full screen is entered and given back only after it was
// left and the resize handled. Without a current file the toggle does nothing.
TEST(FullScreen, SuspendsOnTopAndDesktopModeAndGivesThemBack) {
  {
    FullScreenRig rig;
    rig.onTop = true;
    rig.toggle.ToggleFullScreen();
    rig.toggle.ToggleFullScreen();
    EXPECT_EQ(rig.steps, (std::vector<std::string>{"O off", "enter full", "subtitles", "leave full",
                                                   "resize", "O on"}));
  }
  {
    FullScreenRig rig;
    rig.modes.SedButton1Click();
    rig.steps.clear();
    rig.toggle.ToggleFullScreen();
    EXPECT_FALSE(rig.modes.DesktopModeActive());
    // Set while full screen has interrupted desktop mode, and cleared once the mode is given back.
    EXPECT_TRUE(rig.modes.ReturnToDesktopMode());
    rig.toggle.ToggleFullScreen();
    EXPECT_TRUE(rig.modes.DesktopModeActive());
    EXPECT_FALSE(rig.modes.ReturnToDesktopMode());
    EXPECT_EQ(rig.steps, (std::vector<std::string>{"leave", "show main", "untick BS", "enter full",
                                                   "subtitles", "leave full", "resize", "hide main",
                                                   "enter", "minimise box", "tick BS"}));
  }
  {
    FullScreenRig rig;
    rig.hasFile = false;
    rig.toggle.ToggleFullScreen();
    EXPECT_TRUE(rig.steps.empty());
    EXPECT_FALSE(rig.fullScreen);
  }
}

// The close leaves full screen even with the file let go, gives O back and
// does not enter desktop mode again on the way out.
TEST(FullScreen, LeavingAtTheCloseGivesOnTopBackButNotDesktopMode) {
  FullScreenRig rig;
  rig.onTop = true;
  rig.modes.SedButton1Click();
  rig.toggle.ToggleFullScreen();
  ASSERT_TRUE(rig.fullScreen);
  rig.steps.clear();
  rig.hasFile = false;  // the close query has unloaded it
  rig.toggle.LeaveAtClose();
  EXPECT_FALSE(rig.fullScreen);
  EXPECT_FALSE(rig.modes.DesktopModeActive());
  EXPECT_FALSE(rig.modes.ReturnToDesktopMode());
  EXPECT_EQ(rig.steps, (std::vector<std::string>{"leave full", "resize", "O on"}));
  rig.steps.clear();
  rig.toggle.LeaveAtClose();  // not full screen: nothing
  EXPECT_TRUE(rig.steps.empty());
}

// Desktop mode asked for while full screen: full screen ends first (O given
// back), then desktop mode starts; a full screen that interrupted desktop
// mode gives it back as it ends, and that is all; with nothing open to leave
// full screen with, desktop mode does not start under it.
TEST(FullScreen, DesktopModeAskedForInFullScreenLeavesItFirst) {
  {
    // The order matters: "O on" comes before "hide main", so full screen has completely ended when
    // desktop mode begins.
    FullScreenRig rig;
    rig.onTop = true;
    rig.toggle.ToggleFullScreen();
    rig.steps.clear();
    rig.toggle.ToggleDesktopMode();
    EXPECT_FALSE(rig.fullScreen);
    EXPECT_TRUE(rig.modes.DesktopModeActive());
    EXPECT_TRUE(rig.desktopPlayback);
    EXPECT_EQ(rig.steps, (std::vector<std::string>{"leave full", "resize", "O on", "hide main",
                                                   "enter", "minimise box", "tick BS"}));
  }
  {
    FullScreenRig rig;
    rig.modes.SedButton1Click();
    rig.toggle.ToggleFullScreen();
    ASSERT_TRUE(rig.modes.ReturnToDesktopMode());
    rig.steps.clear();
    // Leaving full screen already brings desktop mode back. One more toggle after that would
    // switch it off again, so its entry steps must appear exactly once.
    rig.toggle.ToggleDesktopMode();
    EXPECT_FALSE(rig.fullScreen);
    EXPECT_TRUE(rig.modes.DesktopModeActive());
    EXPECT_FALSE(rig.modes.ReturnToDesktopMode());
    EXPECT_EQ(rig.steps, (std::vector<std::string>{"leave full", "resize", "hide main", "enter",
                                                   "minimise box", "tick BS"}));
    rig.steps.clear();
    rig.toggle.ToggleDesktopMode();  // not full screen: desktop mode off
    EXPECT_FALSE(rig.modes.DesktopModeActive());
  }
  {
    FullScreenRig rig;
    rig.toggle.ToggleFullScreen();
    // The file goes away only after full screen was entered, since entering needs one too.
    rig.hasFile = false;
    rig.steps.clear();
    rig.toggle.ToggleDesktopMode();
    EXPECT_TRUE(rig.fullScreen);
    EXPECT_FALSE(rig.modes.DesktopModeActive());
    EXPECT_TRUE(rig.steps.empty());
  }
}

// The limits bound only the step up and zero the step down: 90 stays 90 under the menu limit but
// becomes 91 under the remote one, which stops at 99. A zoom already above the menu limit steps
// down by one, 95 to 94, and is not pulled to 90.
TEST(Zoom, StepsStayWithinTheirLimits) {
  struct Case {
    int zoom, delta, limit, expected;
  } cases[] = {
      {0, +1, kZoomLimitMenus, 1},    {89, +1, kZoomLimitMenus, 90},  {90, +1, kZoomLimitMenus, 90},
      {90, +1, kZoomLimitRemote, 91}, {99, +1, kZoomLimitRemote, 99}, {1, -1, kZoomLimitMenus, 0},
      {0, -1, kZoomLimitMenus, 0},    {95, -1, kZoomLimitMenus, 94},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StepZoom(c.zoom, c.delta, c.limit), c.expected) << c.zoom << " " << c.delta;
}

struct ScreenshotRig {
  std::vector<std::string> steps;
  std::string notice;
  bool blocked = false;
  bool hasEntry = true;
  // Minus one marks that no start position was handed over, which tests for refusal and closing
  // check.
  int pending = -1;
  // Last, so that the fields the hooks write to are initialised before the mode is built.
  ScreenshotMode mode{Hooks()};

  ScreenshotHooks Hooks() {
    ScreenshotHooks h;
    h.SetNotice = [this](const std::string& text) { notice = text; };
    h.ModeOnText = [] { return std::string("mode on"); };
    h.DesktopBlocked = [this] { return blocked; };
    h.HasCurrentEntry = [this] { return hasEntry; };
    h.CurrentBarPosition = [] { return 100; };
    // Kept outside steps, so the tests check the position itself but not its place among the
    // steps.
    h.SetPendingStartPosition = [this](int p) { pending = p; };
    h.UnloadMedia = [this] { steps.push_back("unload"); };
    h.SetGrabberAttached = [this](bool on) { steps.push_back(on ? "attach" : "detach"); };
    h.ReopenCurrentEntry = [this] { steps.push_back("reopen"); };
    h.TickMenuItem = [this](bool on) { steps.push_back(on ? "tick" : "untick"); };
    h.ShowFramePicture = [this](bool on) { steps.push_back(on ? "picture" : "video"); };
    h.LayoutMainWindow = [this] { steps.push_back("layout"); };
    return h;
  }
};

// Both directions unload the file, switch the grabber and reopen the file, so the grabber changes
// only while nothing is loaded. The position, 100 here, is handed over for the reopened file. Each
// click also sets the notice to "mode on", which replaces the text left by FrameSaved.
TEST(ScreenshotMode, ToggleRestartsAtThePositionWithTheGrabber) {
  ScreenshotRig rig;
  EXPECT_TRUE(rig.mode.Screenshotmode1Click());
  EXPECT_TRUE(rig.mode.On());
  EXPECT_EQ(rig.pending, 100);
  EXPECT_EQ(rig.notice, "mode on");
  rig.mode.FrameSaved("File clip.avi0.bmp Saved");
  EXPECT_EQ(rig.notice, "File clip.avi0.bmp Saved");
  EXPECT_TRUE(rig.mode.Screenshotmode1Click());
  EXPECT_FALSE(rig.mode.On());
  EXPECT_EQ(rig.notice, "mode on");
  EXPECT_EQ(rig.steps,
            (std::vector<std::string>{"unload", "attach", "reopen", "tick", "picture", "layout",
                                      "unload", "detach", "reopen", "untick", "video", "layout"}));
}

// The close has unloaded the file already: leaving the mode then must not
// open it again (a file gone meanwhile would ask its removal question).
TEST(ScreenshotMode, LeavingAtTheCloseDoesNotReopenTheFile) {
  ScreenshotRig rig;
  ASSERT_TRUE(rig.mode.Screenshotmode1Click());
  rig.steps.clear();
  rig.pending = -1;
  rig.mode.LeaveAtClose();
  EXPECT_FALSE(rig.mode.On());
  // Compared with a normal click, "unload" and "reopen" are gone, and the start position is not
  // set either.
  EXPECT_EQ(rig.steps, (std::vector<std::string>{"detach", "untick", "video", "layout"}));
  EXPECT_EQ(rig.pending, -1);
  rig.steps.clear();
  rig.mode.LeaveAtClose();  // already off: nothing
  EXPECT_TRUE(rig.steps.empty());
}

// The notice is set before the refusal is decided, so it changes even when the mode, the steps and
// the position do not.
TEST(ScreenshotMode, RefusesInDesktopModesAndWithoutAnEntry) {
  for (const bool blocked : {true, false}) {
    ScreenshotRig rig;
    rig.blocked = blocked;
    rig.hasEntry = blocked;  // either reason alone refuses
    EXPECT_FALSE(rig.mode.Screenshotmode1Click());
    EXPECT_FALSE(rig.mode.On());
    EXPECT_TRUE(rig.steps.empty());
    EXPECT_EQ(rig.pending, -1);
    EXPECT_EQ(rig.notice, "mode on");  // the caption is set, the label stays hidden
  }
}

}  // namespace
}  // namespace tandomo
