#pragma once
// The texts of tracks, chapters and other players' playlists, in their
// English form and in Russian (language 0) and Ukrainian (language 1), UTF-8.
// The windows that show them are told the language when it changes;
// MediaTextNow gives the form of the language applied last.

#include <string>

namespace tandomo {

enum class MediaText {
  AudioTracks,     // submenu of the audio tracks
  SubtitleTracks,  // submenu of the subtitle tracks
  TrackOff,        // the subtitle submenu's first item
  NoTracks,        // shown greyed when a file has none
  Chapters,        // submenu of the chapters
  ListFilterOwn,   // the open-list and save dialogs' filters
  ListFilterM3u8,
  ListFilterOther,
  ListFilterAll,
  ListEntriesUnreadable,  // %1 count, %2 the first path
  PreferredAudio,         // options dialog
  PreferredSubtitles,
  PreferredHint,
};
inline constexpr int kMediaTextCount = 13;

// The form of language 0 or 1; the English form for any other index.
std::string MediaTextFor(MediaText id, int languageIndex);
// The form of the language given to ApplyMediaTextLanguage last (English
// before any).
std::string MediaTextNow(MediaText id);
void ApplyMediaTextLanguage(int languageIndex);

}  // namespace tandomo
