#include "app/settings_bridge.h"

#include "core/subtitles/subtitle_style.h"
#include "ui/main_window.h"
#include "ui/playlist_window.h"

namespace tandomo {

SettingsBridge::SettingsBridge(TForm1& main, TForm2& playlistWindow, Player& player,
                               Playlist& playlist, SubtitleDisplay& subtitles, PositionBar& bar)
    : main_(main),
      playlistWindow_(playlistWindow),
      player_(player),
      playlist_(playlist),
      subtitles_(subtitles),
      bar_(bar) {}

void SettingsBridge::CollectSettings(Settings& settings) {
  main_.Collect(settings);
  playlistWindow_.Collect(settings);
  StoreSubtitleStyle(subtitles_.Label.Style, settings);
  const PlaybackState& state = player_.state();
  settings.LastFile = state.CurrentFilePath;
  settings.LastPosition = bar_.Position();
  settings.LastDisplayName = state.CurrentDisplayName;
  settings.CurrentIndex = playlist_.CurrentIndex();
}

// The list is streamed to the file record by record: a long list is never
// held twice in memory.
Status SettingsBridge::SaveAutoPlaylist(const std::string& path) {
  return saver_.Save(playlist_, path);
}

}  // namespace tandomo
