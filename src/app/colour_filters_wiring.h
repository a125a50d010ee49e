#pragma once
// Connects the colour control window and the filters window to the engine,
// the video area and the settings store, and applies the playback settings
// the stage pages keep.

#include <functional>
#include <string>

#include "core/playback/media_engine.h"
#include "core/store/key_value_store.h"

class QWidget;

namespace tandomo {

class MpvEngine;
class TColorControlForm;
class TForm1;
class TForm3;

// Where the stage pages keep their settings: string values under this key
// of the current user, named as kPlaybackSettingNames.
inline constexpr const char* kPlaybackSettingsKey = "\\Software\\Tandomo\\Playback";

// Sets every playback setting the store holds on the engine; values the
// engine does not offer are left out.
void ApplyStoredPlaybackSettings(const KeyValueStore& store, MediaEngine& engine);

struct ColourFiltersParts {
  MpvEngine& Engine;
  QWidget& Video;  // the video area the colour window centres on
  TForm1& Main;
  TColorControlForm& ColourControl;
  TForm3& Filters;
  // The separate audio track's engine while one plays, else null.
  std::function<const MediaEngine*()> ExternalAudio;
};

void ConnectColourAndFilters(const ColourFiltersParts& parts);

}  // namespace tandomo
