#pragma once
// What the playback benchmarks share: the clip and the seconds they play
// (TANDOMO_BENCH_CLIP, TANDOMO_BENCH_SECONDS) and the process's CPU time.

#include <sys/resource.h>

#include <cstdlib>

namespace tandomo::bench {

inline double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The clip to play; null when the script did not name one.
inline const char* BenchClip() { return std::getenv("TANDOMO_BENCH_CLIP"); }

inline int BenchSeconds(int fallback) {
  const char* text = std::getenv("TANDOMO_BENCH_SECONDS");
  return text ? std::atoi(text) : fallback;
}

}  // namespace tandomo::bench
