// The "Subtitle Options" page shows the encoding decided for the loaded
// subtitle file and lets the user force one for every file.

#include <QComboBox>
#include <QLabel>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/subtitles/subtitle_reader.h"
#include "platform/charset/uchardet_guesser.h"
#include "support/temp_dir.h"
#include "ui/options_page_subtitles.h"
#include "window_test_support.h"

namespace tandomo {
namespace {

// Drives the subtitle options page over a real SubtitleDisplay and compares the encoding label
// with what was loaded. The tests load a file into the display directly and then call
// RefreshShifts, so that the page shows the new state. The first test goes on to pick encodings in
// the combo box, which reach the display and the hooks through the page. The second writes the
// same two cues in several byte forms, built by Wide, and expects the form's name.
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
  // findText gives -1 for a missing entry, and index 0 is Auto, so a real encoding has to be above
  // 0.
  ASSERT_GT(cp866, 0);
  page.encodingChoice()->setCurrentIndex(cp866);
  // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the test sends
  // it itself.
  emit page.encodingChoice()->activated(cp866);
  EXPECT_EQ(display.Label.Encoding, TextEncoding::Cp866);
  EXPECT_EQ(page.encodingLabel()->text(), "CP866");

  page.encodingChoice()->setCurrentIndex(0);
  emit page.encodingChoice()->activated(0);
  EXPECT_EQ(display.Label.Encoding, TextEncoding::Koi8R);  // decided for the file again
  EXPECT_EQ(forcedSeen,
            (std::vector<std::optional<TextEncoding>>{TextEncoding::Cp866, std::nullopt}));
  // One for each choice made; loading the file and refreshing the page ask for none.
  EXPECT_EQ(repaints, 2);
}

// The bytes of an ASCII text in a wide form, with or without a mark.
std::string Wide(std::string_view text, int unitBytes, bool bigEndian, bool mark) {
  std::string out;
  auto put = [&](unsigned code) {
    for (int i = 0; i < unitBytes; ++i) {
      // Picks the byte of the code to write next. For 'H' (0x48) in two bytes, little-endian
      // shifts by 0 and 8 and gives 48 00; big-endian shifts by 8 and 0 and gives 00 48.
      const int shift = 8 * (bigEndian ? unitBytes - 1 - i : i);
      out.push_back(static_cast<char>((code >> shift) & 0xFF));
    }
  };
  // The mark goes through put as well, so it takes the byte order of the text: FF FE or FE FF in
  // two bytes.
  if (mark) put(0xFEFF);
  for (const char c : text) put(static_cast<unsigned char>(c));
  return out;
}

// A file saved as "Unicode" is named by the form it has, not by the UTF-8
// its cues are read as.
TEST(SubtitleEncodingPage, NamesTheWideFormOfTheFile) {
  test::WindowTestApp();
  const std::string srt =
      "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello there\r\n\r\n"
      "2\r\n00:00:03,000 --> 00:00:04,000\r\nAgain\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    const char* shown;
  };
  // The UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark FF FE, so that row fails if the
  // shorter mark is accepted first. Without a mark, only the zero bytes between the letters tell
  // the form.
  const Case cases[] = {
      {"UTF-16LE with a mark", Wide(srt, 2, false, true), "UTF-16LE"},
      {"UTF-16BE with a mark", Wide(srt, 2, true, true), "UTF-16BE"},
      {"UTF-16LE without a mark", Wide(srt, 2, false, false), "UTF-16LE"},
      {"UTF-32LE with a mark", Wide(srt, 4, false, true), "UTF-32LE"},
      {"plain ASCII", srt, "UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    const std::string path = dir.Write("film.srt", c.bytes);
    SubtitleTrack track;
    SubtitleDisplay display(track);
    display.Guesser = GuessCharset;
    OptionsSubtitlePage page(display);
    display.CurrentSubtitleFile = path;
    ASSERT_EQ(display.LoadSubtitleFile(path, ReaderForExtension(path)).kind,
              SubtitleLoadResult::Kind::Completed);
    // Both cues must come out, which shows that the text was decoded and not just labelled.
    ASSERT_EQ(track.Cues.size(), 2u);
    page.RefreshShifts();
    EXPECT_EQ(page.encodingLabel()->text().toStdString(), c.shown);
  }
}

}  // namespace
}  // namespace tandomo
