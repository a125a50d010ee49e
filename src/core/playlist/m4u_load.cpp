#include "core/playlist/m4u_load.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <thread>

#include "core/playlist/display_name.h"
#include "core/playlist/m4u_format.h"
#include "core/playlist/m4u_long_paths.h"
#include "core/playlist/playlist_file_load.h"
#include "core/playlist/playlist_format.h"
#include "core/playlist/stream_address.h"

namespace tandomo {

namespace {

// The files are opened by a few threads at once: each entry waits on its
// file's first bytes, and a list of 100,000 files would otherwise wait on
// them one after the other.
constexpr unsigned kBuilders = 4;
// Entries a builder takes at a time.
constexpr std::size_t kBatch = 256;

}  // namespace

Status BuildM4uEntries(const std::string& path, std::vector<PlaylistEntry>* entries,
                       const std::atomic<bool>* cancel, std::atomic<std::size_t>* built) {
  M4uReader reader;
  Status status = reader.Open(path);
  const std::map<std::size_t, std::string> longPaths =
      status.ok() ? ReadM4uLongPaths(path) : std::map<std::size_t, std::string>{};
  // The paths first (the records are small), then the entries of all of them.
  std::vector<std::string> paths;
  while (status.ok()) {
    std::string_view record;
    const Result<bool> next = reader.Next(&record);
    if (!next) {
      status = next.error();
    } else if (!*next) {
      break;
    } else {
      paths.push_back(WholeM4uPath(longPaths, paths.size(), DecodeM4uFilePath(record)));
    }
  }
  reader.Close();

  const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
  std::vector<std::optional<Result<PlaylistEntry>>> made(paths.size());
  std::atomic<std::size_t> nextBatch{0};
  std::atomic<std::size_t> done{0};
  // An entry that fails ends the list there: later batches are not begun.
  std::atomic<std::size_t> firstFailure{paths.size()};
  const auto build = [&] {
    for (;;) {
      const std::size_t from = nextBatch.fetch_add(kBatch);
      if (from >= paths.size() || from >= firstFailure.load() || cancelled()) return;
      const std::size_t to = std::min(paths.size(), from + kBatch);
      for (std::size_t i = from; i < to && !cancelled(); ++i) {
        // An address (IsStreamAddress) is an entry without a file to open.
        made[i] = BuildEntry(paths[i]);
        if (!*made[i]) {
          std::size_t seen = firstFailure.load();
          while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {
          }
          break;
        }
        if (built) built->store(done.fetch_add(1) + 1, std::memory_order_relaxed);
      }
    }
  };
  {
    const unsigned helpers =
        paths.size() > kBatch ? std::min(kBuilders, std::thread::hardware_concurrency()) : 1;
    std::vector<std::jthread> threads;
    for (unsigned t = 1; t < helpers; ++t) threads.emplace_back(build);
    build();
  }

  // In file order up to the first entry that is missing: its error, else the
  // reader's.
  entries->reserve(entries->size() + paths.size());
  for (std::size_t i = 0; i < made.size(); ++i) {
    if (!made[i]) return Error{ErrorCode::Cancelled, "Cancelled"};
    if (!*made[i]) return made[i]->error();
    entries->push_back(std::move(**made[i]));
  }
  if (status.ok() && cancelled()) return Error{ErrorCode::Cancelled, "Cancelled"};
  return status;
}

}  // namespace tandomo
