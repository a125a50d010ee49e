#pragma once
// Paths longer than the 255 bytes of an .m4u record's path field. The record
// keeps the path cut at a character boundary, as the format defines it, so
// that every reader of the format reads the list as before; the whole path
// goes into a file beside the playlist ("<list>.m4u.paths") that only this
// program opens. Its text:
//
//   Tandomo playlist paths 1\n
//   records <number of records of the playlist>\n
//   then per long path: <record index> <byte length>\n<the path's bytes>\n
//
// A whole path is used only where the playlist still has that number of
// records and the record's path is the whole path's cut: a list rewritten by
// another program keeps its own paths.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/playlist/playlist_entry.h"

namespace tandomo {

// The field's size in the record.
constexpr size_t kM4uPathField = 255;

std::string M4uLongPathsFileOf(const std::string& playlistPath);

// The text of the file for these entries; "" when every path fits its field.
std::string EncodeM4uLongPaths(const std::vector<PlaylistEntry>& entries);

// Whole paths by record index, from the file's text. Anything not in the
// layout above gives no paths at all; a path over PlaylistEntry::kMaxFilePath
// bytes, an index past recordCount or a count other than recordCount neither.
std::map<size_t, std::string> DecodeM4uLongPaths(std::string_view text, size_t recordCount);

// The whole path for record index whose field holds fieldPath: the long path
// when it is there and fieldPath is its cut, else fieldPath.
std::string WholeM4uPath(const std::map<size_t, std::string>& longPaths, size_t index,
                         const std::string& fieldPath);

// Reads the file beside the playlist at playlistPath (missing or unreadable:
// no paths); the record count is taken from the playlist's size.
std::map<size_t, std::string> ReadM4uLongPaths(const std::string& playlistPath);

// Writes the file beside the playlist for entries, replacing it whole, or,
// when every path fits, removes one this program wrote before.
Status WriteM4uLongPaths(const std::string& playlistPath,
                         const std::vector<PlaylistEntry>& entries);

}  // namespace tandomo
