#include "platform/startup_trace.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace tandomo {

namespace {

double NowMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The process's start on the boot-time clock, from /proc/self/stat (in clock
// ticks since boot), as an offset to the monotonic clock: later marks then
// need no file read.
double ProcessStartOnMonotonicClock() {
  std::ifstream in("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');  // the command name may hold spaces
  const double monotonic = NowMs(CLOCK_MONOTONIC);
  if (close == std::string::npos) return monotonic;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // Fields after the name start at number 3 (state); starttime is number 22.
  for (int number = 3; number < 22 && fields >> field; ++number) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return monotonic;
  const double startBoot =
      static_cast<double>(startTicks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  return monotonic - (NowMs(CLOCK_BOOTTIME) - startBoot);
}

}  // namespace

bool StartupTraceEnabled() {
  static const bool enabled = [] {
    const char* value = std::getenv("TANDOMO_STARTUP_TRACE");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return enabled;
}

void StartupMark(const char* step) {
  if (!StartupTraceEnabled()) return;
  static const double start = ProcessStartOnMonotonicClock();
  std::fprintf(stderr, "startup %7.1f %s\n", NowMs(CLOCK_MONOTONIC) - start, step);
  std::fflush(stderr);
  static const char* const stopAt = std::getenv("TANDOMO_STARTUP_STOP_AT");
  if (stopAt != nullptr && std::strcmp(stopAt, step) == 0) ::raise(SIGSTOP);
}

}  // namespace tandomo
