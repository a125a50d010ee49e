#pragma once
// The fuzz input as a file that the subtitle readers can open by path: an
// in-memory file, rewritten for every input.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace tandomo::fuzz {

inline const std::string& InputFile(const uint8_t* data, size_t size) {
  static const int fd = ::memfd_create("subtitle-fuzz", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  return path;
}

// Stops the run when a property the code promises does not hold.
inline void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace tandomo::fuzz
