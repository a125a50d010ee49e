#include "core/lifecycle/startup_plan.h"

#include <gtest/gtest.h>

namespace tandomo {
namespace {

// The default version matches the running one, so a test that leaves it out does not set off the
// relaunch after an update. The probe knows a single existing file, /usr/bin/tandomo.
StartupInputs Inputs(std::vector<std::string> args, std::string version = "6.175") {
  StartupInputs in;
  in.Args = std::move(args);
  in.ExecutablePath = "/opt/my player/bin/tandomo";
  in.LastRunVersion = std::move(version);
  in.FileExists = [](const std::string& p) { return p == "/usr/bin/tandomo"; };
  return in;
}

TEST(StartupPlan, VersionsCompareAsPlainText) {
  EXPECT_TRUE(VersionIsLower("", "6.175"));
  EXPECT_TRUE(VersionIsLower("6.1", "6.175"));
  EXPECT_TRUE(VersionIsLower("6.17", "6.175"));
  EXPECT_FALSE(VersionIsLower("6.2", "6.175"));  // "6.2" is higher as text
  EXPECT_FALSE(VersionIsLower("6.175", "6.175"));
}

TEST(StartupPlan, PlainStartPlays) {
  const StartupPlan plan = PlanStartup(Inputs({"/v/a.avi"}));
  EXPECT_FALSE(plan.Launch.has_value());
  EXPECT_FALSE(plan.DeleteInstanceMarker);
  EXPECT_EQ(plan.StartDelayMs, 0);
}

TEST(StartupPlan, FirstStartAfterUpdateResetsTheSettingsAndStillPlaysItsFiles) {
  for (const char* stored : {"", "6.1", "6.17"}) {
    SCOPED_TRACE(stored);
    const StartupPlan plan = PlanStartup(Inputs({"/v/a.avi", "/v/b.avi"}, stored));
    // No relaunch: the files of this command line would be lost with it.
    EXPECT_FALSE(plan.Launch.has_value());
    EXPECT_FALSE(plan.ExitAfterLaunch);
    EXPECT_TRUE(plan.ResetSettings);
    EXPECT_FALSE(plan.ResetFromDamage);
    EXPECT_TRUE(plan.DeleteInstanceMarker);
  }
  // A version that reads as absent because its store is damaged.
  StartupInputs damaged = Inputs({}, "");
  damaged.StoreDamaged = true;
  EXPECT_TRUE(PlanStartup(damaged).ResetSettings);
  EXPECT_TRUE(PlanStartup(damaged).ResetFromDamage);
  // A damaged store whose version could be read is no reason to reset.
  damaged.LastRunVersion = "6.175";
  EXPECT_FALSE(PlanStartup(damaged).ResetSettings);
  EXPECT_FALSE(PlanStartup(damaged).ResetFromDamage);
  // The reboot run itself and a "-/free" run do not reset again.
  EXPECT_FALSE(PlanStartup(Inputs({"-reboot"}, "")).Launch.has_value());
  EXPECT_FALSE(PlanStartup(Inputs({"-reboot"}, "")).ResetSettings);
  EXPECT_TRUE(PlanStartup(Inputs({"-reboot"}, "")).DeleteInstanceMarker);
  EXPECT_FALSE(PlanStartup(Inputs({"/v/", "-/free"}, "")).Launch.has_value());
  EXPECT_FALSE(PlanStartup(Inputs({"/v/", "-/free"}, "")).ResetSettings);
  // "-new" still starts again (that start resets in its turn).
  const StartupPlan fresh = PlanStartup(Inputs({"-new"}, ""));
  ASSERT_TRUE(fresh.Launch.has_value());
  EXPECT_EQ(*fresh.Launch, (LaunchCommand{"/opt/my player/bin/tandomo", {}}));
}

TEST(StartupPlan, NewDeletesTheMarkerAndStartsAgainWithoutArguments) {
  const StartupPlan plan = PlanStartup(Inputs({"-new", "/v/a.avi"}));
  EXPECT_TRUE(plan.DeleteInstanceMarker);
  ASSERT_TRUE(plan.Launch.has_value());
  EXPECT_EQ(*plan.Launch, (LaunchCommand{"/opt/my player/bin/tandomo", {}}));
}

TEST(StartupPlan, LauncherStartsTheOwnFolderFreeAndPrefersANewerInstalledCopy) {
  // Own copy: the folder with a blank in it is one argument, never split.
  StartupPlan plan = PlanStartup(Inputs({"-cd"}, "6.175"));
  EXPECT_TRUE(plan.DeleteInstanceMarker);
  ASSERT_TRUE(plan.Launch.has_value());
  EXPECT_EQ(*plan.Launch,
            (LaunchCommand{"/opt/my player/bin/tandomo", {"/opt/my player/bin/", "-/free"}}));

  // As text "6.2" is higher than "6.175", so the registered copy counts as newer, and its path is
  // taken from the first pair of quotes.
  StartupInputs newer = Inputs({"-cd"}, "6.2");
  newer.RegisteredOpenCommand = "\"/usr/bin/tandomo\" \"%1\"";
  plan = PlanStartup(newer);
  EXPECT_EQ(plan.Launch->Program, "/usr/bin/tandomo");

  // The probe does not find this path, so the launch falls back to the own executable although the
  // stored version is still higher.
  newer.RegisteredOpenCommand = "\"/gone/tandomo\" \"%1\"";
  EXPECT_EQ(PlanStartup(newer).Launch->Program, "/opt/my player/bin/tandomo");
}

TEST(StartupPlan, SwitchesCountOnlyWholeAndInTheirPlace) {
  EXPECT_FALSE(PlanStartup(Inputs({"/v/a.avi", "-new"})).Launch.has_value());
  EXPECT_FALSE(PlanStartup(Inputs({"-NEW"})).Launch.has_value());
  EXPECT_EQ(PlanStartup(Inputs({"-bs "})).StartDelayMs, 0);
  EXPECT_EQ(PlanStartup(Inputs({"-bs"})).StartDelayMs, 5000);
}

TEST(StartupPlan, OpenCommandNamesTheQuotedExecutable) {
  EXPECT_EQ(ExecutableOfOpenCommand("\"/a b/tandomo\" \"%1\""), "/a b/tandomo");
  EXPECT_EQ(ExecutableOfOpenCommand(""), "");
  EXPECT_EQ(ExecutableFolder("/a/b/tandomo"), "/a/b/");
}

}  // namespace
}  // namespace tandomo
