/*
 * Loads a companion subtitle file by picking a reader function for its kind and handing it to the
 * display, which does the reading. The display is prepared before each load, so a forced encoding
 * changed in the store applies to the next file. The load's result then decides whether the caller
 * sees success or an error.
 */
#include "app/subtitle_loading.h"

#include "core/common/text_codec.h"
#include "core/settings/registry_settings.h"
#include "core/store/key_value_store.h"
#include "core/subtitles/subtitle_encoding.h"
#include "core/subtitles/webvtt_reader.h"
#include "platform/charset/uchardet_guesser.h"

namespace tandomo {

namespace {

// Ssa and Ass share one reader. None, or a value outside the enum, gives a null reader, which the
// caller must test for.
SubtitleReader ReaderOf(SubtitleKind kind) {
  switch (kind) {
    case SubtitleKind::SubRip:
      return LoadSubRip;
    case SubtitleKind::Ssa:
    case SubtitleKind::Ass:
      return LoadSsa;
    case SubtitleKind::WebVtt:
      return LoadWebVtt;
    case SubtitleKind::Sami:
      return LoadSami;
    case SubtitleKind::None:
      break;
  }
  return nullptr;
}

}  // namespace

void PrepareSubtitleDisplay(SubtitleDisplay& display, const KeyValueStore& store) {
  display.Guesser = GuessCharset;
  display.ForcedEncoding = ForcedEncodingFromSetting(
      store.ReadString(RegistryRoot::ClassesRoot, kProgramKey, kSubtitleEncodingValue));
}

Status LoadCompanionSubtitle(const CompanionSubtitle& file, SubtitleDisplay& display,
                             const KeyValueStore& store, Prompter& prompter, bool debugMode,
                             const std::function<void()>& startTimer7) {
  const SubtitleReader reader = ReaderOf(file.Kind);
  // A kind without a reader counts as success and leaves the display untouched, including its
  // CurrentSubtitleFile.
  if (reader == nullptr) return Status::Ok();
  display.CurrentSubtitleFile = file.Path;
  // The encoding of the file's text is decided as it loads, unless the user
  // forced one.
  PrepareSubtitleDisplay(display, store);
  const SubtitleLoadResult result = display.LoadSubtitleFile(file.Path, reader);
  if (debugMode && !result.debugMessage.empty()) prompter.ShowMessage(result.debugMessage);
  switch (result.kind) {
    case SubtitleLoadResult::Kind::Completed:
      break;
    case SubtitleLoadResult::Kind::Reported:
      if (!result.silent) prompter.ShowMessage(DisplayText(result.message));
      break;
    case SubtitleLoadResult::Kind::Raised:
      // Returns before the timer request below, so a raised error never starts timer 7, while a
      // reported one still can.
      return Error{ErrorCode::Format, DisplayText(result.message)};
  }
  if (display.Timer7Enabled() && startTimer7) startTimer7();
  return Status::Ok();
}

}  // namespace tandomo
