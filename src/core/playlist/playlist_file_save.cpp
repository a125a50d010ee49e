/*
 * Picks the form of a saved list from the end of its name, in any case: ".m3u8" gives an M3U8 list
 * written atomically, another name gives .m4u records.
 */
#include "core/playlist/playlist_file_save.h"

#include <cctype>

#include "core/common/atomic_file.h"
#include "core/playlist/m4u_format.h"
#include "core/playlist/playlist_format.h"

namespace tandomo {

namespace {

bool IsM3u8Name(const std::string& name) {
  // A name shorter than ".m3u8" leaves here; the subtraction below would wrap round for it.
  if (name.size() < 5) return false;
  std::string tail = name.substr(name.size() - 5);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".m3u8";
}

}  // namespace

std::string ListNameForSave(const std::string& name) {
  return IsM3u8Name(name) ? name : WithM4uExtension(name);
}

Status SaveListFile(const std::string& path, const std::vector<PlaylistEntry>& entries) {
  if (IsM3u8Name(path)) return WriteFileAtomically(path, M3u8Format().Save(entries));
  return WriteM4uFile(path, entries);
}

}  // namespace tandomo
