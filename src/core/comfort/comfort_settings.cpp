/*
 * Keeps the two comfort switches as strings under one key of the current user's store.
 */
#include "core/comfort/comfort_settings.h"

namespace tandomo {

ComfortSettings LoadComfortSettings(const KeyValueStore& store) {
  ComfortSettings settings;
  const auto read = [&](const char* name) {
    return store.ReadString(RegistryRoot::CurrentUser, kComfortSettingsKey, name);
  };
  // Anything but "0" means on, so an empty value gives the default.
  settings.ResumeFiles = read(kResumeFilesValue) != "0";
  // Only the exact "png" selects PNG; other text falls back to bitmaps.
  settings.FramesAsPng = read(kFramePicturesValue) == "png";
  return settings;
}

Status SaveComfortSettings(KeyValueStore& store, const ComfortSettings& settings) {
  // If this write fails, the picture kind is not written at all.
  if (Status s = store.WriteString(RegistryRoot::CurrentUser, kComfortSettingsKey,
                                   kResumeFilesValue, settings.ResumeFiles ? "1" : "0");
      !s.ok())
    return s;
  return store.WriteString(RegistryRoot::CurrentUser, kComfortSettingsKey, kFramePicturesValue,
                           settings.FramesAsPng ? "png" : "bmp");
}

}  // namespace tandomo
