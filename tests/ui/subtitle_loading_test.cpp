// The player's subtitle display decides the encoding of a file loaded from
// the menu as it does for one found beside a video, and takes a forced
// encoding from the store.

#include <gtest/gtest.h>

#include <string>

#include "app/subtitle_loading.h"
#include "core/settings/registry_settings.h"
#include "core/store/key_value_store.h"
#include "core/subtitles/subtitle_commands.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

TEST(PreparedSubtitleDisplay, DecidesTheEncodingOfAFileLoadedFromTheMenu) {
  test::ScopedXdgHome home;
  KeyValueStore store(home.dir().File("config"));
  const std::string path = test::DataPath("subtitles/encodings/ru-koi8r.srt");
  {
    SubtitleTrack track;
    SubtitleDisplay display(track);
    PrepareSubtitleDisplay(display, store);
    ASSERT_EQ(LoadChosenSubtitle(display, path, 0).kind, SubtitleLoadResult::Kind::Completed);
    EXPECT_EQ(display.Label.Encoding, TextEncoding::Koi8R);
  }
  ASSERT_TRUE(
      store.WriteString(RegistryRoot::ClassesRoot, kProgramKey, kSubtitleEncodingValue, "CP866")
          .ok());
  SubtitleTrack track;
  SubtitleDisplay display(track);
  PrepareSubtitleDisplay(display, store);
  EXPECT_EQ(display.ForcedEncoding, TextEncoding::Cp866);
  ASSERT_EQ(LoadChosenSubtitle(display, path, 0).kind, SubtitleLoadResult::Kind::Completed);
  EXPECT_EQ(display.Label.Encoding, TextEncoding::Cp866);
}

}  // namespace
}  // namespace tandomo
