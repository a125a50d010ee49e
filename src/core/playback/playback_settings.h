#pragma once
// The playback settings the stage pages change (hardware decoding,
// deinterlacing, the audio device), kept in the current user's store and
// given to every engine the player makes.

#include <string>

#include "core/playback/media_engine.h"
#include "core/store/key_value_store.h"

namespace tandomo {

// String values under this key of the current user, named as
// kPlaybackSettingNames.
inline constexpr const char* kPlaybackSettingsKey = "\\Software\\Tandomo\\Playback";

// Sets each playback setting the store holds on the engine, in the order of
// kPlaybackSettingNames; only those names are read, and a value the engine
// does not offer is left out.
void ApplyStoredPlaybackSettings(const KeyValueStore& store, MediaEngine& engine);

// Keeps a setting the user changed.
Status KeepPlaybackSetting(KeyValueStore& store, const std::string& name, const std::string& value);

}  // namespace tandomo
