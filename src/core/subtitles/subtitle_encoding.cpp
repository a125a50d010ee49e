/*
 * Settles one encoding for a whole track by a single pass over its cues, which checks UTF-8
 * validity and gathers the detector's sample together. The remaining functions turn a stored name
 * into the forced choice and the outcome into a display name.
 */
#include "core/subtitles/subtitle_encoding.h"

#include "core/common/text_codec.h"

namespace tandomo {

namespace {

// Detectors take Ukrainian KOI8-U text for KOI8-R: the letters є і ї ґ (and
// their capitals) sit where KOI8-R has box-drawing characters, which no
// subtitle holds.
bool HasKoi8UkrainianLetters(std::string_view text) {
  for (char c : text) {
    switch (static_cast<unsigned char>(c)) {
      case 0xA4:
      case 0xA6:
      case 0xA7:
      case 0xAD:
      case 0xB4:
      case 0xB6:
      case 0xB7:
      case 0xBD:
        return true;
      default:
        break;
    }
  }
  return false;
}

}  // namespace

TextEncoding DecideSubtitleEncoding(const SubtitleTrack& track, const CharsetGuesser& guess,
                                    std::optional<TextEncoding> forced) {
  if (forced) return *forced;
  std::string sample;
  bool utf8 = true;
  for (const SubtitleCue& cue : track.Cues) {
    if (utf8 && !IsValidUtf8(cue.Text)) {
      utf8 = false;
      if (!guess) return TextEncoding::Cp1251;
    }
    if (sample.size() < kEncodingSampleBytes) {
      sample.append(cue.Text, 0, kEncodingSampleBytes - sample.size());
      sample += '\n';
    } else if (!utf8) {
      // Stops only once the sample is full and UTF-8 is ruled out; until then a later cue may
      // still hold the first invalid byte.
      break;
    }
  }
  // A track without cues also ends here.
  if (utf8) return TextEncoding::Utf8;
  const std::optional<TextEncoding> named = EncodingFromName(guess(sample));
  // A guess of UTF-8 is overruled, since the scan found an invalid cue, perhaps beyond the sample.
  if (!named || *named == TextEncoding::Utf8) return TextEncoding::Cp1251;
  if (*named == TextEncoding::Koi8R && HasKoi8UkrainianLetters(sample)) return TextEncoding::Koi8U;
  return *named;
}

std::optional<TextEncoding> ForcedEncodingFromSetting(std::string_view value) {
  return EncodingFromName(value);
}

std::string ShownEncodingName(WideForm fileForm, TextEncoding shown) {
  // Wide files' cues are already converted to UTF-8, so the disk form takes precedence.
  if (fileForm != WideForm::None) return WideFormName(fileForm);
  return EncodingName(shown);
}

}  // namespace tandomo
