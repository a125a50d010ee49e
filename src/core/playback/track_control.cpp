/*
 * Carries track choices to the engine and shows the text of the selected subtitle track in the
 * display's label. AfterOpen sets the starting tracks of a new file, the Choose and Cycle methods
 * handle the user's changes, and EmbeddedCueStep, meant to be called again and again, copies the
 * current cue to the label. While embedded_ is not 0 it holds the id of the text track that feeds
 * the label. userChoice_ records only what the user chose or what was remembered, not automatic
 * picks.
 */
#include "core/playback/track_control.h"

#include "core/common/text_codec.h"

namespace tandomo {

namespace {

bool IsPictureCodec(const std::string& codec) {
  // A codec not listed here, or an empty name, is treated as text.
  return codec == "hdmv_pgs_subtitle" || codec == "dvd_subtitle" || codec == "dvb_subtitle" ||
         codec == "xsub" || codec == "dvb_teletext";
}

// Lines as the label breaks them: CR LF.
std::string LabelLines(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    // Dropping CR first keeps an existing CR LF from becoming CR CR LF, so "a\r\nb" and "a\nb"
    // give the same result. A lone CR vanishes without a line break.
    if (text[i] == '\r') continue;
    if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

void TrackControl::AfterOpen(const std::optional<RememberedTracks>& remembered,
                             bool subtitleFileLoaded) {
  // Cleared before the early return, so a file without tracks does not go on with the previous
  // file's.
  embedded_ = 0;
  userChoice_ = remembered;
  shiftApplied_.reset();
  lastText_.clear();
  const std::vector<MediaTrack> tracks = engine_.ListTracks();
  if (tracks.empty()) return;
  TrackPick pick = PickTracks(tracks, preferences_);
  bool chooseSubtitles = !subtitleFileLoaded;
  if (remembered) {
    // A remembered audio id of 0 means none was chosen, and the pick from the preferences stands.
    if (remembered->AudioId != 0) pick.AudioId = remembered->AudioId;
    // SubtitleChosen tells a chosen "Off" from no choice at all: with it set and id 0, the pick
    // from the preferences is replaced by 0 and no subtitles are selected below. A loaded subtitle
    // file goes before both.
    if (remembered->SubtitleChosen && !subtitleFileLoaded) {
      pick.SubtitleId = remembered->SubtitleId;
      chooseSubtitles = true;
    }
  }
  if (pick.AudioId != 0 && pick.AudioId != engine_.SelectedTrack(TrackKind::Audio))
    (void)engine_.SelectTrack(TrackKind::Audio, pick.AudioId);
  // SelectSubtitles and not ChooseSubtitles, so that an automatic pick is not recorded as the
  // user's.
  if (chooseSubtitles && pick.SubtitleId != 0) (void)SelectSubtitles(pick.SubtitleId);
}

MediaMenuModel TrackControl::Menu(const std::string& offText) const {
  return BuildMediaMenuModel(engine_.ListTracks(), engine_.SelectedTrack(TrackKind::Audio),
                             engine_.SelectedTrack(TrackKind::Subtitle), engine_.ListChapters(),
                             engine_.GetCurrentPosition(), offText);
}

Status TrackControl::ChooseAudio(int id) {
  if (Status chosen = engine_.SelectTrack(TrackKind::Audio, id); !chosen) return chosen;
  // Recorded only after the engine accepted the track. Starting from the existing choice keeps its
  // subtitle half.
  RememberedTracks choice = userChoice_.value_or(RememberedTracks{});
  choice.AudioId = id;
  userChoice_ = choice;
  return Status::Ok();
}

Status TrackControl::ChooseSubtitles(int id) {
  if (Status chosen = SelectSubtitles(id); !chosen) return chosen;
  RememberedTracks choice = userChoice_.value_or(RememberedTracks{});
  choice.SubtitleId = id;
  // Set for id 0 too, so that "Off" counts as a choice.
  choice.SubtitleChosen = true;
  userChoice_ = choice;
  return Status::Ok();
}

Status TrackControl::SelectSubtitles(int id) {
  // The engine goes first: if it refuses, the display and embedded_ stay as they were.
  if (Status chosen = engine_.SelectTrack(TrackKind::Subtitle, id); !chosen) return chosen;
  display_.Label.Text = " ";
  lastText_.clear();
  if (id == 0) {
    embedded_ = 0;
    display_.Panel.Visible = false;
    return Status::Ok();
  }
  std::string codec;
  std::string label;
  for (const MediaTrack& track : engine_.ListTracks()) {
    if (track.Kind == TrackKind::Subtitle && track.Id == id) {
      codec = track.Codec;
      label = TrackLabel(track);
    }
  }
  if (IsPictureCodec(codec)) {
    // The engine draws pictures itself; the label stays blank.
    embedded_ = 0;
    display_.Active = false;
    return Status::Ok();
  }
  embedded_ = id;
  // The track takes the place of a subtitle file; the subtitle page names it.
  display_.Active = false;
  display_.CurrentSubtitleFile = label;
  display_.Panel.Visible = true;
  // A forced encoding counts as decided. Otherwise the track starts as UTF-8, and EmbeddedCueStep
  // may still change that.
  display_.Label.Encoding = display_.ForcedEncoding.value_or(TextEncoding::Utf8);
  encodingDecided_ = display_.ForcedEncoding.has_value();
  shiftApplied_.reset();
  return Status::Ok();
}

void TrackControl::CycleAudio() {
  const std::vector<MediaTrack> tracks = engine_.ListTracks();
  const int current = engine_.SelectedTrack(TrackKind::Audio);
  const int next = NextTrackId(tracks, TrackKind::Audio, current);
  // With a single audio track next equals current, and nothing is selected or recorded.
  if (next != current) (void)ChooseAudio(next);
}

void TrackControl::CycleSubtitles() {
  const std::vector<MediaTrack> tracks = engine_.ListTracks();
  const int current = engine_.SelectedTrack(TrackKind::Subtitle);
  const int next = NextTrackId(tracks, TrackKind::Subtitle, current);
  if (next != current) (void)ChooseSubtitles(next);
}

void TrackControl::EmbeddedCueStep() {
  if (embedded_ == 0) return;
  // A subtitle file loaded since ("Load File") takes the track's place.
  if (display_.Active) {
    embedded_ = 0;
    (void)engine_.SelectTrack(TrackKind::Subtitle, 0);
    return;
  }
  // After a reset shiftApplied_ is empty and differs from any number, so the first step sends the
  // shift even when it is 0.
  if (shiftApplied_ != display_.TimeShiftMs) {
    engine_.SetSubtitleShift(display_.TimeShiftMs);
    shiftApplied_ = display_.TimeShiftMs;
  }
  const std::string text = engine_.CurrentSubtitleText();
  // The same cue is written again only while the label is blank, which restores it if the label
  // was cleared in between.
  if (text == lastText_ && display_.Label.Text != " ") return;
  // Keeps the engine's raw text, not the converted lines, since the next step compares it with raw
  // text again.
  lastText_ = text;
  if (text.empty()) {
    display_.Label.Text = " ";
    return;
  }
  // The encoding is decided once per track, by the first text that is not
  // UTF-8, as it is for a file.
  if (!encodingDecided_ && !IsValidUtf8(text)) {
    // The decision works on a subtitle track, so the one text is wrapped as a track with a single
    // cue. Text that is valid UTF-8 leaves the question open for later cues.
    SubtitleTrack sample;
    sample.Cues.push_back(SubtitleCue{0, 0, text});
    display_.Label.Encoding = DecideSubtitleEncoding(sample, display_.Guesser);
    encodingDecided_ = true;
  }
  display_.Label.Text = LabelLines(text);
}

std::optional<EngineTime> TrackControl::NextChapterTarget() const {
  return NextChapterStart(engine_.ListChapters(), engine_.GetCurrentPosition());
}

std::optional<EngineTime> TrackControl::PreviousChapterTarget() const {
  return PreviousChapterStart(engine_.ListChapters(), engine_.GetCurrentPosition());
}

std::optional<EngineTime> TrackControl::ChapterTarget(int index) const {
  const std::vector<MediaChapter> chapters = engine_.ListChapters();
  // The list is fetched anew and may differ from the one a menu was built from, so the index is
  // checked. Negative values are caught before the cast, which would make them huge.
  if (index < 0 || static_cast<size_t>(index) >= chapters.size()) return std::nullopt;
  return chapters[static_cast<size_t>(index)].Start;
}

}  // namespace tandomo
