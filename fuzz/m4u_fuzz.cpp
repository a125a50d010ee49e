// The .m4u reader on arbitrary bytes: every record decodes, a partial last
// record is an error, and a decoded record encodes back to the same fields.
// The same bytes as the file of long paths beside a list: only paths of
// existing records and of at most the longest path come out.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/playlist/m4u_format.h"
#include "core/playlist/m4u_long_paths.h"

namespace {

// The input lives in an in-memory file, opened by the reader through its
// /proc/self/fd name.
int ScratchFd() {
  static const int fd = ::memfd_create("m4u-fuzz", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandomo;
  const int fd = ScratchFd();
  if (::ftruncate(fd, 0) != 0) std::abort();
  if (size > 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  const std::string path = "/proc/self/fd/" + std::to_string(fd);

  M4uReader reader;
  if (!reader.Open(path).ok()) std::abort();
  size_t records = 0;
  for (;;) {
    std::string_view record;
    const Result<bool> next = reader.Next(&record);
    if (!next) {
      // Only a partial last record may stop the read.
      if (next.error().code != ErrorCode::Truncated || size % kM4uRecordSize == 0) std::abort();
      break;
    }
    if (!*next) break;
    ++records;
    const PlaylistEntry entry = DecodeM4uRecord(record);
    if (entry.FilePath != DecodeM4uFilePath(record)) std::abort();
    std::string again(kM4uRecordSize, '\x55');
    EncodeM4uRecord(entry, again.data());
    if (!(DecodeM4uRecord(again) == entry)) std::abort();
  }
  if (records != size / kM4uRecordSize) std::abort();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const size_t count : {records, size_t{3}}) {
    for (const auto& [index, longPath] : DecodeM4uLongPaths(text, count)) {
      if (index >= count || longPath.size() > PlaylistEntry::kMaxFilePath) std::abort();
    }
  }
  return 0;
}
