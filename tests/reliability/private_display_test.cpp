// The tests' own X server comes up even when a start fails, as it does when
// another server takes the same free display number at the same moment.

#include "support/private_display.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/cannot_run.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

namespace fs = std::filesystem;

// Puts a program named Xvfb first on PATH while it lives: its first two
// starts fail the way a lost race does, the later ones run the real server
// through a shell's exec (the display number's descriptor must pass both).
class FlakyXvfb {
 public:
  FlakyXvfb() {
    const std::string real = test::ShellOutput("command -v Xvfb");
    real_ = real.substr(0, real.find('\n'));
    fs::create_directories(dir_.File("bin"));
    const std::string script =
        dir_.Write("bin/Xvfb",
                   "#!/bin/sh\n"
                   "starts=$(cat '" +
                       Counter() +
                       "' 2>/dev/null || echo 0)\n"
                       "echo $((starts + 1)) > '" +
                       Counter() +
                       "'\n"
                       "if [ \"$starts\" -lt 2 ]; then\n"
                       "  echo '(EE) Server is already active for display 0' >&2\n"
                       "  exit 1\n"
                       "fi\n"
                       "exec '" +
                       real_ + "' \"$@\"\n");
    fs::permissions(script, fs::perms::owner_all);
    oldPath_ = std::getenv("PATH");
    ::setenv("PATH", (dir_.File("bin") + ":" + oldPath_).c_str(), 1);
  }
  ~FlakyXvfb() { ::setenv("PATH", oldPath_.c_str(), 1); }
  bool real() const { return !real_.empty(); }
  int Starts() const { return std::atoi(test::ReadFileBytes(Counter()).c_str()); }

 private:
  std::string Counter() const { return dir_.File("starts"); }

  test::TempDir dir_;
  std::string real_;
  std::string oldPath_;
};

TEST(PrivateDisplayTest, AFailedStartIsTriedAgain) {
  FlakyXvfb xvfb;
  if (!xvfb.real()) TANDOMO_CANNOT_RUN("Xvfb is not installed");
  {
    test::PrivateDisplay display({});
    ASSERT_TRUE(display.ok()) << display.why();
    EXPECT_EQ(xvfb.Starts(), 3);
    EXPECT_EQ(std::getenv("DISPLAY"), display.name());
    // The server answers on the display it named.
    EXPECT_EQ(std::system(("xdpyinfo -display " + display.name() + " >/dev/null 2>&1").c_str()), 0);
  }
}

}  // namespace
}  // namespace tandomo
