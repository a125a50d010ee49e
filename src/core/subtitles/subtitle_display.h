#pragma once
// Showing the loaded subtitle track over the video in step with playback: the
// display state, the subtitle panel and label at the bottom of the video area
// (as plain state: the video widget paints them), loading, the cue step of the
// position tick, placing the cue after a seek, and the rules by which the
// panel height and the font size follow the video area.
//
// Everything runs on the user-interface thread. Times read from the engine
// are in 100-ns units; they reach the cue time scale through PositionToTime.
//
// Use from the main window (display is its one SubtitleDisplay):
//   Settings handed over:  display.Label.Style = SubtitleStyleFromSettings(s)
//   CollectSettings:       StoreSubtitleStyle(display.Label.Style, s)
//   Opening a media file:  display.ResetForOpen(); then, for a companion file,
//                          display.CurrentSubtitleFile = path;
//                          display.LoadSubtitleFile(path, reader)
//                          (a Raised result stops the open); afterwards tick
//                          "Subs Enabled" as display.Panel.Visible and start
//                          the one-shot 1000 ms timer if display.Timer7Enabled()
//   That timer's event:    display.Timer7Timer(engine.GetDuration())
//   Position bar's timer:  DSTrackBar1Timer(display, TickInputFrom(engine, area),
//                          duties) (subtitle_tick.h), then repaint the video
//   After a seek:          display.ResyncCues(engine.GetCurrentPosition())
//   Window layout:         display.AnchorPanel(areaWidth, areaHeight);
//                          display.LayoutSubtitlePanel(areaHeight,
//                              int64_t{areaHeight} * display.Panel.Width)
//   Entering full screen:  display.AnchorPanel(SW, SH);
//                          display.LayoutSubtitlePanel(SH, int64_t{SW} * SH)
//   "Subs Enabled":        display.Panel.Visible = checked
//   Video output shown or hidden: display.OverlayVisible(shown)
//   Painting (paintGL):    SubtitlePainter::Paint(painter, display, areaOrigin)

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/text_encoding.h"
#include "core/playback/media_engine.h"
#include "core/subtitles/subtitle_cue.h"
#include "core/subtitles/subtitle_encoding.h"
#include "core/subtitles/subtitle_reader.h"
#include "core/subtitles/subtitle_style.h"
#include "core/subtitles/wide_text.h"

namespace tandomo {

// How the panel behind the label is filled.
enum class PanelFill {
  SeeThrough,  // the picture stays visible around the glyphs
  Black,       // the video window's background, matching the letterbox bar
};

// The panel inside the video area (the screen in full screen): full width, at
// the bottom, hidden until subtitles are shown. Its visibility is the user's
// switch for subtitles ("Subs Enabled" is ticked exactly when it is visible).
struct SubtitlePanel {
  bool Visible = false;
  int Top = 136;  // pixels from the top of the video area
  int Width = 385;
  int Height = 73;
  PanelFill Fill = PanelFill::Black;
};

// The most of a cue's text the label takes: far more than the largest panel
// shows at the smallest font, and little enough that laying it out takes a
// fraction of a frame. A longer cue (a file with a line of megabytes) is
// shown cut, not laid out whole on every paint.
inline constexpr size_t kMaxShownCueBytes = 2048;

// The start of text that the label shows: at most kMaxShownCueBytes, cut
// before a UTF-8 sequence or a CR LF that the limit would split.
std::string_view ShownCueText(std::string_view text);

// The label that fills the panel.
struct SubtitleLabel {
  std::string Text = " ";  // bytes of the cue shown; a single space when none is
  // How the cue bytes are shown: the encoding decided for the loaded file.
  TextEncoding Encoding = TextEncoding::Utf8;
  int FontSize = 12;  // points (at 96 dots per inch); set by the layout
  SubtitleStyle Style;
};

// What the window knows about the video area when it asks.
struct VideoArea {
  int ClientWidth = 0;  // the video window's client size
  int ClientHeight = 0;
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  bool FullScreen = false;
  int NativeWidth = 0;  // the video's native size; 0 x 0 when unknown
  int NativeHeight = 0;
};

// The last time the cue time scale can represent: 23:59:59,999.
inline constexpr TimeValue kLastTimeValue = kTimeValueLimit - 1;

// A position in milliseconds on the cue time scale. Values of 24 hours or
// more count as the last representable time, values below zero as zero.
TimeValue CueTimeOf(int64_t ms);

// N((3 * areaPixels + 1150464) / 116992), a half going to the even
// neighbour, plus fontShift; at least 4.
int SubtitleFontSizeFor(int64_t areaPixels, int fontShift);

// Whether the picture of native size vw x vh, fitted to the width of an area
// of areaWidth x areaHeight with equal bars above and below, meets the
// rectangle (0, 0, panelWidth, panelHeight). False when vw is 0 (no picture
// size known).
bool PanelOverlapsPicture(int areaWidth, int areaHeight, int vw, int vh, int panelWidth,
                          int panelHeight);

class SubtitleDisplay {
 public:
  explicit SubtitleDisplay(SubtitleTrack& track = CurrentSubtitleTrack()) : track_(&track) {}

  // The display state; nothing of it is saved between runs. While Active the
  // track holds at least one cue and CurrentCueIndex names one of them.
  bool Active = false;
  int CurrentCueIndex = 0;  // the cue waited for or shown; moves forward only
  int TimeShiftMs = 0;      // added to the position; positive shows cues earlier
  int FontShift = 0;        // points added to every computed font size
  std::string CurrentSubtitleFile;

  SubtitlePanel Panel;
  SubtitleLabel Label;
  // The form the loaded file's text has on disk: UTF-16 or UTF-32 (whose
  // cues are read as UTF-8), else None.
  WideForm FileForm = WideForm::None;

  // Used when a file loads to decide its encoding: the charset detector
  // (none: every text that is not UTF-8 is CP1251) and the encoding the user
  // forced, if any.
  CharsetGuesser Guesser;
  std::optional<TextEncoding> ForcedEncoding;

  const SubtitleTrack& Track() const { return *track_; }

  // Resets CurrentCueIndex and runs the reader on path, then decides the
  // encoding its cues are shown in (Label.Encoding). A completed read with
  // at least one cue activates the display and shows the panel. A completed
  // SAMI read starts Timer7. Otherwise Active stays as it was, unless the
  // track is now empty. The caller sets CurrentSubtitleFile.
  SubtitleLoadResult LoadSubtitleFile(const std::string& path, SubtitleReader reader);

  // Before a media file is opened: no subtitle file, inactive, panel hidden,
  // label blank. The time shift, font shift and style stay.
  void ResetForOpen();

  // After a seek or a change of time shift or file: blanks the label and
  // waits for the first cue, in file order, that has not ended at the
  // position; deactivates when there is none.
  void ResyncCues(EngineTime position);

  // Timer7, a one-shot 1000 ms timer: started by a completed SAMI load; the
  // window starts its timer when this turns true after LoadSubtitleFile.
  bool Timer7Enabled() const { return timer7Enabled_; }
  // Timer7's event, with the engine's duration of the open media: gives the
  // last cue its end.
  void Timer7Timer(EngineTime duration);

  // The font size for an area of areaPixels pixels, with FontShift.
  int SubtitleFontSize(int64_t areaPixels) const;

  // Width and bottom anchoring: the panel spans the area's width and its
  // bottom edge sits on the area's bottom edge.
  void AnchorPanel(int areaWidth, int areaHeight);
  // Panel height areaHeight * 73 / 273 with the bottom edge kept in place,
  // and the font size for areaPixels.
  void LayoutSubtitlePanel(int areaHeight, int64_t areaPixels);

  // The panel against the picture in the area: the screen in full screen,
  // else the video window's client area.
  bool PanelOverlapsPicture(const VideoArea& area) const;
  // The video window's overlay became visible or hidden.
  void OverlayVisible(bool visible);

  // The subtitle steps of the position tick (see DSTrackBar1Timer).
  void FullScreenFontStep(const VideoArea& area);
  void PanelColourStep(const VideoArea& area);
  void CueStep(EngineTime position);

 private:
  bool IndexInTrack() const;

  SubtitleTrack* track_;
  bool timer7Enabled_ = false;
};

}  // namespace tandomo
