// Subtitle files of Russian and Ukrainian films in every encoding such files
// come in: each shows the same cues with the same text as its UTF-8 source,
// and the readers' timing is the same for all of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/text_encoding.h"
#include "core/subtitles/subtitle_display.h"
#include "core/subtitles/subtitle_reader.h"
#include "platform/charset/uchardet_guesser.h"
#include "support/subtitle_cues.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::Cue;

// Loads fixture files through the subtitle display and compares the decoded cues with text held
// here in UTF-8. One test crosses three formats with a table of languages and encodings, builds a
// name such as ru-cp1251.srt from them, and picks the reader by its extension. The expected cues
// depend on format and language alone, so a wrongly decided encoding shows both in the label and
// in the text.
struct Texts {
  const char* first;
  const char* secondA;
  const char* secondB;
  const char* last;
  const char* word;  // the last SAMI cue, in quotes
};

const Texts kRussian = {"Привет! Как дела?", "Первая строка текста", "Вторая строка, всё хорошо",
                        "- Да, конечно.", "Да"};
// The letters ґ, ї and є exist in KOI8-U but not in KOI8-R, so this text can tell the two apart.
const Texts kUkrainian = {"Привіт! Як справи?", "Перший рядок тексту",
                          "Другий рядок: ґанок, їжак, євро", "- Так, звісно.", "Так"};

std::vector<Cue> Expected(const std::string& format, const Texts& t) {
  // Both lines form one cue, joined by CR LF whatever the format.
  const std::string second = std::string(t.secondA) + "\r\n" + t.secondB;
  if (format == "srt") {
    return {{1'500, 3'250, t.first}, {4'000, 6'000, second}, {3'723'004, 3'725'000, t.last}};
  }
  if (format == "smi") {
    // SAMI gives only start times, so a cue ends where the next begins: the empty cue at 3250
    // closes the first one. Nothing follows the last cue, so its end stays 0.
    return {{1'500, 3'250, t.first},
            {3'250, 4'000, ""},
            {4'000, 6'000, second},
            {6'000, 0, std::string("\"") + t.word + "\""}};
  }
  // SSA times have hundredths of a second, so the last cue starts at 3'723'000 and not at the
  // 3'723'004 that SRT can express.
  return {{1'500, 3'250, t.first}, {4'000, 6'000, second}, {3'723'000, 3'725'500, t.last}};
}

struct File {
  const char* language;
  const char* encoding;  // as the fixture's name has it
  TextEncoding shownAs;  // what the player decides for the cue bytes
};

// UTF-16 and UTF-32 rows expect Utf8 because their cue text is already converted when the encoding
// is decided; the single-byte files keep their own bytes and label.
const File kFiles[] = {
    {"ru", "utf8", TextEncoding::Utf8},          {"ru", "utf8bom", TextEncoding::Utf8},
    {"ru", "utf16le", TextEncoding::Utf8},       {"ru", "utf16be", TextEncoding::Utf8},
    {"ru", "utf16le-nobom", TextEncoding::Utf8}, {"ru", "utf32le", TextEncoding::Utf8},
    {"ru", "cp1251", TextEncoding::Cp1251},      {"ru", "koi8r", TextEncoding::Koi8R},
    {"ru", "cp866", TextEncoding::Cp866},        {"ru", "iso88595", TextEncoding::Iso8859_5},
    {"uk", "utf8", TextEncoding::Utf8},          {"uk", "utf8bom", TextEncoding::Utf8},
    {"uk", "utf16le", TextEncoding::Utf8},       {"uk", "utf16be", TextEncoding::Utf8},
    {"uk", "utf16le-nobom", TextEncoding::Utf8}, {"uk", "utf32le", TextEncoding::Utf8},
    {"uk", "cp1251", TextEncoding::Cp1251},      {"uk", "koi8u", TextEncoding::Koi8U},
};

TEST(SubtitleEncodings, EveryFileShowsTheTextOfItsSource) {
  for (const char* format : {"srt", "smi", "ssa"}) {
    for (const File& file : kFiles) {
      const std::string name = std::string(file.language) + "-" + file.encoding + "." + format;
      SCOPED_TRACE(name);
      SubtitleTrack track;
      SubtitleDisplay display(track);
      // Set before the load, so that it is in place when the encoding is decided.
      display.Guesser = GuessCharset;
      const std::string path = test::DataPath("subtitles/encodings/" + name);
      const SubtitleLoadResult result = display.LoadSubtitleFile(path, ReaderForExtension(path));
      EXPECT_EQ(result.kind, SubtitleLoadResult::Kind::Completed) << result.message;
      EXPECT_EQ(display.Label.Encoding, file.shownAs)
          << "decided " << EncodingName(display.Label.Encoding);

      std::vector<Cue> shown;
      for (const SubtitleCue& cue : track.Cues) {
        // Decoded with the encoding the display decided, not the one the table expects, so the
        // comparison covers what a viewer would see.
        shown.push_back({cue.StartTime, cue.EndTime, DecodeText(cue.Text, display.Label.Encoding)});
      }
      const Texts& texts = std::string(file.language) == "ru" ? kRussian : kUkrainian;
      EXPECT_EQ(shown, Expected(format, texts));
    }
  }
}

}  // namespace
}  // namespace tandomo
