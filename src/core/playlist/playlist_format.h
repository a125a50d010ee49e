#pragma once
// Playlist files of other players (.m3u, .m3u8, .pls, .xspf) beside the
// player's own .m4u. Each form is one PlaylistFormat: a test of its first
// bytes, a reader that gives the items in file order as written, and a
// writer. Locations are resolved against the list's folder afterwards:
// relative paths become absolute, "file://" addresses become paths, any other
// "scheme://" address stays as it is.

#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/playlist/playlist_entry.h"

namespace tandomo {

struct ListedItem {
  std::string Location;  // as written in the list (entities and escapes undone)
  std::string Title;     // "" when the list gives none
  bool operator==(const ListedItem&) const = default;
};

class PlaylistFormat {
 public:
  virtual ~PlaylistFormat() = default;
  // The lower-case extension with its dot that names this form (".m3u8").
  virtual std::string_view Extension() const = 0;
  // True when the file's first bytes are of this form.
  virtual bool HasMagic(std::string_view head) const = 0;
  // The items of the file, in its order.
  virtual Result<std::vector<ListedItem>> Load(std::string_view bytes) const = 0;
  // The whole file for these entries.
  virtual std::string Save(const std::vector<PlaylistEntry>& entries) const = 0;
};

// The forms of other players, read by extension or, failing that, by magic.
const PlaylistFormat& M3uFormat();   // .m3u and .m3u8 (#EXTINF titles)
const PlaylistFormat& M3u8Format();  // the same, written as UTF-8 with "#EXTM3U"
const PlaylistFormat& PlsFormat();
const PlaylistFormat& XspfFormat();

// True when path ends, in any case, with ".m3u", ".m3u8", ".pls" or ".xspf".
bool IsForeignPlaylistName(std::string_view path);
// True for what a playlist file argument or drop is: a path containing ".m4u"
// (exactly so) or a foreign playlist name.
bool IsPlaylistFileName(std::string_view path);

// The form of the file: the one its first bytes show, else the one its name
// shows; nullptr when neither is a foreign form (the file is read as .m4u).
const PlaylistFormat* ForeignFormatOf(std::string_view path, std::string_view head);

// The location as the playlist holds it: an address (IsStreamAddress)
// unchanged; "file://"
// undone to a path (percent escapes decoded); a relative path (also with
// backslashes as folder separators) made absolute against folder (which ends
// without or with "/"); an absolute path as it is.
std::string ResolveLocation(std::string_view folder, std::string_view location);

// "file://" and the path with every byte but letters, digits and "/-_.~"
// percent-escaped.
std::string FileUri(std::string_view path);

// How a line-based list (M3U, PLS) writes a location: as it stands, or as a
// file:// address when the path holds what a line cannot keep (a line end,
// or blanks at either end, which the readers trim).
std::string LineSafeLocation(std::string_view location);

// The text with its line ends made blanks, for a title in a line-based list.
std::string OneLine(std::string_view text);

// Percent escapes (%41) decoded; a "%" without two hex digits stays.
std::string PercentDecoded(std::string_view text);

}  // namespace tandomo
