// A termination signal early in a start, before the saved playlist has been
// read back (at the playlist window's first paint): the player ends the
// orderly way, and Tmp.m4u keeps the user's list.
//
// The player writes its start-up steps to its error output
// (TANDOMO_STARTUP_TRACE=1) and stops itself at a chosen step
// (TANDOMO_STARTUP_STOP_AT); the signal goes while it stands there, and the
// trace tells whether the list had been read back before the end.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/playlist/m4u_format.h"
#include "core/playlist/playlist.h"
#include "support/cannot_run.h"
#include "support/m4u_records.h"
#include "support/player_process.h"
#include "support/private_display.h"
#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// True once the process stands stopped (state T in /proc/<pid>/stat).
bool Stopped(pid_t pid) {
  const std::string stat = test::ReadFileBytes("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T';
}

// The player started with its error output in a file.
test::PlayerProcess StartTraced(const std::string& program, const std::string& trace) {
  const int file = ::open(trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int saved = ::dup(2);
  ::dup2(file, 2);
  test::PlayerProcess player(program, {});
  ::dup2(saved, 2);
  ::close(saved);
  ::close(file);
  return player;
}

TEST(EarlySignalTest, ATermBeforeTheFirstPaintLeavesTheSavedListAsItWas) {
  test::PrivateDisplay x{{.Screen = "1280x1024x24"}};
  if (!x.ok()) TANDOMO_CANNOT_RUN("no X server of its own: " + x.why());
  test::EnsureQtApplication();
  test::ScopedXdgHome home;
  if (const std::string why = test::WhyPlayerTestsCannotRun(home.dir().path(), {"video.avi"});
      !why.empty())
    TANDOMO_CANNOT_RUN(why);
  ASSERT_TRUE(test::PresetThisVersion());
  const test::PlayerFolder folder(home.dir().path(), TANDOMO_PLAYER_PATH);
  std::vector<std::string> media;
  Playlist list;
  for (int i = 0; i < 3; ++i) {
    media.push_back(home.dir().File("clip" + std::to_string(i) + ".avi"));
    fs::copy_file(test::MediaPath("video.avi"), media.back());
    ASSERT_TRUE(list.AddFile(media.back()).ok());
  }
  ASSERT_TRUE(WriteM4uFile(folder.PlaylistPath(), list.Entries()));
  const std::string saved = test::ReadFileBytes(folder.PlaylistPath());
  ASSERT_EQ(test::M4uRecordPaths(saved), media);

  ::setenv("TANDOMO_STARTUP_TRACE", "1", 1);
  const std::string trace = home.dir().File("trace.txt");
  struct Case {
    const char* step;  // the start-up step at which the signal goes
  };
  for (const Case c : {Case{"main window"}, Case{"loop"}}) {
    SCOPED_TRACE(std::string("TERM at ") + c.step);
    ::setenv("TANDOMO_STARTUP_STOP_AT", c.step, 1);
    // Let go at "loop", the player has the signal and its first paint
    // before it at once; a run whose list was read back first is tried again.
    int beforePaint = 0;
    for (int attempt = 0; attempt < 8 && beforePaint == 0; ++attempt) {
      test::PlayerProcess player = StartTraced(folder.program(), trace);
      const bool reached =
          test::WaitFor([&] { return Stopped(player.pid()) || !player.Running(); }, 60000);
      ASSERT_TRUE(reached) << "the start did not reach " << c.step;
      ASSERT_TRUE(player.Running()) << test::ReadFileBytes(trace);
      ASSERT_NE(test::ReadFileBytes(trace).find(std::string(" ") + c.step + "\n"),
                std::string::npos)
          << "stopped elsewhere than at " << c.step;
      ::kill(player.pid(), SIGTERM);
      ::kill(player.pid(), SIGCONT);
      const std::optional<int> status = player.WaitForExit(milliseconds(30000));
      ASSERT_TRUE(status.has_value()) << "the player did not end the orderly way";
      EXPECT_EQ(*status, 0) << test::ReadFileBytes(trace);

      const std::string now = test::ReadFileBytes(folder.PlaylistPath());
      const bool restored =
          test::ReadFileBytes(trace).find(" playlist restored\n") != std::string::npos;
      EXPECT_EQ(test::M4uRecordPaths(now), media)
          << (restored ? "after" : "before") << " the first paint";
      if (!restored) {
        ++beforePaint;
        EXPECT_EQ(now, saved);
      }
    }
    EXPECT_GT(beforePaint, 0) << "no signal landed before the first paint";
  }
  ::unsetenv("TANDOMO_STARTUP_STOP_AT");
  ::unsetenv("TANDOMO_STARTUP_TRACE");
}

}  // namespace
}  // namespace tandomo
