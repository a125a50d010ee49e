#pragma once
// The tracks and chapters of the open file as the user controls them: the
// menus' model, the choice of a track from a menu or a key, the text of an
// embedded subtitle track drawn by the program's own subtitle label, and the
// targets of the chapter commands. An embedded text track takes the place of
// a subtitle file for as long as it is chosen: the file's cues stop
// (display.Active is cleared) and every tick shows the engine's current text
// of the track, in the time shift the display has.

#include <optional>
#include <string>
#include <vector>

#include "core/playback/media_engine.h"
#include "core/playback/track_choice.h"
#include "core/subtitles/subtitle_display.h"

namespace tandomo {

// What a file remembers of its tracks (the per-file memory gives it).
struct RememberedTracks {
  int AudioId = 0;     // 0: nothing remembered
  int SubtitleId = 0;  // with SubtitleChosen: 0 is "Off"
  bool SubtitleChosen = false;
};

class TrackControl {
 public:
  TrackControl(MediaEngine& engine, SubtitleDisplay& display)
      : engine_(engine), display_(display) {}

  void SetPreferences(TrackPreferences preferences) { preferences_ = std::move(preferences); }
  const TrackPreferences& preferences() const { return preferences_; }

  // After a file opened: the remembered tracks of the file, else those its
  // languages pick; with a subtitle file beside the media (loaded before),
  // the file wins and no embedded subtitles are chosen at all.
  void AfterOpen(const std::optional<RememberedTracks>& remembered, bool subtitleFileLoaded);
  // The choice as the per-file memory keeps it, once the user chose.
  std::optional<RememberedTracks> UserChoice() const { return userChoice_; }

  MediaMenuModel Menu(const std::string& offText) const;
  Status ChooseAudio(int id);
  // 0 switches the embedded subtitles off and hides the panel.
  Status ChooseSubtitles(int id);
  void CycleAudio();
  void CycleSubtitles();

  // The chosen embedded text track, 0 for none.
  int EmbeddedTrack() const { return embedded_; }
  // The tick's step for an embedded track: the label shows the engine's
  // current text (after the cue step, which an embedded track stops). A
  // subtitle file loaded meanwhile (the display active again) ends the
  // track, and the file's cues are shown.
  void EmbeddedCueStep();

  // Where the chapter commands seek to (engine time); nothing when there is
  // nowhere to go.
  std::optional<EngineTime> NextChapterTarget() const;
  std::optional<EngineTime> PreviousChapterTarget() const;
  std::optional<EngineTime> ChapterTarget(int index) const;

 private:
  Status SelectSubtitles(int id);

  MediaEngine& engine_;
  SubtitleDisplay& display_;
  TrackPreferences preferences_;
  std::optional<RememberedTracks> userChoice_;
  int embedded_ = 0;
  bool encodingDecided_ = false;
  std::optional<int> shiftApplied_;
  std::string lastText_;
};

}  // namespace tandomo
