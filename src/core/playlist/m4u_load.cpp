#include "core/playlist/m4u_load.h"

#include <map>
#include <string_view>

#include "core/playlist/display_name.h"
#include "core/playlist/m4u_format.h"
#include "core/playlist/m4u_long_paths.h"
#include "core/playlist/playlist_file_load.h"
#include "core/playlist/playlist_format.h"
#include "core/playlist/stream_address.h"

namespace tandomo {

Status BuildM4uEntries(const std::string& path, std::vector<PlaylistEntry>* entries,
                       const std::atomic<bool>* cancel, std::atomic<std::size_t>* built) {
  M4uReader reader;
  Status status = reader.Open(path);
  const std::map<std::size_t, std::string> longPaths =
      status.ok() ? ReadM4uLongPaths(path) : std::map<std::size_t, std::string>{};
  std::size_t index = 0;
  std::size_t count = 0;
  while (status.ok()) {
    if (cancel && cancel->load(std::memory_order_relaxed)) {
      status = Error{ErrorCode::Cancelled, "Cancelled"};
      break;
    }
    std::string_view record;
    const Result<bool> next = reader.Next(&record);
    if (!next) {
      status = next.error();
    } else if (!*next) {
      break;
    } else {
      const std::string path = WholeM4uPath(longPaths, index++, DecodeM4uFilePath(record));
      // An address (IsStreamAddress) is an entry without a file to open.
      Result<PlaylistEntry> entry = BuildEntry(path);
      if (!entry) {
        status = entry.error();
      } else {
        entries->push_back(std::move(*entry));
        if (built) built->store(++count, std::memory_order_relaxed);
      }
    }
  }
  reader.Close();
  return status;
}

}  // namespace tandomo
