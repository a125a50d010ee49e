// tandomo-tool playlist show FILE | make OUT.m4u FILES...
// FILE is an .m4u or another player's list (.m3u, .m3u8, .pls, .xspf).

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "command.h"
#include "core/playlist/m4u_format.h"
#include "core/playlist/m4u_long_paths.h"
#include "core/playlist/playlist.h"
#include "core/playlist/playlist_file_load.h"

namespace tandomo::tool {

namespace {

void Print(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

// Another player's list: one line per entry, its location as the player
// takes it (absolute path or address) and the list's title, by a tab.
int ShowForeign(const std::vector<ListedItem>& items) {
  for (const ListedItem& item : items) {
    Print(item.Location);
    Print("\t");
    Print(item.Title);
    Print("\n");
  }
  return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the listing");
}

// One line per record: the seven fields as stored, separated by tabs; a path
// longer than its field whole, as the player reads it.
int Show(const std::string& file) {
  if (file.find(".m4u") == std::string::npos) {
    const PlaylistFormat* form = nullptr;
    const Result<std::vector<ListedItem>> items = ReadForeignList(file, &form);
    if (!items) return Fail(items.error().message);
    if (form) return ShowForeign(*items);
  }
  M4uReader reader;
  if (Status opened = reader.Open(file); !opened) return Fail(opened.message());
  const std::map<size_t, std::string> longPaths = ReadM4uLongPaths(file);
  for (size_t index = 0;; ++index) {
    std::string_view record;
    const Result<bool> next = reader.Next(&record);
    if (!next) {
      std::fflush(stdout);
      return Fail(next.error().message);
    }
    if (!*next) break;
    PlaylistEntry entry = DecodeM4uRecord(record);
    entry.FilePath = WholeM4uPath(longPaths, index, entry.FilePath);
    const std::string* fields[] = {&entry.FilePath, &entry.Artist,  &entry.Title,      &entry.Album,
                                   &entry.Year,     &entry.Comment, &entry.DisplayName};
    for (size_t i = 0; i < std::size(fields); ++i) {
      if (i > 0) Print("\t");
      Print(*fields[i]);
    }
    Print("\n");
  }
  return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the listing");
}

// Builds the entries as the player adds files and saves them as it saves a
// playlist. Nothing is written unless every file could be added.
int Make(const std::string& out, const Args& files) {
  Playlist playlist;
  for (const std::string& file : files) {
    const Result<int> added = playlist.AddFile(file);
    if (!added) return Fail(added.error().message);
  }
  if (Status saved = playlist.SavePlaylistFile(out); !saved) return Fail(saved.message());
  return 0;
}

int Run(const Args& args) {
  if (args.size() == 2 && args[0] == "show") return Show(args[1]);
  if (args.size() >= 2 && args[0] == "make")
    return Make(args[1], Args(args.begin() + 2, args.end()));
  return Fail("usage: playlist show FILE | playlist make OUT.m4u FILES...");
}

const bool registered =
    RegisterCommand("playlist", "playlist show FILE | playlist make OUT.m4u FILES...", Run);

}  // namespace

}  // namespace tandomo::tool
