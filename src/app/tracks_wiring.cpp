/*
 * Joins the track control, the per-file memory and the menus that show tracks and chapters. When a
 * file plays, AfterPlay looks up its remembered tracks and lets the control apply them. Choices
 * from menus and keys go to the control first, then update the subtitle check mark and the memory.
 * Chapter moves become transport seeks instead and are not remembered. Preferred languages are
 * read from the store at construction and written back when the options fields change.
 */
#include "app/tracks_wiring.h"

#include <QAction>
#include <QMenu>

#include "core/playback/media_engine.h"
#include "core/playback/transport.h"
#include "core/settings/registry_settings.h"
#include "core/store/key_value_store.h"
#include "core/subtitles/subtitle_display.h"
#include "core/text/media_texts.h"
#include "ui/language_preferences.h"
#include "ui/media_menus.h"
#include "ui/playlist_window.h"
#include "ui/position_slider.h"
#include "ui/tray_icon.h"

namespace tandomo {

namespace {

// The value's name is searched for, rather than its text tested, because an empty text is a valid
// choice and must not bring the fallback back.
std::vector<std::string> StoredLanguages(const KeyValueStore& store, const char* value,
                                         std::vector<std::string> fallback) {
  // Never written: the defaults. Written empty: no preference.
  for (const std::string& name : store.ValueNames(RegistryRoot::ClassesRoot, kProgramKey)) {
    if (name == value)
      return ParseLanguageList(store.ReadString(RegistryRoot::ClassesRoot, kProgramKey, value));
  }
  return fallback;
}

// The callbacks hold a reference to wiring, so the menus given this source must not outlive it.
// The model, with its text for the "off" item, is built anew at each request.
MediaMenuSource SourceFor(TracksWiring& wiring) {
  MediaMenuSource source;
  source.Model = [&wiring] { return wiring.control().Menu(MediaTextNow(MediaText::TrackOff)); };
  source.ChooseTrack = [&wiring](TrackKind kind, int id) { wiring.ChooseTrack(kind, id); };
  source.GoToChapter = [&wiring](int index) { wiring.GoToChapter(index); };
  return source;
}

}  // namespace

// control_ and memory_ are initialised from parts_, not from the moved-from parameter, which works
// because parts_ is declared before them in the class; keep that order.
TracksWiring::TracksWiring(TracksParts parts)
    : parts_(std::move(parts)),
      control_(parts_.Engine, parts_.Subtitles),
      memory_(parts_.MemoryFolder) {
  TrackPreferences preferences;
  preferences.Audio = StoredLanguages(parts_.Store, kAudioLanguagesValue, preferences.Audio);
  preferences.Subtitles =
      StoredLanguages(parts_.Store, kSubtitleLanguagesValue, preferences.Subtitles);
  control_.SetPreferences(std::move(preferences));
  (void)memory_.Load();  // a damaged memory is an empty one; the next choice rewrites it

  QMenu* popup = parts_.PlaylistWindow.popupMenu();
  playlistMenus_ = std::make_unique<MediaMenus>(
      popup, parts_.PlaylistWindow.menuAction(WindowText::Screenshotmode1));
  playlistMenus_->SetSource(SourceFor(*this));
  if (parts_.Tray) {
    trayMenus_ = std::make_unique<MediaMenus>(parts_.Tray->menu(),
                                              parts_.Tray->action(TrayItem::DesktopMode));
    trayMenus_->SetSource(SourceFor(*this));
  }
  if (parts_.OptionsPage) {
    languages_ = new LanguagePreferenceFields(parts_.OptionsPage);
    languages_->SetTexts(AudioLanguagesText(), SubtitleLanguagesText());
    // The callback is attached after the fields are filled, so the initial texts cannot come back
    // through SetLanguages and be written to the store.
    languages_->SetOnChange([this](const std::string& audio, const std::string& subtitles) {
      SetLanguages(audio, subtitles);
    });
  }
}

// Defined here because the unique_ptr members need the complete MediaMenus type, which the header
// only declares.
TracksWiring::~TracksWiring() = default;

void TracksWiring::AfterPlay(const std::string& path, bool subtitleFileFound) {
  // Set first, since Remember files any later choice under this path.
  currentPath_ = path;
  std::optional<RememberedTracks> remembered;
  if (std::optional<FileRecord> record = memory_.Find(path)) remembered = TracksOf(*record);
  control_.AfterOpen(remembered, subtitleFileFound);
  // The cast gives null for a missing bar or another kind of widget, and the chapter marks are
  // then skipped.
  if (auto* bar = dynamic_cast<PositionSlider*>(parts_.PositionBar))
    bar->SetMarks(ChapterMarks(parts_.Engine.ListChapters(), parts_.Engine.GetDuration()));
  parts_.PlaylistWindow.SetSubtitlesChecked(parts_.Subtitles.Panel.Visible);
}

void TracksWiring::ApplyLanguage(int languageIndex) {
  playlistMenus_->ApplyLanguage(languageIndex);
  if (trayMenus_) trayMenus_->ApplyLanguage(languageIndex);
  if (languages_) languages_->ApplyLanguage(languageIndex);
}

void TracksWiring::AfterChoice() {
  parts_.PlaylistWindow.SetSubtitlesChecked(parts_.Subtitles.Panel.Visible);
  Remember();
}

void TracksWiring::Remember() {
  // Without a choice made by the user nothing is written, so tracks picked automatically do not
  // enter the memory.
  if (const std::optional<RememberedTracks> choice = control_.UserChoice())
    (void)memory_.Update(currentPath_, TrackFields(*choice));
}

void TracksWiring::ChooseTrack(TrackKind kind, int id) {
  const Status chosen =
      kind == TrackKind::Audio ? control_.ChooseAudio(id) : control_.ChooseSubtitles(id);
  // A refused choice leaves both the check mark and the memory as they were.
  if (chosen.ok()) AfterChoice();
}

void TracksWiring::CycleAudio() {
  control_.CycleAudio();
  AfterChoice();
}

void TracksWiring::CycleSubtitles() {
  control_.CycleSubtitles();
  AfterChoice();
}

// An empty target means there is no chapter to go to, and the position stays. One bar unit is 100
// ms and the remainder is cut off: a chapter at 83,450 ms seeks to unit 834, up to a tenth of a
// second before its start.
void TracksWiring::SeekToTarget(std::optional<EngineTime> target) {
  if (!target) return;
  // The transport's seek, in position-bar units, also places the cues.
  parts_.Seeker.SeekTo(SeekMode::Show, static_cast<int>(EngineTimeToMs(*target) / 100));
}

void TracksWiring::NextChapter() { SeekToTarget(control_.NextChapterTarget()); }
void TracksWiring::PreviousChapter() { SeekToTarget(control_.PreviousChapterTarget()); }
void TracksWiring::GoToChapter(int index) { SeekToTarget(control_.ChapterTarget(index)); }

std::string TracksWiring::AudioLanguagesText() const {
  return LanguageListText(control_.preferences().Audio);
}

std::string TracksWiring::SubtitleLanguagesText() const {
  return LanguageListText(control_.preferences().Subtitles);
}

// The typed texts are parsed first and the store receives the parsed lists written out again, not
// the raw input. The control takes the lists last, because the move empties them.
void TracksWiring::SetLanguages(const std::string& audio, const std::string& subtitles) {
  TrackPreferences preferences;
  preferences.Audio = ParseLanguageList(audio);
  preferences.Subtitles = ParseLanguageList(subtitles);
  (void)parts_.Store.WriteString(RegistryRoot::ClassesRoot, kProgramKey, kAudioLanguagesValue,
                                 LanguageListText(preferences.Audio));
  (void)parts_.Store.WriteString(RegistryRoot::ClassesRoot, kProgramKey, kSubtitleLanguagesValue,
                                 LanguageListText(preferences.Subtitles));
  control_.SetPreferences(std::move(preferences));
}

}  // namespace tandomo
