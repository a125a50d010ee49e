#pragma once
// Loading a playlist file of any form: a name containing ".m4u" is read as
// the player's own records (stopping at the first file that cannot be
// opened); another player's list (.m3u, .m3u8, .pls, .xspf, by its first
// bytes or its name) gives its entries in order, relative paths taken from
// the list's folder, addresses kept as they are, and the entries that cannot
// be opened left out and reported once at the end. Any other file is read as
// .m4u.

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/playlist/playlist_entry.h"
#include "core/playlist/playlist_format.h"

namespace tandomo {

// Lists larger than this are refused: no list of files is that long.
inline constexpr std::size_t kMaxForeignListBytes = 64u << 20;

// The items of another player's list with their locations resolved, and its
// form; nothing (*form null) when the file is not such a list. CannotOpen
// when the file cannot be read.
Result<std::vector<ListedItem>> ReadForeignList(const std::string& path,
                                                const PlaylistFormat** form);

// The entry of an address: the address as its path and its display name (or
// the title the list gives it); nothing is opened.
PlaylistEntry AddressEntry(const std::string& address, const std::string& title);

// As BuildM4uEntries, for a list of any form.
Status BuildPlaylistFileEntries(const std::string& path, std::vector<PlaylistEntry>* entries,
                                const std::atomic<bool>* cancel = nullptr,
                                std::atomic<std::size_t>* built = nullptr);

}  // namespace tandomo
