/*
 * Turns a playlist file into entries. A path containing ".m4u" goes straight to BuildM4uEntries;
 * another file is read, its form is found from its first 4096 bytes or its name, the form parses
 * it, and each location is resolved against the list's folder. A file of no known form comes back
 * with a null form and is then read as .m4u. Entries go into the caller's vector as they are
 * built, so those made before a cancel or an error remain there.
 */
#include "core/playlist/playlist_file_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/playlist/display_name.h"
#include "core/playlist/m4u_load.h"
#include "core/playlist/stream_address.h"
#include "core/text/media_texts.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

Error CannotOpen(const std::string& path) {
  return Error{ErrorCode::CannotOpen, "Cannot open file " + path};
}

// The whole file, at most kMaxForeignListBytes + 1 bytes of it.
Result<std::string> ReadBytes(const std::string& path) {
  // c_str() would end at the zero byte and open a different, shorter path.
  if (path.find('\0') != std::string::npos) return CannotOpen(path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CannotOpen(path);
  struct stat info {};
  // Opening a directory for reading succeeds, so it is turned away here as a file that cannot be
  // opened.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return CannotOpen(path);
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      ::close(fd);
      return Error{ErrorCode::Io, "Cannot read file " + path};
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    // Reading stops once the size is past the limit; the caller needs no more to refuse the file.
    if (bytes.size() > kMaxForeignListBytes) break;
  }
  ::close(fd);
  return bytes;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

PlaylistEntry AddressEntry(const std::string& address, const std::string& title) {
  PlaylistEntry entry;
  entry.FilePath = CutToField(address, PlaylistEntry::kMaxFilePath);
  entry.Title = CutToField(title.empty() ? address : title, PlaylistEntry::kMaxTitle);
  entry.DisplayName = CutToField(title.empty() ? address : title, PlaylistEntry::kMaxDisplayName);
  return entry;
}

Result<std::vector<ListedItem>> ReadForeignList(const std::string& path,
                                                const PlaylistFormat** form) {
  *form = nullptr;
  Result<std::string> bytes = ReadBytes(path);
  if (!bytes) return bytes.error();
  *form = ForeignFormatOf(path, std::string_view(*bytes).substr(0, 4096));
  if (!*form) return std::vector<ListedItem>{};
  // Tested after the form is known, so that a large file of no foreign form still reaches the .m4u
  // reader.
  if (bytes->size() > kMaxForeignListBytes)
    return Error{ErrorCode::TooLong, "The playlist is too large: " + path};
  Result<std::vector<ListedItem>> items = (*form)->Load(*bytes);
  if (!items) return Error{items.error().code, items.error().message + ": " + path};
  const std::string folder = FolderOf(path);
  for (ListedItem& item : *items) item.Location = ResolveLocation(folder, item.Location);
  return items;
}

Status BuildPlaylistFileEntries(const std::string& path, std::vector<PlaylistEntry>* entries,
                                const std::atomic<bool>* cancel, std::atomic<std::size_t>* built) {
  if (path.find(".m4u") != std::string::npos) return BuildM4uEntries(path, entries, cancel, built);
  const PlaylistFormat* form = nullptr;
  Result<std::vector<ListedItem>> items = ReadForeignList(path, &form);
  if (!items) return items.error();
  if (!form) return BuildM4uEntries(path, entries, cancel, built);

  std::size_t count = 0;
  std::size_t unreadable = 0;
  Error first{ErrorCode::CannotOpen, {}};
  for (const ListedItem& item : *items) {
    if (cancel && cancel->load(std::memory_order_relaxed))
      return Error{ErrorCode::Cancelled, "Cancelled"};
    if (IsStreamAddress(item.Location)) {
      entries->push_back(AddressEntry(item.Location, item.Title));
    } else {
      Result<PlaylistEntry> entry = BuildEntry(item.Location);
      if (!entry) {
        if (unreadable++ == 0) first = entry.error();
        continue;
      }
      if (!item.Title.empty())
        entry->DisplayName = CutToField(item.Title, PlaylistEntry::kMaxDisplayName);
      entries->push_back(std::move(*entry));
    }
    // Counts entries added, not items read. Relaxed order publishes nothing but the number, so a
    // watching thread must not read the vector on the strength of it.
    if (built) built->store(++count, std::memory_order_relaxed);
  }
  if (unreadable == 1) return first;
  if (unreadable > 1) {
    // 17 is the length of "Cannot open file ", taken off so that the text holds the bare path of
    // the first unreadable entry; another message is shown whole.
    const std::string shown =
        first.message.rfind("Cannot open file ", 0) == 0 ? first.message.substr(17) : first.message;
    return Error{ErrorCode::CannotOpen, FillText(MediaTextNow(MediaText::ListEntriesUnreadable),
                                                 {std::to_string(unreadable), shown})};
  }
  return Status::Ok();
}

}  // namespace tandomo
