#include "platform/heap_settings.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's first header

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tandomo {

void UseSteadyHeapSettings() {
#if defined(__GLIBC__)
  // The mmap threshold at glibc's starting value, held (setting it stops its
  // growth); a heap's free top goes back once it passes 1 MB.
  constexpr int kMmapThreshold = 128 * 1024;
  constexpr int kTrimThreshold = 1024 * 1024;
  constexpr int kHeaps = 4;
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  mallopt(M_ARENA_MAX, kHeaps);
#endif
}

}  // namespace tandomo
