#pragma once
// The open file's tracks and chapters: their submenus in the playlist
// window's popup menu (after the subtitle commands) and in the tray menu,
// their keys, the embedded subtitle text drawn by the subtitle label, the
// preferred languages of the options dialog and the per-file memory of the
// tracks chosen.

#include <QWidget>

#include <memory>
#include <string>

#include "core/playback/file_memory.h"
#include "core/playback/track_control.h"
#include "core/store/key_value_store.h"

namespace tandomo {

class LanguagePreferenceFields;
class MediaEngine;
class MediaMenus;
class SubtitleDisplay;
class TForm2;
class TrayIcon;
class Transport;

struct TracksParts {
  MediaEngine& Engine;
  SubtitleDisplay& Subtitles;
  TForm2& PlaylistWindow;
  TrayIcon* Tray;            // null without a tray
  Transport& Seeker;         // seeks to chapters
  std::string MemoryFolder;  // the config folder
  QWidget* OptionsPage;      // the page that shows the preferred languages
  QWidget* PositionBar;      // the main window's, which marks the chapters
  KeyValueStore Store;       // the preferred languages
};

class TracksWiring {
 public:
  explicit TracksWiring(TracksParts parts);
  ~TracksWiring();

  // The open's hook: the file plays.
  void AfterPlay(const std::string& path, bool subtitleFileFound);
  // The position tick, after the cue step.
  void Tick() { control_.EmbeddedCueStep(); }
  void ApplyLanguage(int languageIndex);

  void ChooseTrack(TrackKind kind, int id);
  void CycleAudio();
  void CycleSubtitles();
  void NextChapter();
  void PreviousChapter();
  void GoToChapter(int index);

  // The preferred languages as the options dialog shows them ("rus, ukr")
  // and their change, kept in the program's store.
  std::string AudioLanguagesText() const;
  std::string SubtitleLanguagesText() const;
  void SetLanguages(const std::string& audio, const std::string& subtitles);

  TrackControl& control() { return control_; }
  MediaMenus& playlistMenus() { return *playlistMenus_; }

 private:
  void Remember();
  void SeekToTarget(std::optional<EngineTime> target);
  void AfterChoice();

  TracksParts parts_;
  TrackControl control_;
  FileMemory memory_;
  std::string currentPath_;
  std::unique_ptr<MediaMenus> playlistMenus_;
  std::unique_ptr<MediaMenus> trayMenus_;
  LanguagePreferenceFields* languages_ = nullptr;  // owned by the options page
};

// The store's values of the preferred languages (under the program's key).
inline constexpr const char* kAudioLanguagesValue = "AudioLanguages";
inline constexpr const char* kSubtitleLanguagesValue = "SubtitleLanguages";

}  // namespace tandomo
