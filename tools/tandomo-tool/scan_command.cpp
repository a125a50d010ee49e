// tandomo-tool scan FOLDER: the paths a folder add appends, in order.

#include <cstdio>
#include <string>

#include "command.h"
#include "core/playlist/directory_scan.h"
#include "core/playlist/playlist.h"

namespace tandomo::tool {

namespace {

int Run(const Args& args) {
  if (args.size() != 1) return Fail("usage: scan FOLDER");
  Playlist playlist;
  const Status scanned = ScanDirectory(playlist, args[0]);
  // A scan stopped by a file that cannot be added keeps the files before it.
  for (const PlaylistEntry& entry : playlist.Entries()) {
    std::fwrite(entry.FilePath.data(), 1, entry.FilePath.size(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
  if (!scanned) return Fail(scanned.message());
  return 0;
}

const bool registered = RegisterCommand("scan", "scan FOLDER", Run);

}  // namespace

}  // namespace tandomo::tool
