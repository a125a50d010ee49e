/*
 * Keeps a subtitle label and its panel in step with playback. Loading fills the track and may
 * activate the display; a resync then picks a cue by end time, and repeated cue steps show that
 * cue's text, blank it and move on by index. These steps share CurrentCueIndex and Active, and cue
 * walking stops once Active is false. Playback time has TimeShiftMs added before it is compared
 * with cue times. The remaining methods size, place and fill the panel from the video area.
 */
#include "core/subtitles/subtitle_display.h"

#include <algorithm>
#include <climits>

#include "core/subtitles/time_text.h"

namespace tandomo {
namespace {

// floor(n / d) rounded to the nearest integer, a half going to the even
// neighbour; d > 0.
int64_t RoundedQuotient(int64_t n, int64_t d) {
  int64_t q = n / d;
  int64_t r = n % d;
  // C++ division truncates towards zero, so a negative remainder is moved up to give the floor
  // first: -3 / 2 becomes q = -2, r = 1, and the tie then stays at the even -2.
  if (r < 0) {
    q -= 1;
    r += d;
  }
  if (2 * r > d || (2 * r == d && q % 2 != 0)) q += 1;
  return q;
}

int64_t EngineMs(EngineTime time) { return time / kEngineTicksPerMs; }

}  // namespace

std::string_view ShownCueText(std::string_view text) {
  if (text.size() <= kMaxShownCueBytes) return text;
  size_t cut = kMaxShownCueBytes;
  // Back to the start of a UTF-8 sequence (three bytes at most; in a
  // single-byte code page that drops a few letters, never shown anyway).
  for (int back = 0; back < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80;
       ++back)
    --cut;
  // A cut between CR and LF would leave a lone CR at the end, so the pair is dropped whole.
  if (cut > 0 && text[cut - 1] == '\r' && text[cut] == '\n') --cut;
  return text.substr(0, cut);
}

TimeValue CueTimeOf(int64_t ms) {
  const int64_t clamped = std::clamp<int64_t>(ms, 0, kLastTimeValue);
  const Result<TimeValue> time = PositionToTime(clamped);
  return time.ok() ? *time : kLastTimeValue;
}

int SubtitleFontSizeFor(int64_t areaPixels, int fontShift) {
  constexpr int64_t kAreaLimit = int64_t{1} << 60;  // keeps 3 * areaPixels in range
  const int64_t area = std::clamp(areaPixels, -kAreaLimit, kAreaLimit);
  // The shift is added after rounding. For 1920 x 1080 pixels, 7371264 / 116992 rounds to 63; a
  // shift of -60 would give 3, which the lower bound raises to 4.
  const int64_t size = RoundedQuotient(3 * area + 1150464, 116992) + fontShift;
  return static_cast<int>(std::clamp<int64_t>(size, 4, INT_MAX));
}

bool PanelOverlapsPicture(int areaWidth, int areaHeight, int vw, int vh, int panelWidth,
                          int panelHeight) {
  if (vw == 0) return false;
  const int64_t pictureHeight = int64_t{areaWidth} * vh / vw;
  // The bars above and below are equal, so measuring the panel from the top gives the same answer
  // as for one at the bottom edge. An area of 1600 x 1200 with a 1920 x 800 video has a picture
  // 666 high and bars of 267: a panel 200 high misses it, one 300 high meets it.
  const int64_t bar = (areaHeight - pictureHeight) / 2;
  // Rectangles meet when their intersection is not empty.
  const int64_t left = 0;
  const int64_t right = std::min<int64_t>(areaWidth, panelWidth);
  const int64_t top = std::max<int64_t>(bar, 0);
  const int64_t bottom = std::min<int64_t>(areaHeight - bar, panelHeight);
  return left < right && top < bottom;
}

SubtitleLoadResult SubtitleDisplay::LoadSubtitleFile(const std::string& path,
                                                     SubtitleReader reader) {
  CurrentCueIndex = 0;
  if (reader == nullptr) {
    return {SubtitleLoadResult::Kind::Raised, "No subtitle reader for " + path};
  }
  SubtitleLoadResult result = reader(path, *track_);
  FileForm = WideFormOfFile(path);
  Label.Encoding = DecideSubtitleEncoding(*track_, Guesser, ForcedEncoding);
  const bool completed = result.kind == SubtitleLoadResult::Kind::Completed;
  // A read that did not complete but left cues in the track takes neither branch, so Active and
  // the panel's visibility stay as they were.
  if (completed && !track_->Cues.empty()) {
    Active = true;
    Panel.Visible = true;
  } else if (track_->Cues.empty()) {
    Active = false;  // never walk an empty track
  }
  // Arms the one-shot Timer7Timer, which gives the last cue its end time from the media's
  // duration.
  if (completed && reader == &LoadSami) timer7Enabled_ = true;
  return result;
}

void SubtitleDisplay::ResetForOpen() {
  CurrentSubtitleFile.clear();
  Active = false;
  Panel.Visible = false;
  Label.Text = " ";
}

void SubtitleDisplay::ResyncCues(EngineTime position) {
  Label.Text = " ";
  if (!Active) return;
  const TimeValue now = CueTimeOf(EngineMs(position) + TimeShiftMs);
  const auto& cues = track_->Cues;
  // File order from the first cue; start times play no part and end times
  // need not be sorted, so this is a plain walk.
  const auto next = std::find_if(cues.begin(), cues.end(),
                                 [now](const SubtitleCue& cue) { return cue.EndTime > now; });
  if (next == cues.end()) {
    Active = false;
    return;
  }
  CurrentCueIndex = static_cast<int>(next - cues.begin());
}

void SubtitleDisplay::Timer7Timer(EngineTime duration) {
  timer7Enabled_ = false;
  if (!Active) return;
  if (track_->Cues.empty()) {
    Active = false;
    return;
  }
  track_->Cues.back().EndTime = CueTimeOf(EngineMs(duration));
}

int SubtitleDisplay::SubtitleFontSize(int64_t areaPixels) const {
  return SubtitleFontSizeFor(areaPixels, FontShift);
}

void SubtitleDisplay::AnchorPanel(int areaWidth, int areaHeight) {
  Panel.Width = areaWidth;
  Panel.Top = areaHeight - Panel.Height;
}

void SubtitleDisplay::LayoutSubtitlePanel(int areaHeight, int64_t areaPixels) {
  const int height = static_cast<int>(int64_t{areaHeight} * 73 / 273);
  // Keeps the bottom edge in place, so Top must be worked out while Height still holds the old
  // value.
  Panel.Top = Panel.Top + Panel.Height - height;
  Panel.Height = height;
  Label.FontSize = SubtitleFontSize(areaPixels);
}

bool SubtitleDisplay::PanelOverlapsPicture(const VideoArea& area) const {
  const int width = area.FullScreen ? area.ScreenWidth : area.ClientWidth;
  const int height = area.FullScreen ? area.ScreenHeight : area.ClientHeight;
  return tandomo::PanelOverlapsPicture(width, height, area.NativeWidth, area.NativeHeight,
                                       Panel.Width, Panel.Height);
}

void SubtitleDisplay::OverlayVisible(bool visible) {
  Panel.Fill = visible ? PanelFill::SeeThrough : PanelFill::Black;
}

void SubtitleDisplay::FullScreenFontStep(const VideoArea& area) {
  if (!Panel.Visible || !Active || !area.FullScreen) return;
  const int size = SubtitleFontSize(int64_t{area.ScreenWidth} * area.ScreenHeight);
  if (Label.FontSize != size) Label.FontSize = size;
}

void SubtitleDisplay::PanelColourStep(const VideoArea& area) {
  if (!Panel.Visible || !Active) return;
  Panel.Fill = PanelOverlapsPicture(area) ? PanelFill::SeeThrough : PanelFill::Black;
}

void SubtitleDisplay::CueStep(EngineTime position) {
  const int64_t ms = EngineMs(position) + TimeShiftMs;
  if (ms <= 0 || !Active) return;
  if (!IndexInTrack()) {  // the track changed under an active display
    Active = false;
    return;
  }
  const TimeValue now = CueTimeOf(ms);
  const SubtitleCue& cue = track_->Cues[static_cast<size_t>(CurrentCueIndex)];
  if (cue.StartTime <= now) {
    if (cue.Text.empty()) {
      Label.Text = " ";
    } else {
      Label.Text.assign(ShownCueText(cue.Text));
    }
  }
  // Tested after the start, so a cue already over is blanked in the same call. The index moves by
  // one cue per call at most; a following cue waits for the next call.
  if (cue.EndTime <= now) {
    Label.Text = " ";
    ++CurrentCueIndex;
    if (static_cast<size_t>(CurrentCueIndex) >= track_->Cues.size()) Active = false;
  }
}

bool SubtitleDisplay::IndexInTrack() const {
  return CurrentCueIndex >= 0 && static_cast<size_t>(CurrentCueIndex) < track_->Cues.size();
}

}  // namespace tandomo
