#pragma once
// One file of the playlist: its path, the five descriptive strings and the
// text shown for it. Every field holds bytes as the file system and the tags
// give them, never more than the field's limit (kMax...), cut so that no
// UTF-8 character is split. The path is kept whole: cut, it would name no
// file.

#include <cstddef>
#include <string>
#include <string_view>

namespace tandomo {

struct PlaylistEntry {
  // The longest path the system opens (PATH_MAX with its zero byte).
  static constexpr size_t kMaxFilePath = 4096;
  static constexpr size_t kMaxArtist = 100;
  static constexpr size_t kMaxTitle = 100;
  static constexpr size_t kMaxAlbum = 100;
  static constexpr size_t kMaxYear = 50;
  static constexpr size_t kMaxComment = 255;
  static constexpr size_t kMaxDisplayName = 255;

  std::string FilePath;     // full path of the file, whole
  std::string Artist;       // at most 100 bytes
  std::string Title;        // at most 100 bytes
  std::string Album;        // at most 100 bytes
  std::string Year;         // at most 50 bytes
  std::string Comment;      // at most 255 bytes ("Not Avi" when parsed from the name)
  std::string DisplayName;  // the row text, at most 255 bytes

  bool operator==(const PlaylistEntry&) const = default;
};

// text cut to at most maxBytes bytes without splitting a UTF-8 character.
std::string CutToField(std::string_view text, size_t maxBytes);

}  // namespace tandomo
