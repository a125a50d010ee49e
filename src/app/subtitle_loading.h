#pragma once
// Loading the subtitle file found beside a media file into the display.

#include <functional>

#include "core/common/prompter.h"
#include "core/common/result.h"
#include "core/playback/companion_files.h"
#include "core/store/key_value_store.h"
#include "core/subtitles/subtitle_display.h"

namespace tandomo {

// Runs the reader of the file's kind. A reader that reports its own failure
// shows its message (unless it fails silently) and the open goes on; an error
// it raises is returned and stops the open. In debug mode the SubRip reader's
// summary is shown as well. startTimer7 runs when a SAMI read asks for it.
// The encoding the user forced is read from store.
Status LoadCompanionSubtitle(const CompanionSubtitle& file, SubtitleDisplay& display,
                             const KeyValueStore& store, Prompter& prompter, bool debugMode,
                             const std::function<void()>& startTimer7);

// The display as the player starts: the charset detector decides the
// encoding of every file loaded into it, by any way (beside a video, from the
// menu, the options page's "Auto"), and the encoding the user forced, if any,
// is taken from store.
void PrepareSubtitleDisplay(SubtitleDisplay& display, const KeyValueStore& store);

}  // namespace tandomo
