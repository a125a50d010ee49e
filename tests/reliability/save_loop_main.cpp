// Saves the player's files in a loop, through the same routines the player
// saves them with, until it is killed. The kill tests start it, wait for its
// first save and kill it at a random moment; then they look at what it left.
//
//   tandomo-save-loop autosave FOLDER MEDIA...   SaveAll into FOLDER (store in
//       FOLDER/store); save k has the playlist of the first 1 + k % n media,
//       Volume k, PlaylistFontName "Font k" and the Timer value 1000 + k.
//   tandomo-save-loop playlist FILE MEDIA...     SavePlaylistFile of the first
//       1 + k % n media.
//   tandomo-save-loop tag AVI DATAFOLDER         WriteTag with Title "Title k"
//       and Artist "Artist", the backup in DATAFOLDER.
//
// Prints "ready" once the first save is done, then saves without a pause.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/playlist/m4u_format.h"
#include "core/playlist/playlist.h"
#include "core/settings/settings_store.h"
#include "core/store/key_value_store.h"
#include "core/tags/avi_tag.h"

namespace {

using namespace tandomo;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "save loop: %s\n", what.c_str());
  std::exit(2);
}

Playlist ListOf(const std::vector<std::string>& media, size_t count) {
  Playlist list;
  for (size_t i = 0; i < count; ++i)
    if (!list.AddFile(media[i]).ok()) Fail("cannot add " + media[i]);
  return list;
}

class LoopSource : public SettingsSource {
 public:
  LoopSource(const std::vector<std::string>& media) : media_(media) {}
  void Next() { ++k_; }
  void CollectSettings(Settings& settings) override {
    settings.Volume = k_;
    settings.PlaylistFontName = "Font " + std::to_string(k_);
    settings.AutoSavePeriodMs = 1000 + k_;
    settings.AutoSaveEnabled = true;
  }
  Status SaveAutoPlaylist(const std::string& path) override {
    return WriteM4uFile(path,
                        ListOf(media_, 1 + static_cast<size_t>(k_) % media_.size()).Entries());
  }
  int32_t PositionBarUnits() override { return 100; }

 private:
  const std::vector<std::string>& media_;
  int32_t k_ = 0;
};

void Ready() {
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) Fail("usage: tandomo-save-loop autosave|playlist|tag PATH ...");
  const std::string mode = argv[1];
  const std::string path = argv[2];
  const std::vector<std::string> rest(argv + 3, argv + argc);

  if (mode == "autosave") {
    SettingsStore store(path, StartArguments{}, KeyValueStore(path + "/store"));
    LoopSource source(rest);
    for (bool first = true;; first = false) {
      if (Status saved = store.SaveAll(source); !saved) Fail(saved.message());
      if (first) Ready();
      source.Next();
    }
  }
  if (mode == "playlist") {
    for (size_t k = 0;; ++k) {
      if (Status saved = ListOf(rest, 1 + k % rest.size()).SavePlaylistFile(path); !saved)
        Fail(saved.message());
      if (k == 0) Ready();
    }
  }
  if (mode == "tag") {
    const TagBackupPaths backup{rest[0] + "/TDavi.fil", rest[0] + "/TDavi.tag"};
    for (size_t k = 0;; ++k) {
      const TAviTag tag{"Artist", "Title " + std::to_string(k), "", "", "Comment"};
      if (Status written = WriteTag(path, tag, backup); !written) Fail(written.message());
      if (k == 0) Ready();
    }
  }
  Fail("unknown mode " + mode);
}
