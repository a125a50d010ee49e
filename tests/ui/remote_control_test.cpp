// The TV-card remote through the real loading code: a stand-in library
// built with the tests plays back a script of codes, which the 200 ms poll
// turns into actions on the windows.

#include <cstdlib>
#include <fstream>

#include "core/input/remote_control.h"
#include "input_fixture.h"
#include "platform/remote_library_source.h"
#include "support/wait_for.h"
#include "ui/remote_poller.h"

namespace tandomo {
namespace {

using namespace tandomo::test;

// Checks what remote codes do to the player, list, volume bar and windows of the input fixture. A
// test sets the starting state, writes its codes with Script, builds a poller over a library
// folder below kRemoteDir, and calls Polls once it wants codes consumed. Script has to come before
// Poller, because Poller initialises the library and that takes the first number. Player and
// window state carry over when a test builds a second poller. The last test uses the running timer
// instead.
const std::string kRemoteDir = TANDOMO_TEST_REMOTE_DIR;

class RemoteControlTest : public InputFixture {
 protected:
  // The script: AVER_HWInit's result, then one code per poll.
  void Script(const std::vector<int>& numbers) {
    const std::string path = dir.File("remote-script.txt");
    std::ofstream out(path);
    for (int n : numbers) out << n << '\n';
    // Closed here so that the numbers are flushed to disk before the library reads them.
    out.close();
    setenv("TANDOMO_FAKE_REMOTE_SCRIPT", path.c_str(), 1);
  }
  // The variable belongs to the whole process, so it must not outlast the test that set it.
  ~RemoteControlTest() override { unsetenv("TANDOMO_FAKE_REMOTE_SCRIPT"); }

  // The poller over the library found in folder; the timer is stopped so
  // that the test polls by hand.
  std::unique_ptr<RemotePoller> Poller(const std::string& folder) {
    // The poller receives only a raw pointer, so the fixture owns the library and keeps it beyond
    // the end of the test body.
    source = std::make_unique<RemoteLibrarySource>(folder);
    auto poller =
        std::make_unique<RemotePoller>(*actions, std::vector<RemoteCodeSource*>{source.get()});
    poller->timer5().stop();
    poller->Initialise();
    return poller;
  }
  void Polls(RemotePoller& poller, int count) {
    for (int i = 0; i < count; ++i) poller.remote().Poll();
  }

  std::unique_ptr<RemoteLibrarySource> source;
};

TEST_F(RemoteControlTest, VolumeKeyHeldForFivePollsGives750) {
  main->volumeBar()->setValue(4000);
  Script({0, 250, 250, 250, 250, 250, 0});
  auto poller = Poller(kRemoteDir + "/first");
  ASSERT_TRUE(poller->remote().On());
  // Five polls read 250 and add 150 each: 4000 + 750 = 4750. The sixth reads 0 and adds nothing.
  Polls(*poller, 6);
  EXPECT_EQ(main->VolumeBarPosition(), 4750);
  EXPECT_EQ(engine.GetVolume(), 6750);
  // Held at the top: clamped.
  main->volumeBar()->setValue(7700);
  Script({0, 250, 250, 250});
  poller = Poller(kRemoteDir + "/first");
  Polls(*poller, 3);
  EXPECT_EQ(main->VolumeBarPosition(), 8000);
}

TEST_F(RemoteControlTest, PlayPauseHeldTogglesOnceAndAgainAfterARelease) {
  PlayAt(1, 500);
  Script({0, 90, 90, 90, 90, 90});
  auto poller = Poller(kRemoteDir + "/first");
  Polls(*poller, 5);
  EXPECT_TRUE(player->state().Paused);
  // A new poller has no key held, so its first 90 is a press although the last script ended on 90.
  // That press resumes play, the second 90 belongs to it, and the 0 is the release that lets the
  // fourth poll toggle again.
  Script({0, 90, 90, 0, 90});
  poller = Poller(kRemoteDir + "/first");
  Polls(*poller, 3);
  EXPECT_FALSE(player->state().Paused);
  Polls(*poller, 1);
  EXPECT_TRUE(player->state().Paused);
}

TEST_F(RemoteControlTest, TwoSelectionStepsDownThenPlayFromRowTwoPlaysRowFour) {
  list->SelectOnlyRow(2);
  Script({0, 3, 0, 3, 26});
  auto poller = Poller(kRemoteDir + "/first");
  Polls(*poller, 3);
  EXPECT_EQ(list->SelectedRows(), std::vector<int>{4});
  // Stepping from row 2 to 3 to 4 only moves the selection; nothing is loaded until 26 arrives.
  EXPECT_EQ(engine.LoadedPath(), "");
  Polls(*poller, 1);
  EXPECT_EQ(PlayingIndex(), 4u);
}

TEST_F(RemoteControlTest, SelectionStepsWrapAndRepeatWhileHeld) {
  struct StepCase {
    const char* name;
    std::vector<int> selected;
    std::vector<int> script;
    int expected;
  };
  // The last row is 4. With {0, 3} selected a step down starts from 3 and gives 4, not 1 as it
  // would from row 0. A held code steps at each poll, unlike play/pause, which acts once per
  // press.
  const StepCase cases[] = {
      {"down from the last row: the first", {4}, {0, 3}, 0},
      {"up from the first row: the last", {0}, {0, 58}, 4},
      {"none selected counts as row 0", {}, {0, 3}, 1},
      {"row 0 is passed over when another is selected", {0, 3}, {0, 3}, 4},
      {"held down for three polls", {0}, {0, 3, 3, 3}, 3},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    list->SetSelectedRows(c.selected);
    Script(c.script);
    auto poller = Poller(kRemoteDir + "/first");
    // The script's first number goes to initialisation, so {0, 3, 3, 3} leaves three polls.
    Polls(*poller, static_cast<int>(c.script.size()) - 1);
    EXPECT_EQ(list->SelectedRows(), std::vector<int>{c.expected});
  }
}

// Codes 3, 26, 58 and 90 are covered by the other tests. A code whose effect depends on the state
// has a row for each state tried.
TEST_F(RemoteControlTest, EveryCodeOfTheTable) {
  struct CodeCase {
    int code;
    std::function<void(RemoteControlTest&)> setUp;
    std::function<void(RemoteControlTest&)> check;
  };
  // The expected values follow from the state set in the loop: file 1 at 500, volume 4000, zoom 5.
  // So 67 and 195 seek by 50, to 450 and 550, and 138 moves 100 for a skipSeconds of 10. Too near
  // the start, 67 does nothing instead of going to 0: 40 stays 40.
  const std::vector<CodeCase> cases = {
      {10, nullptr, [](RemoteControlTest& t) { EXPECT_EQ(t.engine.GetDigitalZoom(), 6); }},
      {18, nullptr,
       [](RemoteControlTest& t) { EXPECT_EQ(t.log, std::vector<std::string>{"close"}); }},
      {42, nullptr, [](RemoteControlTest& t) { EXPECT_EQ(t.engine.GetDigitalZoom(), 4); }},
      {50, nullptr, [](RemoteControlTest& t) { EXPECT_EQ(t.fullScreenToggles, 1); }},
      {50, [](RemoteControlTest& t) { t.screenshotMode = true; },
       [](RemoteControlTest& t) { EXPECT_EQ(t.fullScreenToggles, 0); }},
      {50, [](RemoteControlTest& t) { t.main->SetDesktopModeActive(true); },
       [](RemoteControlTest& t) { EXPECT_EQ(t.fullScreenToggles, 0); }},
      {67, nullptr, [](RemoteControlTest& t) { EXPECT_EQ(t.Position(), 450); }},
      {67, [](RemoteControlTest& t) { t.PlayAt(1, 40); },
       [](RemoteControlTest& t) { EXPECT_EQ(t.Position(), 40); }},
      {106, nullptr,
       [](RemoteControlTest& t) { EXPECT_EQ(t.log, std::vector<std::string>{"screen layout"}); }},
      {122, nullptr, [](RemoteControlTest& t) { EXPECT_EQ(t.main->VolumeBarPosition(), 3850); }},
      {131, nullptr, [](RemoteControlTest& t) { EXPECT_EQ(t.PlayingIndex(), 2u); }},
      {138, [](RemoteControlTest& t) { t.skipSeconds = 10; },
       [](RemoteControlTest& t) { EXPECT_EQ(t.Position(), 600); }},
      {154, nullptr, [](RemoteControlTest& t) { EXPECT_TRUE(t.log.empty()); }},
      {154, [](RemoteControlTest& t) { t.screenshotMode = true; },
       [](RemoteControlTest& t) { EXPECT_EQ(t.log, std::vector<std::string>{"save frame"}); }},
      {170, nullptr, [](RemoteControlTest& t) { EXPECT_EQ(t.PlayingIndex(), 1u); }},
      {170,
       [](RemoteControlTest& t) {
         // Set before PlayAt(3, 200), so that leaving file 1 records it with its position 500.
         // Code 170 then goes back to file 1 with 500 as the pending start; in the row above
         // nothing was captured and file 1 stays.
         t.player->state().CapturePreviousFile = true;
         t.PlayAt(3, 200);
       },
       [](RemoteControlTest& t) {
         EXPECT_EQ(t.PlayingIndex(), 1u);
         EXPECT_EQ(t.player->state().PendingStartPosition, 500);
       }},
      {186, nullptr, [](RemoteControlTest& t) { EXPECT_EQ(t.PlayingIndex(), 0u); }},
      {195, nullptr, [](RemoteControlTest& t) { EXPECT_EQ(t.Position(), 550); }},
      {218, [](RemoteControlTest& t) { t.fullScreen = true; },
       [](RemoteControlTest& t) {
         EXPECT_FALSE(t.fullScreen);
         EXPECT_EQ(t.engine.LoadedPath(), "");
       }},
      {218, nullptr,
       [](RemoteControlTest& t) {
         // Outside full screen 218 still unloads the file, but must not switch full screen on.
         EXPECT_EQ(t.fullScreenToggles, 0);
         EXPECT_EQ(t.engine.LoadedPath(), "");
       }},
      {234, nullptr,
       [](RemoteControlTest& t) { EXPECT_EQ(t.log, std::vector<std::string>{"screenshot mode"}); }},
      {234, [](RemoteControlTest& t) { t.fullScreen = true; },
       [](RemoteControlTest& t) { EXPECT_TRUE(t.log.empty()); }},
      {250, nullptr, [](RemoteControlTest& t) { EXPECT_EQ(t.main->VolumeBarPosition(), 4150); }},
      {999, nullptr,
       [](RemoteControlTest& t) {
         EXPECT_TRUE(t.log.empty());
         EXPECT_EQ(t.Position(), 500);
         EXPECT_EQ(t.PlayingIndex(), 1u);
       }},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    PlayAt(1, 500);
    main->volumeBar()->setValue(4000);
    engine.SetDigitalZoom(5);
    // Comes after PlayAt, so that entries made while starting the file do not count.
    log.clear();
    fullScreen = false;
    fullScreenToggles = 0;
    screenshotMode = false;
    main->SetDesktopModeActive(false);
    // Runs last so that a row can override the values above. Calling an empty std::function would
    // throw, hence the condition.
    if (c.setUp) c.setUp(*this);
    Script({0, c.code});
    // A new poller for each row keeps no key held: 50 comes three times running and must count as
    // a new press each time.
    auto poller = Poller(kRemoteDir + "/first");
    Polls(*poller, 1);
    c.check(*this);
  }
}

TEST_F(RemoteControlTest, ZoomStopsAt99AndSeeksRepeatWhileHeld) {
  PlayAt(1, 500);
  engine.SetDigitalZoom(95);
  Script({0, 10, 10, 10, 10, 10, 10, 195, 195, 195});
  auto poller = Poller(kRemoteDir + "/first");
  // Zoom reaches 99 at the fourth poll, and the last two leave it there.
  Polls(*poller, 6);
  EXPECT_EQ(engine.GetDigitalZoom(), 99);
  // 195 follows 10 without a 0 between and still acts at once: 500 + 3 * 50 = 650.
  Polls(*poller, 3);
  EXPECT_EQ(Position(), 650);
}

TEST_F(RemoteControlTest, NoRemoteWithoutALibraryOrWithAFailingOne) {
  struct OffCase {
    const char* name;
    std::string folder;
    std::vector<int> script;
  };
  // Each script holds a 90, which would pause the file if the remote were on.
  const OffCase cases[] = {
      {"no library", dir.path() + "/none", {0, 90}},
      {"the library lacks its entry points", kRemoteDir + "/empty", {0, 90}},
      {"AVER_HWInit returns -1", kRemoteDir + "/first", {-1, 90}},
  };
  for (const OffCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayAt(1, 500);
    Script(c.script);
    auto poller = Poller(c.folder);
    EXPECT_FALSE(poller->remote().On());
    Polls(*poller, 2);
    EXPECT_FALSE(player->state().Paused);
    EXPECT_TRUE(prompter.messages.empty());
  }
}

TEST_F(RemoteControlTest, ANegativeCodeReadLaterDoesNotSwitchTheRemoteOff) {
  // A device whose value of no key is negative.
  PlayAt(1, 500);
  // Only the first number decides whether the remote is on. A later -1 works like 0: it releases
  // the key, so the second 90 is a new press and resumes play.
  Script({0, -1, 90, -1, 90});
  auto poller = Poller(kRemoteDir + "/first");
  Polls(*poller, 2);
  EXPECT_TRUE(player->state().Paused);
  Polls(*poller, 2);
  EXPECT_FALSE(player->state().Paused);
}

TEST_F(RemoteControlTest, TheSecondNameIsLoadedWhenTheFirstIsMissing) {
  PlayAt(1, 500);
  Script({0, 90});
  auto poller = Poller(kRemoteDir + "/second");
  ASSERT_TRUE(poller->remote().On());
  Polls(*poller, 1);
  EXPECT_TRUE(player->state().Paused);
}

TEST_F(RemoteControlTest, TheTimerPollsEvery200MsFromTheFirstPaint) {
  PlayAt(1, 500);
  Script({0, 0, 90});
  // Built by hand, since the fixture's Poller stops the timer and initialises at once. The library
  // is declared before the poller that points to it, and so is destroyed after it.
  RemoteLibrarySource library(kRemoteDir + "/first");
  QWidget window;
  RemotePoller poller(*actions, {&library});
  EXPECT_EQ(poller.timer5().interval(), 200);
  poller.InitialiseAtFirstPaint(&window);
  EXPECT_FALSE(poller.remote().On());
  window.show();
  EXPECT_TRUE(test::WaitFor([&] { return poller.remote().On(); }, 5000));
  // The first poll reads 0 and the second 90, so the timer has to fire at least twice.
  EXPECT_TRUE(test::WaitFor([&] { return player->state().Paused; }, 5000));
}

}  // namespace
}  // namespace tandomo
