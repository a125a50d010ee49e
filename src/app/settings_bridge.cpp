#include "app/settings_bridge.h"

#include "core/subtitles/subtitle_style.h"
#include "ui/main_window.h"
#include "ui/playlist_window.h"

namespace tandomo {

SettingsBridge::SettingsBridge(TForm1& main, TForm2& playlistWindow, Player& player,
                               Playlist& playlist, SubtitleDisplay& subtitles, PositionBar& bar,
                               std::string autoPlaylistPath)
    : main_(main),
      playlistWindow_(playlistWindow),
      player_(player),
      playlist_(playlist),
      subtitles_(subtitles),
      bar_(bar),
      autoPlaylistPath_(std::move(autoPlaylistPath)) {}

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

std::optional<std::string> SettingsBridge::AutoPlaylistBytes() {
  if (!saver_.NeedsWrite(playlist_, autoPlaylistPath_)) return std::nullopt;
  return playlist_.EncodedBytes();
}

void SettingsBridge::AutoPlaylistWritten(const std::string& path) {
  saver_.Written(playlist_, path);
}

}  // namespace tandomo
