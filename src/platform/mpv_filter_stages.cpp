// The stages of the chain libmpv runs for the loaded file, as the filters
// window lists them, and the settings pages of those stages.

#include <mpv/client.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/text/ui_text_catalogue.h"
#include "platform/mpv_engine.h"

namespace tandomo {

namespace {

// PageOf chooses the properties to read by this kind. The enumerators stand in the order in which
// StagesOf adds the stages, video ones before audio ones.
enum class StageKind {
  Source,  // named after the file (so the filters window hides it)
  Demuxer,
  VideoDecoder,
  VideoFilter,  // one entry of vf
  VideoOutput,  // the video window's stage, kVideoWindowStageName
  AudioDecoder,
  AudioFilter,  // one entry of af
  AudioOutput,
};

struct Stage {
  StageKind kind;
  std::string name;
  // Counted from 0 within its own list; stays -1 for the other kinds, and PageOf checks it before
  // use.
  int filterIndex = -1;  // position in vf or af
};

// Reads mpv's properties of one handle.
class Reader {
 public:
  explicit Reader(mpv_handle* mpv) : mpv_(mpv) {}

  // Copies mpv's string and frees the original. An unavailable property and an empty one both come
  // back as "", which callers take as nothing to show.
  std::string String(const char* name) const {
    char* value = mpv_get_property_string(mpv_, name);
    if (value == nullptr) return {};
    std::string text = value;
    mpv_free(value);
    return text;
  }
  // On false the value may already be overwritten, as with NaN or infinity, so callers must look
  // at the result first.
  bool Double(const char* name, double& value) const {
    return mpv_get_property(mpv_, name, MPV_FORMAT_DOUBLE, &value) >= 0 && std::isfinite(value);
  }
  bool Int(const char* name, int64_t& value) const {
    return mpv_get_property(mpv_, name, MPV_FORMAT_INT64, &value) >= 0;
  }
  // Entries of a list of maps (vf, af, audio-device-list) as the values of
  // the keys asked for, "" where a key is missing.
  std::vector<std::vector<std::string>> Maps(const char* name,
                                             const std::vector<const char*>& keys) const {
    // The inner vectors follow the order of keys, so callers can index them by position: with
    // {"name", "label"}, [1] is the label.
    std::vector<std::vector<std::string>> entries;
    mpv_node node;
    if (mpv_get_property(mpv_, name, MPV_FORMAT_NODE, &node) < 0) return entries;
    if (node.format == MPV_FORMAT_NODE_ARRAY) {
      for (int i = 0; i < node.u.list->num; ++i) {
        const mpv_node& entry = node.u.list->values[i];
        std::vector<std::string> values(keys.size());
        if (entry.format == MPV_FORMAT_NODE_MAP) {
          for (int k = 0; k < entry.u.list->num; ++k) {
            const mpv_node& value = entry.u.list->values[k];
            for (size_t key = 0; key < keys.size(); ++key) {
              if (std::string(entry.u.list->keys[k]) == keys[key]) values[key] = ValueText(value);
            }
          }
        }
        // An entry that is not a map is still added, with empty values, so that positions here
        // stay equal to positions in mpv's list; filterIndex relies on that.
        entries.push_back(std::move(values));
      }
    }
    mpv_free_node_contents(&node);
    return entries;
  }

 private:
  // Turns a node into display text; maps recurse. Other formats, such as doubles and arrays, give
  // "", so inside a map they show as "key=" with nothing after it. A map of w 1280 and h 720
  // becomes "w=1280, h=720".
  static std::string ValueText(const mpv_node& value) {
    switch (value.format) {
      case MPV_FORMAT_STRING:
        return value.u.string;
      case MPV_FORMAT_FLAG:
        return value.u.flag ? "yes" : "no";
      case MPV_FORMAT_INT64:
        return std::to_string(value.u.int64);
      case MPV_FORMAT_NODE_MAP: {
        // Filter parameters: "key=value" pairs.
        std::string text;
        for (int i = 0; i < value.u.list->num; ++i) {
          if (!text.empty()) text += ", ";
          text += std::string(value.u.list->keys[i]) + "=" + ValueText(value.u.list->values[i]);
        }
        return text;
      }
      default:
        return {};
    }
  }

  mpv_handle* mpv_;
};

// A filter of vf or af goes by its label when it has one.
std::vector<Stage> FilterStagesOf(const Reader& mpv, const char* list, StageKind kind) {
  std::vector<Stage> stages;
  const auto entries = mpv.Maps(list, {"name", "label"});
  for (size_t i = 0; i < entries.size(); ++i) {
    // The label gets an "@" in front, the way mpv's vf and af commands address it: a filter
    // "lavfi" labelled "eq" is listed as "@eq".
    const std::string& name = entries[i][1].empty() ? entries[i][0] : "@" + entries[i][1];
    stages.push_back({kind, name, static_cast<int>(i)});
  }
  return stages;
}

// Builds the chain anew from mpv's present state on every call. A stage's position in the result
// is the number FilterPage takes, so an index from an earlier list can mean another stage once the
// file or the filters change.
std::vector<Stage> StagesOf(mpv_handle* handle) {
  const Reader mpv(handle);
  std::vector<Stage> stages;
  // Stages mpv has no name for are left out and later ones move up, so a sound-only file goes from
  // its demuxer straight to the audio decoder.
  auto add = [&](StageKind kind, std::string name) {
    if (!name.empty()) stages.push_back({kind, std::move(name)});
  };
  add(StageKind::Source, mpv.String("filename"));
  std::string demuxer = mpv.String("current-demuxer");
  // The format is added only where it says more than the demuxer: "lavf" with "avi" gives "lavf
  // (avi)", equal names give one, and a missing demuxer leaves the format alone.
  if (const std::string format = mpv.String("file-format"); !format.empty() && format != demuxer)
    demuxer = demuxer.empty() ? format : demuxer + " (" + format + ")";
  add(StageKind::Demuxer, demuxer);
  add(StageKind::VideoDecoder, mpv.String("current-tracks/video/decoder-desc"));
  const bool video = !mpv.String("current-tracks/video/decoder-desc").empty();
  // Filters and output are listed only behind a decoder in use, so vf entries without a video
  // track do not show up.
  if (video)
    for (Stage& stage : FilterStagesOf(mpv, "vf", StageKind::VideoFilter)) stages.push_back(stage);
  if (video && !mpv.String("current-vo").empty())
    add(StageKind::VideoOutput, kVideoWindowStageName);
  add(StageKind::AudioDecoder, mpv.String("current-tracks/audio/decoder-desc"));
  const bool audio = !mpv.String("current-tracks/audio/decoder-desc").empty();
  if (audio)
    for (Stage& stage : FilterStagesOf(mpv, "af", StageKind::AudioFilter)) stages.push_back(stage);
  if (audio) add(StageKind::AudioOutput, mpv.String("current-ao"));
  return stages;
}

std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Captions are taken at each read, in the language of the moment.
std::string Caption(Msg id) { return Texts().Text(id); }

// The first string of each pair is the value given to mpv and the one SetPlaybackSetting compares
// with, so it must stay untranslated; the second is shown.
std::vector<StageChoice> HwdecChoices() {
  return {
      {"no", Caption(Msg::ChoiceHwdecOff)},
      {"auto-safe", Caption(Msg::ChoiceHwdecAutoSafe)},
      {"auto", Caption(Msg::ChoiceHwdecAuto)},
      {"auto-copy", Caption(Msg::ChoiceHwdecAutoCopy)},
      {"vaapi", "VA-API"},
      {"vaapi-copy", Caption(Msg::ChoiceVaapiCopy)},
      {"vdpau", "VDPAU"},
      {"nvdec", "NVDEC"},
  };
}

std::vector<StageChoice> DeinterlaceChoices() {
  return {{"no", Caption(Msg::ChoiceOff)}, {"yes", Caption(Msg::ChoiceOn)}};
}

// Read from mpv at each call, so the list follows mpv's own. A device without a name could not be
// selected and is skipped; one without a description shows its name.
std::vector<StageChoice> AudioDeviceChoices(const Reader& mpv) {
  std::vector<StageChoice> choices;
  for (const auto& device : mpv.Maps("audio-device-list", {"name", "description"}))
    if (!device[0].empty())
      choices.push_back({device[0], device[1].empty() ? device[0] : device[1]});
  return choices;
}

// An unknown setting gets no choices, which makes SetPlaybackSetting refuse each value for it. A
// new setting therefore needs a branch here as well as an entry in kPlaybackSettingNames.
std::vector<StageChoice> ChoicesFor(const Reader& mpv, const std::string& setting) {
  if (setting == kHwdecSetting) return HwdecChoices();
  if (setting == kDeinterlaceSetting) return DeinterlaceChoices();
  if (setting == kAudioDeviceSetting) return AudioDeviceChoices(mpv);
  return {};
}

// The current value is mpv's own text and is not checked against the choices, so it can be one
// that is not among them.
StageSetting SettingOf(const Reader& mpv, const char* name, const std::string& caption) {
  return {name, caption, ChoicesFor(mpv, name), mpv.String(name)};
}

// Reads the details of one stage at the moment of the call. The lambdas drop what mpv cannot tell,
// so a page can come out empty, which FilterPage reports as NotFound.
StagePage PageOf(mpv_handle* handle, const Stage& stage) {
  const Reader mpv(handle);
  StagePage page;
  auto detail = [&](const std::string& caption, std::string value) {
    if (!value.empty()) page.Details.push_back({caption, std::move(value)});
  };
  auto property = [&](const std::string& caption, const char* name) {
    detail(caption, mpv.String(name));
  };
  // Both sides must be readable and above zero, or the row is left out: 1920 and 1080 give "1920 x
  // 1080".
  auto size = [&](const std::string& caption, const char* width, const char* height) {
    int64_t w = 0, h = 0;
    if (mpv.Int(width, w) && mpv.Int(height, h) && w > 0 && h > 0)
      detail(caption, std::to_string(w) + " x " + std::to_string(h));
  };
  // The scale changes the unit before formatting: 128000 with 0.001 and "%.0f kbit/s" gives "128
  // kbit/s". Zero counts as unknown.
  auto rate = [&](const std::string& caption, const char* name, const char* format, double scale) {
    double value = 0;
    if (mpv.Double(name, value) && value > 0) detail(caption, Printf(format, value * scale));
  };
  switch (stage.kind) {
    case StageKind::Source:
      property(Caption(Msg::StageFile), "path");
      property(Caption(Msg::StageSizeInBytes), "file-size");
      break;
    case StageKind::Demuxer:
      property(Caption(Msg::StageDemuxer), "current-demuxer");
      property(Caption(Msg::StageFormat), "file-format");
      rate(Caption(Msg::StageDuration), "duration", "%.3f s", 1.0);
      break;
    case StageKind::VideoDecoder:
      property(Caption(Msg::StageCodec), "current-tracks/video/codec");
      property(Caption(Msg::StageDecoder), "current-tracks/video/decoder-desc");
      property(Caption(Msg::StagePixelFormat), "video-params/pixelformat");
      size(Caption(Msg::StageSize), "video-params/w", "video-params/h");
      rate(Caption(Msg::StageFrameRate), "container-fps", "%.3f fps", 1.0);
      rate(Caption(Msg::StageBitRate), "video-bitrate", "%.0f kbit/s", 0.001);
      // Unlike the other rows this one is filled in when mpv reports nothing, so that the page
      // still says "no".
      detail(Caption(Msg::StageHwdecInUse),
             mpv.String("hwdec-current").empty() ? std::string("no") : mpv.String("hwdec-current"));
      property(Caption(Msg::StageDroppedFrames), "decoder-frame-drop-count");
      page.Settings.push_back(SettingOf(mpv, kHwdecSetting, Caption(Msg::StageHwdec)));
      break;
    case StageKind::VideoFilter:
    case StageKind::AudioFilter: {
      const auto entries = mpv.Maps(stage.kind == StageKind::VideoFilter ? "vf" : "af",
                                    {"name", "label", "enabled", "params"});
      // The list is read again here and may have become shorter since StagesOf counted it; then
      // the page stays empty.
      if (stage.filterIndex >= 0 && stage.filterIndex < static_cast<int>(entries.size())) {
        const std::vector<std::string>& entry = entries[static_cast<size_t>(stage.filterIndex)];
        detail(Caption(Msg::StageFilter), entry[0]);
        detail(Caption(Msg::StageLabel), entry[1]);
        detail(Caption(Msg::StageEnabled), entry[2]);
        detail(Caption(Msg::StageParameters), entry[3]);
      }
      break;
    }
    case StageKind::VideoOutput:
      property(Caption(Msg::StageOutput), "current-vo");
      size(Caption(Msg::StagePictureSize), "video-out-params/dw", "video-out-params/dh");
      property(Caption(Msg::StagePixelFormat), "video-out-params/pixelformat");
      rate(Caption(Msg::StageFrameRate), "estimated-vf-fps", "%.3f fps", 1.0);
      property(Caption(Msg::StageDroppedFrames), "frame-drop-count");
      page.Settings.push_back(
          SettingOf(mpv, kDeinterlaceSetting, Caption(Msg::StageDeinterlacing)));
      break;
    case StageKind::AudioDecoder:
      property(Caption(Msg::StageCodec), "current-tracks/audio/codec");
      property(Caption(Msg::StageDecoder), "current-tracks/audio/decoder-desc");
      property(Caption(Msg::StageSampleFormat), "audio-params/format");
      property(Caption(Msg::StageSampleRate), "audio-params/samplerate");
      property(Caption(Msg::StageChannels), "audio-params/channel-count");
      rate(Caption(Msg::StageBitRate), "audio-bitrate", "%.0f kbit/s", 0.001);
      break;
    case StageKind::AudioOutput:
      property(Caption(Msg::StageOutput), "current-ao");
      property(Caption(Msg::StageDevice), "audio-device");
      property(Caption(Msg::StageFormat), "audio-out-params/format");
      property(Caption(Msg::StageSampleRate), "audio-out-params/samplerate");
      property(Caption(Msg::StageChannels), "audio-out-params/channel-count");
      page.Settings.push_back(SettingOf(mpv, kAudioDeviceSetting, Caption(Msg::StageAudioDevice)));
      break;
  }
  return page;
}

bool IsPlaybackSetting(const std::string& name) {
  for (const char* known : kPlaybackSettingNames)
    if (name == known) return true;
  return false;
}

}  // namespace

// This engine's stages come first, then those of the separate audio engine if there is one.
// FilterPage counts in the same order.
std::vector<std::string> MpvEngine::ListFilters() const {
  std::vector<std::string> names;
  if (state_ == EngineState::Empty) return names;
  for (const Stage& stage : StagesOf(mpv_)) names.push_back(CutUtf8(stage.name, kFilterNameMax));
  if (const MediaEngine* audio = externalStages_ ? externalStages_() : nullptr)
    for (std::string& name : audio->ListFilters()) names.push_back(std::move(name));
  return names;
}

// The names are cut exactly as in ListFilters, so that the two lists can be matched by text.
std::vector<std::string> MpvEngine::SourceStageNames() const {
  std::vector<std::string> names;
  if (state_ == EngineState::Empty) return names;
  for (const Stage& stage : StagesOf(mpv_))
    if (stage.kind == StageKind::Source) names.emplace_back(CutUtf8(stage.name, kFilterNameMax));
  if (const MediaEngine* audio = externalStages_ ? externalStages_() : nullptr)
    for (std::string& name : audio->SourceStageNames()) names.push_back(std::move(name));
  return names;
}

// Numbers run through this engine's stages and on into the audio engine's: with 5 stages here,
// index 6 is the audio engine's stage 1.
Result<StagePage> MpvEngine::FilterPage(int index) const {
  if (state_ != EngineState::Empty && index >= 0) {
    const std::vector<Stage> stages = StagesOf(mpv_);
    if (index < static_cast<int>(stages.size())) {
      StagePage page = PageOf(mpv_, stages[static_cast<size_t>(index)]);
      if (!page.Empty()) return page;
      return Error{ErrorCode::NotFound, "Nothing to show"};
    }
    // The separate audio track's stages follow; their pages only report.
    if (const MediaEngine* audio = externalStages_ ? externalStages_() : nullptr) {
      Result<StagePage> page = audio->FilterPage(index - static_cast<int>(stages.size()));
      if (!page.ok()) return page;
      // SetPlaybackSetting writes to this engine's handle, so a setting offered for the other
      // engine would change the wrong one.
      page->Settings.clear();
      if (!page->Empty()) return page;
    }
  }
  return Error{ErrorCode::NotFound, "No filter number " + std::to_string(index)};
}

// Flattens the page to "caption: value" lines, details first and then settings with their current
// value. An error of FilterPage is passed on unchanged.
Result<std::vector<std::string>> MpvEngine::FilterProperties(int index) const {
  Result<StagePage> page = FilterPage(index);
  if (!page.ok()) return page.error();
  std::vector<std::string> lines;
  for (const StageDetail& detail : page->Details)
    lines.push_back(detail.Caption + ": " + detail.Value);
  for (const StageSetting& setting : page->Settings)
    lines.push_back(setting.Caption + ": " + setting.Current);
  return lines;
}

Status MpvEngine::SetPlaybackSetting(const std::string& name, const std::string& value) {
  // The values come from the settings store too: only the settings and the
  // choices the pages offer ever reach mpv.
  if (!IsPlaybackSetting(name)) return Error{ErrorCode::NotFound, "No setting " + name};
  bool offered = false;
  // The choices are built afresh, so an audio device that has gone from mpv's list is refused
  // here.
  for (const StageChoice& choice : ChoicesFor(Reader(mpv_), name)) offered |= choice.Value == value;
  if (!offered) return Error{ErrorCode::InvalidValue, "'" + value + "' is not a choice of " + name};
  if (const int rc = mpv_set_property_string(mpv_, name.c_str(), value.c_str()); rc < 0)
    return Error{ErrorCode::Unsupported, name + ": " + mpv_error_string(rc)};
  return Status::Ok();
}

// A name outside kPlaybackSettingNames gives "" without asking mpv, so other properties cannot be
// read this way.
std::string MpvEngine::GetPlaybackSetting(const std::string& name) const {
  return IsPlaybackSetting(name) ? GetString(name.c_str()) : std::string();
}

}  // namespace tandomo
