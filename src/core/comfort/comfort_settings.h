#pragma once
// The switches of the comfort features, string values in the current
// user's store: whether files resume where they were left ("1", the
// default, or "0") and the kind of frame pictures ("bmp", the default, or
// "png"). Hardware decoding is the playback setting kHwdecSetting.

#include "core/common/result.h"
#include "core/store/key_value_store.h"

namespace tandomo {

inline constexpr const char* kComfortSettingsKey = "\\Software\\Tandomo\\Comfort";
inline constexpr const char* kResumeFilesValue = "ResumeFiles";
inline constexpr const char* kFramePicturesValue = "FramePictures";

struct ComfortSettings {
  bool ResumeFiles = true;
  bool FramesAsPng = false;

  bool operator==(const ComfortSettings&) const = default;
};

ComfortSettings LoadComfortSettings(const KeyValueStore& store);
Status SaveComfortSettings(KeyValueStore& store, const ComfortSettings& settings);

// ".bmp" or ".png".
inline const char* FramePictureExtension(const ComfortSettings& s) {
  return s.FramesAsPng ? ".png" : ".bmp";
}

}  // namespace tandomo
