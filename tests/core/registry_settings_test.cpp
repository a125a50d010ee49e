/*
 * Loads program settings from string values in a key-value store and saves them back, under one
 * program key. LoadRegistrySettings turns each text into a switch or a period by its own rule, and
 * SaveRegistrySettings writes texts that load again as the same settings. Most tests plant a text
 * with Set, run a load or save, and then look at the Settings object or the stored text. Version
 * comparison and the separate Update switch are checked as well.
 */
#include "core/settings/registry_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace tandomo {
namespace {

constexpr RegistryRoot kCr = RegistryRoot::ClassesRoot;

class RegistrySettingsTest : public ::testing::Test {
 protected:
  std::string Value(const char* name) const { return store.ReadString(kCr, kProgramKey, name); }
  // A failed ASSERT in this helper leaves only the helper; the calling test goes on.
  void Set(const char* name, const std::string& value) {
    ASSERT_TRUE(store.WriteString(kCr, kProgramKey, name, value));
  }
  test::ScopedXdgHome home;
  // Members are built in order of declaration, so home must come first: the store's path is taken
  // from it.
  KeyValueStore store{home.dir().File("store")};
};

TEST_F(RegistrySettingsTest, NoValuesGiveTheDefaults) {
  Settings s;
  // The fields start as the opposite of their defaults, so the load has to assign them for the
  // checks to pass.
  s.ContinueOnStart = false;
  s.TaskbarScroll = false;
  s.ExtendedDesktopMode = true;
  s.AutoSaveEnabled = false;
  ASSERT_TRUE(LoadRegistrySettings(store, s));
  EXPECT_TRUE(s.ContinueOnStart);
  EXPECT_TRUE(s.TaskbarScroll);
  EXPECT_FALSE(s.ExtendedDesktopMode);
  EXPECT_EQ(s.AutoSavePeriodMs, 3000);
  EXPECT_TRUE(s.AutoSaveEnabled);
  EXPECT_FALSE(store.KeyExists(kCr, kProgramKey)) << "loading writes nothing";
}

TEST_F(RegistrySettingsTest, SwitchesReadAsTheirRulesSay) {
  struct Case {
    const char* text;
    bool continueOn;  // Continue and TaskbarScroll: on unless "0"
    bool extended;    // ExtendedBS: on only if "1"
  };
  // The match is on the exact text: "00" is not "0", so Continue stays on, and "yes" is not "1",
  // so ExtendedBS stays off. An empty text gives each switch its default.
  for (const Case c : {Case{"1", true, true}, Case{"0", false, false}, Case{"", true, false},
                       Case{"yes", true, false}, Case{"00", true, false}}) {
    SCOPED_TRACE(c.text);
    Set("Continue", c.text);
    Set("TaskbarScroll", c.text);
    Set("ExtendedBS", c.text);
    Settings s;
    ASSERT_TRUE(LoadRegistrySettings(store, s));
    EXPECT_EQ(s.ContinueOnStart, c.continueOn);
    EXPECT_EQ(s.TaskbarScroll, c.continueOn);
    EXPECT_EQ(s.ExtendedDesktopMode, c.extended);
  }
}

TEST_F(RegistrySettingsTest, TimerGivesThePeriodAndSwitchesAutoSave) {
  struct Case {
    const char* text;
    int32_t period;
    bool on;
  };
  // "1" and an empty text both mean the default of 3000 ms, with auto-save on. "0" turns it off
  // and leaves a period of 1. Other numbers are taken as they are, with auto-save on only for
  // positive ones, and "$10" is read as hexadecimal, 16.
  for (const Case c :
       {Case{"1", 3000, true}, Case{"", 3000, true}, Case{"0", 1, false}, Case{"2", 2, true},
        Case{"60000", 60000, true}, Case{"-5", -5, false}, Case{"$10", 16, true}}) {
    SCOPED_TRACE(c.text);
    Set("Timer", c.text);
    Settings s;
    ASSERT_TRUE(LoadRegistrySettings(store, s));
    EXPECT_EQ(s.AutoSavePeriodMs, c.period);
    EXPECT_EQ(s.AutoSaveEnabled, c.on);
  }
}

TEST_F(RegistrySettingsTest, TimerThatIsNotANumberIsAnError) {
  // Continue and TaskbarScroll are read before Timer, so their values are already in the settings
  // when the load fails. Auto-save ends up off, so a caller that goes on after the error does not
  // save by timer.
  Set("Continue", "0");
  Set("TaskbarScroll", "0");
  Set("Timer", "abc");
  Settings s;
  const Status status = LoadRegistrySettings(store, s);
  ASSERT_FALSE(status);
  EXPECT_EQ(status.code(), ErrorCode::InvalidValue);
  EXPECT_EQ(status.message(), "'abc' is not a valid integer value");
  EXPECT_FALSE(s.ContinueOnStart) << "read before the error";
  EXPECT_FALSE(s.TaskbarScroll);
  EXPECT_FALSE(s.AutoSaveEnabled);
}

TEST(VersionTest, ComparesAsPlainStrings) {
  EXPECT_TRUE(VersionIsLower("", "6.175"));
  EXPECT_TRUE(VersionIsLower("6.1", "6.175"));
  EXPECT_TRUE(VersionIsLower("6.17", "6.175"));
  // '1' sorts before '6', so "10.0" counts as lower than "6.175".
  EXPECT_TRUE(VersionIsLower("10.0", "6.175")) << "not parsed as a number";
  EXPECT_FALSE(VersionIsLower("6.175", "6.175"));
  EXPECT_FALSE(VersionIsLower("6.2", "6.175"));
  EXPECT_FALSE(VersionIsLower("6.1750", "6.175"));
  // With signed characters 0xC0 would be negative and sort before '6'.
  EXPECT_FALSE(VersionIsLower("\xC0", "6.175")) << "bytes compare unsigned";
}

TEST_F(RegistrySettingsTest, SaveReplacesOnlyALowerVersion) {
  struct Case {
    const char* stored;
    const char* after;
  };
  // "6.2" is kept because '2' is greater than the '1' of "6.175". LastRunVersion takes the text
  // that ends up in the store, which may be the higher one already there.
  for (const Case c : {Case{"6.2", "6.2"}, Case{"6.1", "6.175"}, Case{"6.17", "6.175"},
                       Case{"", "6.175"}, Case{"6.175", "6.175"}, Case{"7", "7"}}) {
    SCOPED_TRACE(c.stored);
    Set("TDVersion", c.stored);
    Settings s;
    ASSERT_TRUE(SaveRegistrySettings(store, s, false));
    EXPECT_EQ(Value("TDVersion"), c.after);
    EXPECT_EQ(s.LastRunVersion, c.after);
  }
}

TEST_F(RegistrySettingsTest, SaveWritesTheSwitchesAndLoadReadsThemBack) {
  Settings saved;
  saved.ContinueOnStart = false;
  saved.ExtendedDesktopMode = true;
  saved.TaskbarScroll = false;
  // 2 is the smallest period that survives the round trip: "0" reads as off and "1" as 3000.
  saved.AutoSavePeriodMs = 2;
  ASSERT_TRUE(SaveRegistrySettings(store, saved, false));
  EXPECT_EQ(Value("Continue"), "0");
  EXPECT_EQ(Value("ExtendedBS"), "1");
  EXPECT_EQ(Value("TaskbarScroll"), "0");
  EXPECT_EQ(Value("Timer"), "2");

  Settings loaded;
  ASSERT_TRUE(LoadRegistrySettings(store, loaded));
  EXPECT_EQ(loaded.ContinueOnStart, saved.ContinueOnStart);
  EXPECT_EQ(loaded.ExtendedDesktopMode, saved.ExtendedDesktopMode);
  EXPECT_EQ(loaded.TaskbarScroll, saved.TaskbarScroll);
  EXPECT_EQ(loaded.AutoSavePeriodMs, 2);
  EXPECT_TRUE(loaded.AutoSaveEnabled);

  // Turning auto-save off writes "0" in place of the period, so the saved period of 2 is not kept
  // in the store.
  saved.AutoSaveEnabled = false;
  ASSERT_TRUE(SaveRegistrySettings(store, saved, false));
  EXPECT_EQ(Value("Timer"), "0");
  ASSERT_TRUE(LoadRegistrySettings(store, loaded));
  EXPECT_FALSE(loaded.AutoSaveEnabled);
}

// With true as last argument ExtendedBS is neither created nor overwritten, even though the
// setting is on; the other switches and the timer are still written.
TEST_F(RegistrySettingsTest, DesktopRunLeavesExtendedBsAlone) {
  Settings s;
  s.ExtendedDesktopMode = true;
  ASSERT_TRUE(SaveRegistrySettings(store, s, true));
  EXPECT_EQ(Value("ExtendedBS"), "");
  EXPECT_EQ(Value("Continue"), "1");
  EXPECT_EQ(Value("Timer"), "3000");
  Set("ExtendedBS", "0");
  ASSERT_TRUE(SaveRegistrySettings(store, s, true));
  EXPECT_EQ(Value("ExtendedBS"), "0");
}

TEST_F(RegistrySettingsTest, FailedWriteStopsTheSave) {
  test::TempDir dir;
  KeyValueStore broken(dir.Write("not-a-folder", "x"));  // its folder is a file
  Settings s;
  EXPECT_FALSE(SaveRegistrySettings(broken, s, false));
}

// A missing value reads as off, and so does "yes": Update follows the strict rule of ExtendedBS,
// not that of Continue.
TEST_F(RegistrySettingsTest, PathUpdateIsOnOnlyForOne) {
  EXPECT_FALSE(ReadPathUpdate(store));
  ASSERT_TRUE(WritePathUpdate(store, true));
  EXPECT_EQ(Value("Update"), "1");
  EXPECT_TRUE(ReadPathUpdate(store));
  Set("Update", "yes");
  EXPECT_FALSE(ReadPathUpdate(store));
}

}  // namespace
}  // namespace tandomo
