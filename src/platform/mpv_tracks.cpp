// The loaded file's audio and subtitle tracks and its chapters, read from
// mpv's track and chapter lists. Text subtitles are not drawn by mpv: the
// program reads the current cue ("sub-text") and draws it itself; picture
// subtitles, which have no text, are drawn by mpv.

#include <mpv/client.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mpv_engine.h"

namespace tandomo {

namespace {

// A node got from mpv, freed when it goes.
class Node {
 public:
  Node(mpv_handle* mpv, const char* name) {
    // A negative return is an error and leaves nothing to free, so ok_ guards both List and the
    // destructor.
    ok_ = mpv_get_property(mpv, name, MPV_FORMAT_NODE, &node_) >= 0;
  }
  ~Node() {
    if (ok_) mpv_free_node_contents(&node_);
  }
  // A copy would free the same contents a second time.
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  // The list belongs to this Node, so it may be read only while the Node lives. Null stands for a
  // failed read as well as for a value that is not an array.
  const mpv_node_list* List() const {
    return ok_ && node_.format == MPV_FORMAT_NODE_ARRAY ? node_.u.list : nullptr;
  }

 private:
  mpv_node node_{};
  bool ok_ = false;
};

// The format is checked first because u is a union: u.list means something only for a list or map.
// The pointer returned leads into the map's own memory and goes with it.
const mpv_node* Field(const mpv_node& map, const char* key) {
  if (map.format != MPV_FORMAT_NODE_MAP) return nullptr;
  for (int i = 0; i < map.u.list->num; ++i) {
    if (std::strcmp(map.u.list->keys[i], key) == 0) return &map.u.list->values[i];
  }
  return nullptr;
}

// The text is copied, so it outlives the Node. A missing key or another type gives an empty
// string.
std::string StringField(const mpv_node& map, const char* key) {
  const mpv_node* value = Field(map, key);
  return value && value->format == MPV_FORMAT_STRING && value->u.string ? value->u.string : "";
}

int64_t IntField(const mpv_node& map, const char* key) {
  const mpv_node* value = Field(map, key);
  return value && value->format == MPV_FORMAT_INT64 ? value->u.int64 : 0;
}

bool FlagField(const mpv_node& map, const char* key) {
  const mpv_node* value = Field(map, key);
  return value && value->format == MPV_FORMAT_FLAG && value->u.flag != 0;
}

// Whole numbers are taken too, so a time of 90 sent as an integer reads as 90.0 and not as 0.
double DoubleField(const mpv_node& map, const char* key) {
  const mpv_node* value = Field(map, key);
  if (value && value->format == MPV_FORMAT_DOUBLE) return value->u.double_;
  if (value && value->format == MPV_FORMAT_INT64) return static_cast<double>(value->u.int64);
  return 0;
}

// Picture subtitles carry no text: mpv draws them.
bool IsPictureSubtitle(std::string_view codec) {
  // Exact names only: any other codec counts as text, and SelectTrack then keeps mpv from drawing
  // it.
  return codec == "hdmv_pgs_subtitle" || codec == "dvd_subtitle" || codec == "dvb_subtitle" ||
         codec == "xsub" || codec == "dvb_teletext";
}

}  // namespace

std::vector<MediaTrack> MpvEngine::ListTracks() const {
  std::vector<MediaTrack> tracks;
  if (state_ == EngineState::Empty) return tracks;
  Node list(mpv_, "track-list");
  const mpv_node_list* items = list.List();
  if (!items) return tracks;
  for (int i = 0; i < items->num; ++i) {
    const mpv_node& item = items->values[i];
    const std::string type = StringField(item, "type");
    // An entry without a type reads as "" and is skipped, as video is; one without the external
    // flag is kept. SelectTrack searches this list, so what is skipped here cannot be selected
    // there.
    if ((type != "audio" && type != "sub") || FlagField(item, "external")) continue;
    MediaTrack track;
    track.Kind = type == "audio" ? TrackKind::Audio : TrackKind::Subtitle;
    // mpv numbers each type on its own: audio 1 and subtitle 1 can both exist, so an id means
    // something only together with Kind.
    track.Id = static_cast<int>(IntField(item, "id"));
    track.Language = StringField(item, "lang");
    track.Title = StringField(item, "title");
    track.Codec = StringField(item, "codec");
    track.Default = FlagField(item, "default");
    tracks.push_back(std::move(track));
  }
  return tracks;
}

std::vector<MediaChapter> MpvEngine::ListChapters() const {
  std::vector<MediaChapter> chapters;
  if (state_ == EngineState::Empty) return chapters;
  Node list(mpv_, "chapter-list");
  const mpv_node_list* items = list.List();
  if (!items) return chapters;
  for (int i = 0; i < items->num; ++i) {
    const double seconds = DoubleField(items->values[i], "time");
    // Seconds become units of 100 ns, rounded to the nearest: 12.5 gives 125000000. A start before
    // zero becomes 0.
    chapters.push_back({StringField(items->values[i], "title"),
                        static_cast<EngineTime>(std::llround(std::max(0.0, seconds) * 1e7))});
  }
  return chapters;
}

// 0 stands for no track, the same value that turns subtitles off in SelectTrack.
int MpvEngine::SelectedTrack(TrackKind kind) const {
  if (state_ == EngineState::Empty) return 0;
  int64_t id = 0;
  if (mpv_get_property(mpv_, kind == TrackKind::Audio ? "aid" : "sid", MPV_FORMAT_INT64, &id) < 0)
    return 0;  // "no" or "auto" before a track is chosen
  return static_cast<int>(id);
}

Status MpvEngine::SelectTrack(TrackKind kind, int id) {
  if (state_ == EngineState::Empty) return Error{ErrorCode::NotFound, "No media loaded"};
  const char* property = kind == TrackKind::Audio ? "aid" : "sid";
  // Only subtitles can be turned off this way; audio with id 0 goes through the search below like
  // any other id.
  if (kind == TrackKind::Subtitle && id == 0) {
    mpv_set_property_string(mpv_, "sub-visibility", "no");
    mpv_set_property_string(mpv_, "sid", "no");
    return Status::Ok();
  }
  // The search keeps unlisted ids from mpv and supplies the codec that decides who draws the
  // subtitles.
  for (const MediaTrack& track : ListTracks()) {
    if (track.Kind != kind || track.Id != id) continue;
    // A text track is selected but hidden, or its cues would show twice: once from mpv and once
    // from the program.
    if (kind == TrackKind::Subtitle)
      mpv_set_property_string(mpv_, "sub-visibility",
                              IsPictureSubtitle(track.Codec) ? "yes" : "no");
    int64_t value = id;
    if (const int rc = mpv_set_property(mpv_, property, MPV_FORMAT_INT64, &value); rc < 0)
      return Error{ErrorCode::Unsupported, mpv_error_string(rc)};
    return Status::Ok();
  }
  return Error{ErrorCode::NotFound, "No such track: " + std::to_string(id)};
}

std::string MpvEngine::CurrentSubtitleText() const {
  if (state_ == EngineState::Empty) return {};
  char* text = mpv_get_property_string(mpv_, "sub-text");
  if (!text) return {};
  // Copied before mpv_free, which ends the life of mpv's buffer.
  std::string value(text);
  mpv_free(text);
  return value;
}

// A positive shift shows subtitles earlier: 1500 sets a delay of -1.5 seconds.
void MpvEngine::SetSubtitleShift(int shiftMs) {
  // mpv's delay is the other way round: positive shows subtitles later.
  double delay = -shiftMs / 1000.0;
  mpv_set_property(mpv_, "sub-delay", MPV_FORMAT_DOUBLE, &delay);
}

}  // namespace tandomo
