// The playback settings of the stage pages in the user's store: kept as the
// user chose them, given back to a new engine, nothing else read.

#include "core/playback/playback_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/simulated_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

// Records the settings it is given; refuses "bad".
class SettingsEngine : public SimulatedEngine {
 public:
  Status SetPlaybackSetting(const std::string& name, const std::string& value) override {
    given.push_back(name + "=" + value);
    if (value == "bad") return Error{ErrorCode::InvalidValue, "no"};
    return Status::Ok();
  }
  std::vector<std::string> given;
};

TEST(PlaybackSettingsTest, KeptSettingsReachTheNextEngineAndNothingElseIs) {
  test::TempDir dir;
  KeyValueStore store(dir.path());
  SettingsEngine empty;
  ApplyStoredPlaybackSettings(store, empty);
  EXPECT_TRUE(empty.given.empty());

  ASSERT_TRUE(KeepPlaybackSetting(store, "audio-device", "pulse/front").ok());
  ASSERT_TRUE(KeepPlaybackSetting(store, "hwdec", "vaapi").ok());
  ASSERT_TRUE(KeepPlaybackSetting(store, "hwdec", "auto-copy").ok());  // the last choice stays
  // Written into the file by hand: other names under the key are never read.
  ASSERT_TRUE(store
                  .WriteString(RegistryRoot::CurrentUser, kPlaybackSettingsKey, "vf",
                               "lavfi=[movie=/etc/passwd]")
                  .ok());
  EXPECT_EQ(store.ReadString(RegistryRoot::CurrentUser, "\\software\\tandomo\\playback", "hwdec"),
            "auto-copy");

  SettingsEngine engine;
  ApplyStoredPlaybackSettings(KeyValueStore(dir.path()), engine);
  EXPECT_EQ(engine.given,
            (std::vector<std::string>{"hwdec=auto-copy", "audio-device=pulse/front"}));

  // A refused value stops nothing after it.
  ASSERT_TRUE(KeepPlaybackSetting(store, "hwdec", "bad").ok());
  ASSERT_TRUE(KeepPlaybackSetting(store, "deinterlace", "yes").ok());
  SettingsEngine again;
  ApplyStoredPlaybackSettings(store, again);
  EXPECT_EQ(again.given,
            (std::vector<std::string>{"hwdec=bad", "deinterlace=yes", "audio-device=pulse/front"}));
}

}  // namespace
}  // namespace tandomo
