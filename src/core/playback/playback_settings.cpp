/*
 * Moves playback settings between the store and an engine as plain strings, with the same key for
 * reading and writing.
 */
#include "core/playback/playback_settings.h"

namespace tandomo {

void ApplyStoredPlaybackSettings(const KeyValueStore& store, MediaEngine& engine) {
  for (const char* name : kPlaybackSettingNames) {
    const std::string value =
        store.ReadString(RegistryRoot::CurrentUser, kPlaybackSettingsKey, name);
    // An empty string counts as not stored; a refused value does not stop the later ones.
    if (!value.empty()) (void)engine.SetPlaybackSetting(name, value);
  }
}

Status KeepPlaybackSetting(KeyValueStore& store, const std::string& name,
                           const std::string& value) {
  return store.WriteString(RegistryRoot::CurrentUser, kPlaybackSettingsKey, name, value);
}

}  // namespace tandomo
