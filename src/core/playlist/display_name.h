#pragma once
// The descriptive strings and display name of a playlist entry: from the
// file's AVI INFO tag when it has one, otherwise guessed from the file name,
// the folder that holds it and the file's date.

#include <cstdint>
#include <string>

#include "core/common/result.h"
#include "core/playlist/playlist_entry.h"
#include "core/tags/avi_tag.h"

namespace tandomo {

// Files of this size or smaller are never asked for a tag.
constexpr std::uint64_t kMinTaggedFileSize = 10250;

// The size in bytes. CannotOpen ("Cannot open file <path>") when the file
// cannot be opened for reading or is a folder.
Result<std::uint64_t> FileSizeOf(const std::string& path);

// The guess from the name (positions in characters; a name that is not
// UTF-8 counts in bytes):
//  - artist before the first " - " (else the first "-"), title after it up
//    to the last four characters of the name (a dot and a three-letter
//    extension);
//  - or, with a "(" and a ")" in the name, title between them and artist
//    before the "(" (without the space of a " (");
//  - album: the name of the folder holding the file ("" in "/");
//  - year: the local year of the modification time; comment "Not Avi".
// All five are empty when the file does not exist.
TAviTag ParseFileName(const std::string& path);

// The name of the folder holding the file: the text after the last "/" of
// the path without its file name ("" for a file in "/").
std::string AlbumFromPath(const std::string& path);

// Artist + " - " + Title + " [" + Album + "; " + Year + "]", cut to 255 bytes.
std::string ComposeDisplayName(const PlaylistEntry& entry);

// The complete entry for path: the tag's strings when the file is larger than
// kMinTaggedFileSize and carries a tag, else ParseFileName's; "Unknown" for
// an empty artist, the file name for an empty title, the file's year for an
// empty year. Fails with FileSizeOf's error, or the tag reader's.
Result<PlaylistEntry> BuildEntry(const std::string& path);

}  // namespace tandomo
