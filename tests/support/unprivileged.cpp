/*
 * Runs a test body without root's rights, in a forked child when the process is root. Failures
 * recorded in the child do not reach the parent's gtest, so the outcome travels back as the exit
 * status.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace tandomo::test {

namespace {

// The exit statuses of the child.
constexpr int kPassed = 0;
constexpr int kFailed = 1;
constexpr int kStillRoot = 2;

bool GiveUpRoot() {
  const passwd* nobody = ::getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
  // Groups and gid go first, because changing them needs the root rights that setresuid gives
  // away. Setting the saved ids too closes the way back.
  if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
      ::setresuid(uid, uid, uid) != 0)
    return false;
  // The sanitizers read /proc/self, which a changed user leaves to root.
  ::prctl(PR_SET_DUMPABLE, 1);
  // Proves the loss by trying to become root again, which has to fail.
  return ::geteuid() != 0 && ::setresuid(0, 0, 0) != 0;
}

}  // namespace

void AsUnprivilegedUser(const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  // Text still buffered at the fork would be printed by both processes.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << "cannot fork";
  if (child == 0) {
    int status = kStillRoot;
    if (GiveUpRoot()) {
      body();
      status = ::testing::Test::HasFailure() ? kFailed : kPassed;
    }
    // _exit does not flush stdio, so the child's messages would be lost.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged case ended by a signal";
  ASSERT_NE(WEXITSTATUS(status), kStillRoot) << "the child could not give up root";
  EXPECT_EQ(WEXITSTATUS(status), kPassed) << "the case failed as the user nobody (see above)";
}

}  // namespace tandomo::test
