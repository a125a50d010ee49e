/*
 * Checks how subtitle bytes become readable text: DecodeText turns bytes of a given encoding into
 * UTF-8, EncodingFromName maps stored and detected names to encodings, and DecideSubtitleEncoding
 * picks one encoding for a whole track. The decision tests pass a lambda in place of the charset
 * detector, so they can fix its answer and record what text it was given. Together they pin an
 * order: a forced encoding wins, then valid UTF-8, then the detector's answer, and CP1251 is the
 * fallback.
 */
#include "core/subtitles/subtitle_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "core/common/text_encoding.h"

namespace tandomo {
namespace {

// Builds a track with one cue per text. The times stay zero because the tests that use it look
// only at the text.
SubtitleTrack TrackOf(std::initializer_list<const char*> texts) {
  SubtitleTrack track;
  for (const char* text : texts) track.Cues.push_back({0, 0, text});
  return track;
}

// The same byte means different letters in different code pages: 0xB3 is і in CP1251 but Ё in
// KOI8-R, so a mixed-up table fails here.
TEST(TextEncoding, DecodesEachCyrillicCodePage) {
  const struct {
    TextEncoding encoding;
    // A hex escape takes in every hex digit that follows it, so literals are split where the next
    // character is a digit or a letter from a to f, as in "a\xcf" "b".
    std::string bytes;
    const char* shown;
  } cases[] = {
      {TextEncoding::Cp1251, "\xcf\xf0\xe8\xe2\xb3\xf2 \xbf\xe6\xe0\xea, \xa8\xb8 \xb9 1",
       "Привіт їжак, Ёё № 1"},
      {TextEncoding::Koi8R, "\xf0\xd2\xc9\xd7\xc5\xd4 \xb3\xa3", "Привет Ёё"},
      {TextEncoding::Koi8U, "\xf0\xd2\xc9\xd7\xa6\xd4 \xa7\xd6\xc1\xcb \xa4\xad\xbd",
       "Привіт їжак єґҐ"},
      {TextEncoding::Cp866, "\x8f\xe0\xa8\xa2\xa5\xe2 \xf0\xf1", "Привет Ёё"},
      {TextEncoding::Iso8859_5, "\xbf\xe0\xd8\xd2\xd5\xe2 \xa1\xf1", "Привет Ёё"},
      {TextEncoding::Utf8, "Привіт", "Привіт"},
      // Bytes that are not text of the encoding are shown as U+FFFD.
      {TextEncoding::Utf8,
       "a\xcf"
       "b",
       "a\xef\xbf\xbd"
       "b"},
      {TextEncoding::Cp1251, "\x98", "\xef\xbf\xbd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EncodingName(c.encoding));
    EXPECT_EQ(DecodeText(c.bytes, c.encoding), c.shown);
  }
}

// Names match whatever their case, and both windows-1251 and CP1251 give the same encoding. An
// empty or unsupported name gives nullopt, not a default, so the caller chooses the fallback.
TEST(TextEncoding, NamesOfTheStoreAndOfDetectors) {
  const struct {
    const char* name;
    std::optional<TextEncoding> encoding;
  } cases[] = {
      {"UTF-8", TextEncoding::Utf8},
      {"windows-1251", TextEncoding::Cp1251},
      {"CP1251", TextEncoding::Cp1251},
      {"KOI8-R", TextEncoding::Koi8R},
      {"koi8-u", TextEncoding::Koi8U},
      {"IBM866", TextEncoding::Cp866},
      {"ISO-8859-5", TextEncoding::Iso8859_5},
      {"", std::nullopt},
      {"ASCII", std::nullopt},
      {"MAC-CYRILLIC", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodingFromName(c.name), c.encoding);
  }
}

TEST(SubtitleEncoding, DecidedOncePerFile) {
  std::string shown;
  const CharsetGuesser guess = [&](std::string_view text) {
    // Copies the view, so the text can still be compared after the call has returned.
    shown = std::string(text);
    return std::string("IBM866");
  };
  // One cue of valid UTF-8 does not make the file UTF-8: the decision takes
  // all its cues.
  const SubtitleTrack mixed = TrackOf({"plain", "\x8f\xe0\xa8", "\xd0\x9f"});
  EXPECT_EQ(DecideSubtitleEncoding(mixed, guess), TextEncoding::Cp866);
  // Each cue's text is followed by a newline in the sample, the last one too: 5, 3 and 2 bytes of
  // text make 13 bytes.
  EXPECT_EQ(shown, "plain\n\x8f\xe0\xa8\n\xd0\x9f\n");

  // This marker must survive both calls below: valid UTF-8 and a track without cues are decided
  // without calling the detector.
  shown = "not asked";
  EXPECT_EQ(DecideSubtitleEncoding(TrackOf({"Привіт", "ok"}), guess), TextEncoding::Utf8);
  EXPECT_EQ(DecideSubtitleEncoding(TrackOf({}), guess), TextEncoding::Utf8);
  EXPECT_EQ(shown, "not asked");
}

TEST(SubtitleEncoding, DetectorAnswers) {
  const struct {
    const char* answer;
    const char* text;
    TextEncoding decided;
  } cases[] = {
      {"WINDOWS-1251", "\xcf\xf0\xe8", TextEncoding::Cp1251},
      {"KOI8-R", "\xf0\xd2\xc9\xd7\xc5\xd4", TextEncoding::Koi8R},
      // KOI8-U text named KOI8-R: its Ukrainian letters tell.
      {"KOI8-R", "\xf0\xd2\xc9\xd7\xa6\xd4", TextEncoding::Koi8U},
      {"KOI8-R", "\xa7\xd6\xc1\xcb", TextEncoding::Koi8U},
      {"IBM866", "\x8f\xe0\xa8", TextEncoding::Cp866},
      {"ISO-8859-5", "\xbf\xe0\xd8", TextEncoding::Iso8859_5},
      // Nothing or something else: CP1251.
      {"", "\xcf\xf0\xe8", TextEncoding::Cp1251},
      {"ASCII", "\xcf\xf0\xe8", TextEncoding::Cp1251},
      {"WINDOWS-1252", "\xcf\xf0\xe8", TextEncoding::Cp1251},
      {"UTF-8", "\xcf\xf0\xe8", TextEncoding::Cp1251},
  };
  // The texts are all invalid UTF-8, otherwise the detector would not be asked. That is also why
  // its answer "UTF-8" is not followed: 0xCF needs a continuation byte after it, and 0xF0 is not
  // one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const CharsetGuesser guess = [&](std::string_view) { return std::string(c.answer); };
    EXPECT_EQ(DecideSubtitleEncoding(TrackOf({c.text}), guess), c.decided);
  }
}

// A forced encoding overrides the detector and even valid UTF-8. With a null detector, text that
// is not UTF-8 falls back to CP1251. The values "" and "auto" force nothing.
TEST(SubtitleEncoding, ForcedEncodingAndNoDetector) {
  const SubtitleTrack cp866 = TrackOf({"\x8f\xe0\xa8"});
  const CharsetGuesser guess = [](std::string_view) { return std::string("IBM866"); };
  EXPECT_EQ(DecideSubtitleEncoding(cp866, guess, TextEncoding::Koi8R), TextEncoding::Koi8R);
  EXPECT_EQ(DecideSubtitleEncoding(TrackOf({"Привіт"}), guess, TextEncoding::Cp1251),
            TextEncoding::Cp1251);
  EXPECT_EQ(DecideSubtitleEncoding(cp866, nullptr), TextEncoding::Cp1251);
  EXPECT_EQ(ForcedEncodingFromSetting("koi8-u"), TextEncoding::Koi8U);
  EXPECT_EQ(ForcedEncodingFromSetting(""), std::nullopt);
  EXPECT_EQ(ForcedEncodingFromSetting("auto"), std::nullopt);
}

TEST(SubtitleEncoding, TheDetectorSeesASampleOfBoundedSize) {
  SubtitleTrack track;
  // A million bytes of text in all. A run of 0xCF is not valid UTF-8, so the detector is called;
  // if it were not, seen would stay 0 and the lower bound below would fail.
  track.Cues.assign(10'000, SubtitleCue{0, 0, std::string(100, '\xcf')});
  size_t seen = 0;
  const CharsetGuesser guess = [&](std::string_view text) {
    seen = text.size();
    return std::string("WINDOWS-1251");
  };
  EXPECT_EQ(DecideSubtitleEncoding(track, guess), TextEncoding::Cp1251);
  // The sample must fill the limit and may pass it by one byte at most.
  EXPECT_LE(seen, kEncodingSampleBytes + 1);
  EXPECT_GE(seen, kEncodingSampleBytes);
}

}  // namespace
}  // namespace tandomo
