#include "core/lifecycle/hand_off_attempts.h"

#include <gtest/gtest.h>

#include <vector>

namespace tandomo {
namespace {

// A running player that starts listening after some tries, and may end.
struct FakePlayer {
  int listensFromTry = 1000;  // 1-based; beyond the tries: never listens
  int endsAfterClaims = 1000;
  int sends = 0;
  int claims = 0;
  std::vector<int> waits;

  HandOffAttemptSteps Steps() {
    HandOffAttemptSteps steps;
    steps.Send = [this] { return ++sends >= listensFromTry; };
    steps.PlayerStillRuns = [this] { return ++claims < endsAfterClaims; };
    steps.Wait = [this](int ms) { waits.push_back(ms); };
    return steps;
  }
};

TEST(HandOffAttemptsTest, AListeningPlayerGetsTheTextAtOnce) {
  FakePlayer player;
  player.listensFromTry = 1;
  EXPECT_TRUE(HandOverToRunningPlayer(player.Steps()));
  EXPECT_EQ(player.sends, 1);
  EXPECT_TRUE(player.waits.empty());
}

TEST(HandOffAttemptsTest, APlayerThatListensLateIsTriedAgainHalfASecondApart) {
  FakePlayer player;
  player.listensFromTry = 4;
  EXPECT_TRUE(HandOverToRunningPlayer(player.Steps()));
  EXPECT_EQ(player.sends, 4);
  EXPECT_EQ(player.waits, (std::vector<int>{500, 500, 500}));
}

TEST(HandOffAttemptsTest, APlayerThatNeverListensIsTriedTenTimes) {
  FakePlayer player;
  EXPECT_FALSE(HandOverToRunningPlayer(player.Steps()));
  EXPECT_EQ(player.sends, 10);
  EXPECT_EQ(player.waits.size(), 10u);
}

TEST(HandOffAttemptsTest, APlayerThatEndsLeavesThePlayToThisStart) {
  FakePlayer player;
  player.endsAfterClaims = 2;
  EXPECT_FALSE(HandOverToRunningPlayer(player.Steps()));
  // No text is sent once the role is this start's.
  EXPECT_EQ(player.sends, 2);
  EXPECT_EQ(player.claims, 2);
}

}  // namespace
}  // namespace tandomo
