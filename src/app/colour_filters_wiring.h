#pragma once
// Connects the colour control window and the filters window to the engine,
// the video area and the settings store, and applies the playback settings
// the stage pages keep.

#include <functional>
#include <string>

#include "core/playback/media_engine.h"
#include "core/playback/playback_settings.h"
#include "core/store/key_value_store.h"

class QWidget;

namespace tandomo {

class MpvEngine;
class TColorControlForm;
class TForm1;
class TForm3;

struct ColourFiltersParts {
  MpvEngine& Engine;
  QWidget& Video;  // the video area the colour window centres on
  TForm1& Main;
  TColorControlForm& ColourControl;
  TForm3& Filters;
  // The separate audio track's engine while one plays, else null.
  std::function<const MediaEngine*()> ExternalAudio;
  KeyValueStore Store;  // where the filters' settings are kept
};

void ConnectColourAndFilters(const ColourFiltersParts& parts);

}  // namespace tandomo
