// The "Subtitle Options" page shows the encoding decided for the loaded
// subtitle file and lets the user force one for every file.

#include <QComboBox>
#include <QLabel>

#include <optional>
#include <string>
#include <vector>

#include "core/subtitles/subtitle_reader.h"
#include "platform/charset/uchardet_guesser.h"
#include "support/temp_dir.h"
#include "ui/options_page_subtitles.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

// Drives the page and a real SubtitleDisplay together. RefreshShifts pulls the display's decision
// into the label; picking an entry in the box goes the other way, into the display and both hooks.
// The steps build on each other: refresh with nothing loaded, load and refresh, force CP866, then
// return to Auto.
TEST(SubtitleEncodingPage, ShowsTheDecisionAndForcesAnotherEncoding) {
  test::WindowTestApp();
  SubtitleTrack track;
  SubtitleDisplay display(track);
  display.Guesser = GuessCharset;
  std::vector<std::optional<TextEncoding>> forcedSeen;
  int repaints = 0;
  OptionsSubtitlePage page(display);
  SubtitlePageHooks hooks;
  hooks.ForceEncoding = [&](std::optional<TextEncoding> forced) { forcedSeen.push_back(forced); };
  hooks.LabelChanged = [&] { ++repaints; };
  page.SetHooks(std::move(hooks));

  page.RefreshShifts();
  EXPECT_EQ(page.encodingLabel()->text(), "");  // no subtitle file
  EXPECT_EQ(page.encodingChoice()->currentText(), "Auto");

  const std::string path = test::DataPath("subtitles/encodings/ru-koi8r.srt");
  display.CurrentSubtitleFile = path;
  ASSERT_EQ(display.LoadSubtitleFile(path, ReaderForExtension(path)).kind,
            SubtitleLoadResult::Kind::Completed);
  page.RefreshShifts();
  EXPECT_EQ(page.encodingLabel()->text(), "KOI8-R");

  const int cp866 = page.encodingChoice()->findText("CP866");
  // findText gives -1 for a missing entry and 0 is Auto, so only a positive index is a real
  // encoding.
  ASSERT_GT(cp866, 0);
  page.encodingChoice()->setCurrentIndex(cp866);
  // setCurrentIndex from code does not send activated, which Qt keeps for a choice made by the
  // user, so the test sends it itself.
  emit page.encodingChoice()->activated(cp866);
  EXPECT_EQ(display.Label.Encoding, TextEncoding::Cp866);
  EXPECT_EQ(page.encodingLabel()->text(), "CP866");

  page.encodingChoice()->setCurrentIndex(0);
  emit page.encodingChoice()->activated(0);
  EXPECT_EQ(display.Label.Encoding, TextEncoding::Koi8R);  // decided for the file again
  EXPECT_EQ(forcedSeen,
            (std::vector<std::optional<TextEncoding>>{TextEncoding::Cp866, std::nullopt}));
  // One repaint for each choice; loading and refreshing ask for none.
  EXPECT_EQ(repaints, 2);
}

}  // namespace
}  // namespace tandomo
