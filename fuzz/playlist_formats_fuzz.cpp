// Other players' playlists (M3U, PLS, XSPF) on arbitrary bytes: every form
// reads without harm, each location resolves to an absolute path or an
// address, and a list saved in each form reads back to the same locations.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/playlist/playlist_format.h"
#include "core/playlist/stream_address.h"

namespace {

using namespace tandomo;

std::vector<std::string> Locations(const PlaylistFormat& form, std::string_view bytes) {
  std::vector<std::string> out;
  const Result<std::vector<ListedItem>> items = form.Load(bytes);
  if (!items) return out;
  for (const ListedItem& item : *items) out.push_back(ResolveLocation("/l/", item.Location));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const PlaylistFormat* forms[] = {&M3uFormat(), &M3u8Format(), &PlsFormat(), &XspfFormat()};
  for (const PlaylistFormat* form : forms) {
    (void)form->HasMagic(bytes);
    const Result<std::vector<ListedItem>> items = form->Load(bytes);
    if (!items) continue;
    std::vector<PlaylistEntry> entries;
    for (const ListedItem& item : *items) {
      const std::string resolved = ResolveLocation("/l/", item.Location);
      if (resolved.empty()) continue;
      if (resolved.front() != '/' && !IsStreamAddress(resolved)) std::abort();
      PlaylistEntry entry;
      entry.FilePath = resolved;
      entry.DisplayName = item.Title;
      entries.push_back(entry);
    }
    std::vector<std::string> paths;
    for (const PlaylistEntry& entry : entries) paths.push_back(entry.FilePath);
    for (const PlaylistFormat* saver : {&M3u8Format(), &PlsFormat(), &XspfFormat()}) {
      if (Locations(*saver, saver->Save(entries)) != paths) std::abort();
    }
  }
  return 0;
}
