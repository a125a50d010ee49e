#pragma once
// The stages of the running chain as the filters window shows them, and
// what the settings page of one stage holds.

#include <string>
#include <string_view>
#include <vector>

namespace tandomo {

// The name under which the engine lists the video window's own output stage,
// and the text the filters window shows for it.
inline constexpr const char* kVideoWindowStageName = "DSVideoWindowEx1";
inline constexpr const char* kVideoRenderRowText = "VideoRender";

// One row of the filters window: its text and the index of its stage in the
// snapshot the rows were made from.
struct FilterRow {
  std::string Text;
  int Index = 0;

  bool operator==(const FilterRow&) const = default;
};

// The rows for the stage names of a snapshot, in their order: the stages
// that read the open files (named after them, sourceNames) are left out,
// whatever else has a point in its name ("H.263", "RealVideo 2.0") stays;
// the video window's stage shows as "VideoRender".
std::vector<FilterRow> FilterRowsFor(const std::vector<std::string>& names,
                                     const std::vector<std::string>& sourceNames);

// One value a stage reports ("Codec", "mpeg4").
struct StageDetail {
  std::string Caption;
  std::string Value;

  bool operator==(const StageDetail&) const = default;
};

// One choice of a setting: the value the engine takes and the text shown.
struct StageChoice {
  std::string Value;
  std::string Caption;
};

// A playback setting that a stage's page may change; Name is the setting's
// name for SetPlaybackSetting and the settings store.
struct StageSetting {
  std::string Name;
  std::string Caption;
  std::vector<StageChoice> Choices;
  std::string Current;
};

// What the settings page of one stage shows and lets change. A stage with
// neither has no page.
struct StagePage {
  std::vector<StageDetail> Details;
  std::vector<StageSetting> Settings;

  bool Empty() const { return Details.empty() && Settings.empty(); }
};

// The playback settings stage pages may change, by the names the settings
// store keeps them under.
inline constexpr const char* kHwdecSetting = "hwdec";
inline constexpr const char* kDeinterlaceSetting = "deinterlace";
inline constexpr const char* kAudioDeviceSetting = "audio-device";
inline constexpr const char* kPlaybackSettingNames[] = {kHwdecSetting, kDeinterlaceSetting,
                                                        kAudioDeviceSetting};

}  // namespace tandomo
