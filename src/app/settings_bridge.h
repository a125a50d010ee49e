#pragma once
// The windows and the player as the settings store sees them at save time.

#include <cstdint>
#include <string>

#include "core/playback/player.h"
#include "core/playback/position_bar.h"
#include "core/playlist/auto_playlist.h"
#include "core/playlist/playlist.h"
#include "core/settings/settings_store.h"
#include "core/subtitles/subtitle_display.h"

namespace tandomo {

class TForm1;
class TForm2;

class SettingsBridge : public SettingsSource {
 public:
  SettingsBridge(TForm1& main, TForm2& playlistWindow, Player& player, Playlist& playlist,
                 SubtitleDisplay& subtitles, PositionBar& bar);

  void CollectSettings(Settings& settings) override;
  // Writes the playlist when it changed since the last save, or the file is
  // gone or was replaced by someone else (inode, size or modification time
  // changed); the auto-save runs every few seconds and long lists are large.
  Status SaveAutoPlaylist(const std::string& path) override;
  int32_t PositionBarUnits() override { return bar_.Position(); }

 private:
  TForm1& main_;
  TForm2& playlistWindow_;
  Player& player_;
  Playlist& playlist_;
  SubtitleDisplay& subtitles_;
  PositionBar& bar_;
  AutoPlaylistSaver saver_;
};

}  // namespace tandomo
