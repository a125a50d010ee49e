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
//   tandomo-save-loop tags DATAFOLDER AVI...     WriteTag into the n files in
//       turn: write k goes to file k % n with Title "Title k".
//   tandomo-save-loop tags-killed-at DATAFOLDER R AVI...   The same, and the
//       process kills itself with SIGKILL at the R-th replacement of a backup
//       file (counted from 1 over the whole loop), just before it is made.
//
// Prints "ready" once the first save is done, then saves without a pause.

#include <signal.h>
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
#include "core/tags/tag_files.h"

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

// The disk, but the process ends as if killed at one replacement.
class KilledAtReplace : public TagFiles {
 public:
  explicit KilledAtReplace(int at) : at_(at) {}
  Result<RegionBytes> ReadRegion(const std::string& path) override {
    return DiskTagFiles().ReadRegion(path);
  }
  Status WriteRegion(const std::string& path, const RegionBytes& expected, int64_t offset,
                     std::string_view bytes, const std::function<Status()>& beforeWrite) override {
    return DiskTagFiles().WriteRegion(path, expected, offset, bytes, beforeWrite);
  }
  Status ReplaceFile(const std::string& path, std::string_view bytes) override {
    if (++replaced_ == at_) ::raise(SIGKILL);
    return DiskTagFiles().ReplaceFile(path, bytes);
  }
  Result<std::string> ReadFile(const std::string& path) override {
    return DiskTagFiles().ReadFile(path);
  }
  std::optional<int64_t> ModifiedNs(const std::string& path) override {
    return DiskTagFiles().ModifiedNs(path);
  }

 private:
  int at_;
  int replaced_ = 0;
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
  if (mode == "tags" || mode == "tags-killed-at") {
    const TagBackupPaths backup{path + "/TDavi.fil", path + "/TDavi.tag"};
    const bool killed = mode == "tags-killed-at";
    // The disk as the player writes it, or one replacement after the other
    // with the kill at one of them.
    KilledAtReplace killing(killed ? std::atoi(rest[0].c_str()) : 0);
    TagFiles& files = killed ? killing : DiskTagFiles();
    const std::vector<std::string> avis(rest.begin() + (killed ? 1 : 0), rest.end());
    if (avis.empty()) Fail("no files to tag");
    for (size_t k = 0;; ++k) {
      const TAviTag tag{"Artist", "Title " + std::to_string(k), "", "", "Comment"};
      if (Status written = WriteTag(avis[k % avis.size()], tag, backup, files); !written)
        Fail(written.message());
      if (k == 0) Ready();
    }
  }
  Fail("unknown mode " + mode);
}
