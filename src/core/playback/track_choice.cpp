/*
 * Works out menu texts, track cycles, chapter jumps and starting tracks from lists handed in by
 * the caller. The functions keep no state and do not touch the engine, so a caller such as
 * TrackControl fetches the lists, asks here and carries out the answer itself. The chapter
 * functions expect chapters in ascending order of start. Track id 0 means "Off" for subtitles and
 * "no pick" for audio, so it cannot stand for a real track.
 */
#include "core/playback/track_choice.h"

#include <cctype>
#include <cstdio>

namespace tandomo {

namespace {

// The two- and three-letter codes of the languages this player's users
// meet most; codes not listed compare as they stand.
constexpr std::pair<std::string_view, std::string_view> kLanguagePairs[] = {
    {"ru", "rus"}, {"uk", "ukr"}, {"en", "eng"}, {"be", "bel"}, {"de", "ger"}, {"de", "deu"},
    {"fr", "fre"}, {"fr", "fra"}, {"pl", "pol"}, {"ja", "jpn"}, {"es", "spa"}, {"it", "ita"},
};

std::string Lowered(std::string_view text) {
  std::string out(text);
  // The cast matters: tolower is undefined for negative values, which bytes above 127 become where
  // char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Brings a code to one form for comparing. The first matching row wins, so "de" gives "ger" and
// never "deu"; the two lines after the loop bring "deu" and "fra" to that same form. The result
// may be a view of the argument, so the caller's string must outlive it.
std::string_view ThreeLetter(std::string_view code) {
  for (const auto& [two, three] : kLanguagePairs) {
    if (code == two) return three;
  }
  if (code == "deu") return "ger";
  if (code == "fra") return "fre";
  return code;
}

}  // namespace

std::string TrackLabel(const MediaTrack& track) {
  // A track with only a title gives "2: Title", and one with neither gives just "2:".
  std::string label = std::to_string(track.Id) + ":";
  if (!track.Language.empty()) label += " " + track.Language;
  if (!track.Title.empty()) label += (track.Language.empty() ? " " : " — ") + track.Title;
  return label;
}

std::string ChapterLabel(const MediaChapter& chapter) {
  // Whole seconds, with the fraction cut off: 3725900 ms gives 3725 s, shown as 1:02:05.
  const int64_t seconds = EngineTimeToMs(chapter.Start) / 1000;
  char time[32];
  std::snprintf(time, sizeof time, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return chapter.Title.empty() ? std::string(time) : std::string(time) + "  " + chapter.Title;
}

MediaMenuModel BuildMediaMenuModel(const std::vector<MediaTrack>& tracks, int audioId,
                                   int subtitleId, const std::vector<MediaChapter>& chapters,
                                   EngineTime position, const std::string& offText) {
  MediaMenuModel model;
  // "Off" is there even for a file without subtitle tracks, and it is ticked when the selected id
  // is 0.
  model.Subtitles.push_back({offText, 0, subtitleId == 0});
  for (const MediaTrack& track : tracks) {
    if (track.Kind == TrackKind::Audio)
      model.Audio.push_back({TrackLabel(track), track.Id, track.Id == audioId});
    else
      model.Subtitles.push_back({TrackLabel(track), track.Id, track.Id == subtitleId});
  }
  const int playing = ChapterAt(chapters, position);
  // A chapter's Id is its index in the list, the number TrackControl::ChapterTarget takes.
  for (size_t i = 0; i < chapters.size(); ++i)
    model.Chapters.push_back(
        {ChapterLabel(chapters[i]), static_cast<int>(i), static_cast<int>(i) == playing});
  return model;
}

int NextTrackId(const std::vector<MediaTrack>& tracks, TrackKind kind, int current) {
  std::vector<int> ids;
  // With subtitle tracks 3 and 4 the ring is 0, 3, 4: 0 leads to 3, and 4 leads back to 0. Because
  // of this entry, only audio can find the list empty below.
  if (kind == TrackKind::Subtitle) ids.push_back(0);
  for (const MediaTrack& track : tracks) {
    if (track.Kind == kind) ids.push_back(track.Id);
  }
  if (ids.empty()) return current;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == current) return ids[(i + 1) % ids.size()];
  }
  // Reached when current is not in the ring. Subtitles then skip the leading 0 and go to the first
  // real track; audio takes its first track.
  return ids.size() > 1 && kind == TrackKind::Subtitle ? ids[1] : ids[0];
}

int ChapterAt(const std::vector<MediaChapter>& chapters, EngineTime position) {
  int found = -1;
  for (size_t i = 0; i < chapters.size(); ++i) {
    // No break here: the last match wins, so of two chapters with the same start the later one
    // counts.
    if (chapters[i].Start <= position) found = static_cast<int>(i);
  }
  return found;
}

std::optional<EngineTime> NextChapterStart(const std::vector<MediaChapter>& chapters,
                                           EngineTime position) {
  for (const MediaChapter& chapter : chapters) {
    // Strictly greater, so a position exactly on a chapter's start moves on instead of staying
    // there.
    if (chapter.Start > position) return chapter.Start;
  }
  return std::nullopt;
}

std::optional<EngineTime> PreviousChapterStart(const std::vector<MediaChapter>& chapters,
                                               EngineTime position) {
  if (chapters.empty()) return std::nullopt;
  const int playing = ChapterAt(chapters, position);
  // Before the first chapter there is none to go back to, so the jump goes forward to its start.
  if (playing < 0) return chapters.front().Start;
  const EngineTime start = chapters[static_cast<size_t>(playing)].Start;
  // With starts at 0, 60 and 120 s, a position of 125 s returns to 120 s, while 121 s goes to 60
  // s. Exactly 2000 ms is still not enough for a restart. The first chapter can only restart.
  if (position - start > MsToEngineTime(kChapterRestartMs) || playing == 0) return start;
  return chapters[static_cast<size_t>(playing - 1)].Start;
}

std::vector<double> ChapterMarks(const std::vector<MediaChapter>& chapters, EngineTime duration) {
  std::vector<double> marks;
  // Also keeps the division below away from zero.
  if (duration <= 0) return marks;
  for (const MediaChapter& chapter : chapters) {
    // For a duration of 100 s, starts at 0, 25 and 100 s leave the single mark 0.25.
    if (chapter.Start <= 0 || chapter.Start >= duration) continue;
    marks.push_back(static_cast<double>(chapter.Start) / static_cast<double>(duration));
  }
  return marks;
}

std::vector<std::string> ParseLanguageList(std::string_view text) {
  std::vector<std::string> codes;
  std::string part;
  auto flush = [&] {
    if (!part.empty()) codes.push_back(Lowered(part));
    part.clear();
  };
  for (char c : text) {
    if (c == ',' || c == ';' || c == ' ' || c == '\t') {
      flush();
    } else {
      part += c;
    }
  }
  // The last code has no separator after it, so it is stored here. "RUS; ukr,,en" gives rus, ukr,
  // en.
  flush();
  return codes;
}

std::string LanguageListText(const std::vector<std::string>& codes) {
  std::string text;
  for (const std::string& code : codes) {
    if (!text.empty()) text += ", ";
    text += code;
  }
  return text;
}

bool LanguageMatches(std::string_view trackLanguage, std::string_view code) {
  // Without this check two empty strings would compare as equal.
  if (trackLanguage.empty() || code.empty()) return false;
  const std::string a = Lowered(trackLanguage);
  const std::string b = Lowered(code);
  return a == b || ThreeLetter(a) == ThreeLetter(b);
}

TrackPick PickTracks(const std::vector<MediaTrack>& tracks, const TrackPreferences& preferences) {
  TrackPick pick;
  const MediaTrack* audio = nullptr;
  // The preference order leads, not the file's: with "rus, ukr" and tracks 1 ukr and 2 rus, track
  // 2 is picked.
  for (const std::string& code : preferences.Audio) {
    for (const MediaTrack& track : tracks) {
      if (track.Kind == TrackKind::Audio && LanguageMatches(track.Language, code)) {
        audio = &track;
        break;
      }
    }
    // The inner break leaves only the track loop; this one keeps a later language from replacing
    // the match.
    if (audio) break;
  }
  if (audio) {
    pick.AudioId = audio->Id;
    return pick;  // the audio is in a preferred language: no subtitles
  }
  // No preferred audio: the engine's first track plays; subtitles help.
  for (const std::string& code : preferences.Subtitles) {
    for (const MediaTrack& track : tracks) {
      if (track.Kind == TrackKind::Subtitle && LanguageMatches(track.Language, code)) {
        pick.SubtitleId = track.Id;
        return pick;
      }
    }
  }
  return pick;
}

}  // namespace tandomo
