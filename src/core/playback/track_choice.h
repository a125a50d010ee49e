#pragma once
// The choice among a file's audio and subtitle tracks and its chapters: the
// texts the menus show, the next track of a cycle, the chapter before and
// after a position, and the tracks picked for a newly opened file from the
// preferred languages.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/playback/media_engine.h"

namespace tandomo {

// "2: ukr — Дубляж": the track's number, then its language and its title as
// the file gives them, whichever it has.
std::string TrackLabel(const MediaTrack& track);
// "0:02:00  Середина": the chapter's start (hours:minutes:seconds), its title.
std::string ChapterLabel(const MediaChapter& chapter);

struct MenuItemModel {
  std::string Label;
  int Id = 0;  // track id (0: "Off"), or chapter index
  bool Checked = false;
  bool operator==(const MenuItemModel&) const = default;
};

struct MediaMenuModel {
  std::vector<MenuItemModel> Audio;
  std::vector<MenuItemModel> Subtitles;  // "Off" first
  std::vector<MenuItemModel> Chapters;   // the one playing ticked
};

// offText is the subtitle menu's "Off" in the current language.
MediaMenuModel BuildMediaMenuModel(const std::vector<MediaTrack>& tracks, int audioId,
                                   int subtitleId, const std::vector<MediaChapter>& chapters,
                                   EngineTime position, const std::string& offText);

// The track after current among those of kind, in the file's order, back to
// the first after the last; subtitles pass through 0 ("Off") after the last.
// current itself when the file has no other choice.
int NextTrackId(const std::vector<MediaTrack>& tracks, TrackKind kind, int current);

// The index of the chapter playing at position (the last that starts at or
// before it); -1 before the first or without chapters.
int ChapterAt(const std::vector<MediaChapter>& chapters, EngineTime position);
// Where "next chapter" goes: the start of the first chapter after position;
// nothing after the last.
std::optional<EngineTime> NextChapterStart(const std::vector<MediaChapter>& chapters,
                                           EngineTime position);
// Where "previous chapter" goes: the start of the chapter before the one
// playing, or the start of the one playing when more than kChapterRestartMs
// of it have played; nothing without chapters.
inline constexpr int64_t kChapterRestartMs = 2000;
std::optional<EngineTime> PreviousChapterStart(const std::vector<MediaChapter>& chapters,
                                               EngineTime position);

// Where the chapters begin, as parts of the duration (0..1), for the marks
// on the position bar; the chapter at the very start has none.
std::vector<double> ChapterMarks(const std::vector<MediaChapter>& chapters, EngineTime duration);

// Language codes as the options dialog lists them: "rus, ukr" gives {"rus",
// "ukr"} (commas, semicolons or spaces between, lower-cased, empty parts
// dropped).
std::vector<std::string> ParseLanguageList(std::string_view text);
std::string LanguageListText(const std::vector<std::string>& codes);
// True when the track's language is code, also across the two- and
// three-letter forms of the same language ("ru" and "rus", "uk" and "ukr").
bool LanguageMatches(std::string_view trackLanguage, std::string_view code);

struct TrackPreferences {
  std::vector<std::string> Audio{"rus", "ukr"};
  std::vector<std::string> Subtitles{"rus", "ukr"};
};

struct TrackPick {
  int AudioId = 0;     // 0: leave the engine's own choice
  int SubtitleId = 0;  // 0: no subtitles
};

// The tracks a file starts with: the audio track of the first preferred
// language the file has (else the engine's own, the first); subtitles of the
// first preferred subtitle language only when the audio chosen is in none of
// the preferred audio languages.
TrackPick PickTracks(const std::vector<MediaTrack>& tracks, const TrackPreferences& preferences);

}  // namespace tandomo
