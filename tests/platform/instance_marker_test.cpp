/*
 * Exercises a reference-counted marker table kept in a folder and the single-holder role claimed
 * on top of it. Add and Delete move a name's count up and down, Count and Exists read it, and
 * Claim takes a reference and also tells the caller whether it is the player, hands off or takes
 * over. Objects built without a path share the table under the fixture's temporary home, so one
 * object sees what another wrote. Objects given a folder work on a table the test wrote there
 * beforehand.
 */
#include "platform/instance_marker.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tandomo {
namespace {

class InstanceMarkerTest : public ::testing::Test {
 protected:
  // Declared before the marker so that it is constructed first and destroyed last: the marker's
  // default folder depends on this home.
  test::ScopedXdgHome home;
  InstanceMarker marker;  // in the runtime folder of the test's home
};

TEST_F(InstanceMarkerTest, CountsReferences) {
  EXPECT_FALSE(marker.Exists(kInstanceMarkerName));
  ASSERT_TRUE(marker.Add(kInstanceMarkerName));
  ASSERT_TRUE(marker.Add(kInstanceMarkerName));
  EXPECT_EQ(marker.Count(kInstanceMarkerName), 2);
  ASSERT_TRUE(marker.Delete(kInstanceMarkerName));
  EXPECT_TRUE(marker.Exists(kInstanceMarkerName));
  ASSERT_TRUE(marker.Delete(kInstanceMarkerName));
  EXPECT_FALSE(marker.Exists(kInstanceMarkerName));
  EXPECT_TRUE(marker.Delete(kInstanceMarkerName)) << "deleting an absent marker does nothing";
  EXPECT_EQ(marker.Count(kInstanceMarkerName), 0);
  // Had the extra Delete stored -1, this Add would bring the count to 0 instead of 1.
  ASSERT_TRUE(marker.Add(kInstanceMarkerName));
  EXPECT_EQ(marker.Count(kInstanceMarkerName), 1) << "an extra delete left no debt behind";
}

TEST_F(InstanceMarkerTest, NamesAreSeparateAndMatchWithoutCase) {
  ASSERT_TRUE(marker.Add("VideoM"));
  ASSERT_TRUE(marker.Add("videom"));
  ASSERT_TRUE(marker.Add("Other"));
  // This spelling was never added; a count of 2 shows that the two other spellings share one
  // entry.
  EXPECT_EQ(marker.Count("VIDEOM"), 2);
  EXPECT_EQ(marker.Count("Other"), 1);
  EXPECT_FALSE(marker.Exists("Video"));
  ASSERT_TRUE(marker.Delete("Other"));
  EXPECT_EQ(marker.Count("VideoM"), 2);
}

TEST_F(InstanceMarkerTest, OddNamesAreKeptApart) {
  // Each name could upset a line-based "count name" table: a space, a percent sign, a line break,
  // non-ASCII bytes, a lone UTF-8 lead byte, and a name that itself looks like an entry.
  const std::string names[] = {"two words",        "100% sure", "line\nbreak",
                               "\xD0\x92\xD1\x96", "\xC2",      "1 VideoM"};
  for (const std::string& name : names) ASSERT_TRUE(marker.Add(name)) << name;
  for (const std::string& name : names) EXPECT_EQ(marker.Count(name), 1) << name;
  EXPECT_FALSE(marker.Exists("VideoM"));
  EXPECT_FALSE(marker.Exists("line"));
}

TEST_F(InstanceMarkerTest, RejectsNamesThatCannotBeMarkers) {
  EXPECT_FALSE(marker.Add(""));
  // The longest name accepted is 255 bytes; one byte more is refused.
  EXPECT_FALSE(marker.Add(std::string(256, 'a')));
  EXPECT_TRUE(marker.Add(std::string(255, 'a')));
  EXPECT_FALSE(marker.Exists(std::string(256, 'a')));
}

TEST_F(InstanceMarkerTest, DamagedTableIsReadAsFarAsItMakesSense) {
  test::TempDir dir;
  // Only the first line is a usable entry. The others have no count, a negative one, zero, one
  // beyond a 32-bit int, or a percent sign without hex digits after it.
  dir.Write("markers", "2 VideoM\ngarbage\n-1 Neg\n0 Zero\n99999999999 Big\n1 %ZZ\n");
  InstanceMarker local(dir.path());
  EXPECT_EQ(local.Count("VideoM"), 2);
  EXPECT_FALSE(local.Exists("Neg"));
  EXPECT_FALSE(local.Exists("Big"));
  ASSERT_TRUE(local.Add("VideoM"));
  EXPECT_EQ(local.Count("VideoM"), 3);
}

// Each InstanceMarker stands for a process: the role is a lock of its own.
TEST_F(InstanceMarkerTest, AClaimMakesOnePlayerAndHandsTheOthersOver) {
  InstanceMarker first, second, third;
  ASSERT_TRUE(first.Claim(kInstanceMarkerName).ok());
  EXPECT_TRUE(first.HoldsRole());
  EXPECT_EQ(marker.Count(kInstanceMarkerName), 1);
  // The first claim raises the count from 1 to 2; the two repeats must leave it there.
  for (int i = 0; i < 3; ++i) {
    Result<InstanceClaim> claim = second.Claim(kInstanceMarkerName);
    ASSERT_TRUE(claim.ok());
    EXPECT_EQ(*claim, InstanceClaim::HandOff);
    EXPECT_FALSE(second.HoldsRole());
    EXPECT_EQ(marker.Count(kInstanceMarkerName), 2) << "claiming again took a second reference";
  }
  ASSERT_TRUE(second.Delete(kInstanceMarkerName));
  EXPECT_EQ(marker.Count(kInstanceMarkerName), 1);
  // The player's Delete gives the role up with its reference: the next
  // start is a player of its own, not a take-over.
  ASSERT_TRUE(first.Delete(kInstanceMarkerName));
  EXPECT_FALSE(first.HoldsRole());
  Result<InstanceClaim> next = third.Claim(kInstanceMarkerName);
  ASSERT_TRUE(next.ok());
  EXPECT_EQ(*next, InstanceClaim::Player);
  EXPECT_TRUE(third.HoldsRole());
}

TEST_F(InstanceMarkerTest, AMarkerNobodyHoldsIsTakenOverInOneStep) {
  const struct {
    const char* name;
    int count;
  } cases[] = {{"left by one killed player", 1}, {"driven up to 100,000", 100000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    dir.Write("markers", std::to_string(c.count) + " VideoM\n");
    InstanceMarker start(dir.path());
    Result<InstanceClaim> claim = start.Claim(kInstanceMarkerName);
    ASSERT_TRUE(claim.ok());
    EXPECT_EQ(*claim, InstanceClaim::TakenOver);
    EXPECT_TRUE(start.HoldsRole());
    // The old count is replaced, not added to: 100000 becomes 1, so the single Delete below
    // removes the marker.
    EXPECT_EQ(start.Count(kInstanceMarkerName), 1);
    ASSERT_TRUE(start.Delete(kInstanceMarkerName));
    EXPECT_FALSE(start.Exists(kInstanceMarkerName));
  }
}

TEST_F(InstanceMarkerTest, ProcessesShareTheCounts) {
  constexpr int kProcesses = 4;
  constexpr int kAdds = 20;
  const auto runChildren = [](bool add) {
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        // Built after the fork, so each child opens the table for itself instead of inheriting an
        // object from the parent.
        InstanceMarker mine;
        for (int i = 0; i < kAdds; ++i) {
          const Status st = add ? mine.Add(kInstanceMarkerName) : mine.Delete(kInstanceMarkerName);
          // _exit skips the destructors and exit handlers inherited from the parent, so a child
          // can't tear down the fixture's home while others use it.
          if (!st) ::_exit(1);
        }
        ::_exit(0);
      }
      children.push_back(pid);
    }
    bool allOk = true;
    for (const pid_t pid : children) {
      int status = 0;
      // A failed fork left -1 in the list and fails here, as does a child that was killed or left
      // with 1.
      allOk = allOk && pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
              WEXITSTATUS(status) == 0;
    }
    return allOk;
  };
  ASSERT_TRUE(runChildren(true));
  // Checked before the deletes, 4 * 20 = 80: a Delete on an absent marker succeeds, so a lost Add
  // would not show afterwards.
  EXPECT_EQ(marker.Count(kInstanceMarkerName), kProcesses * kAdds);
  ASSERT_TRUE(runChildren(false));
  EXPECT_FALSE(marker.Exists(kInstanceMarkerName));
}

}  // namespace
}  // namespace tandomo
