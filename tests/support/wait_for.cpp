#include "support/wait_for.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace tandomo::test {

namespace {

using std::chrono::milliseconds;

// Short pauses first; a long wait asks less often, so that conditions that
// start processes do not crowd a small machine.
milliseconds BetweenAsks(std::chrono::steady_clock::duration waited) {
  const auto tenth = std::chrono::duration_cast<milliseconds>(waited) / 10;
  return std::clamp(tenth, milliseconds(10), milliseconds(200));
}

std::function<void(milliseconds)>& Pause() {
  static std::function<void(milliseconds)> pause = [](milliseconds time) {
    std::this_thread::sleep_for(time);
  };
  return pause;
}

}  // namespace

bool WaitFor(const std::function<bool()>& done, milliseconds limit) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (done()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now - start >= limit) return false;
    Pause()(std::min(BetweenAsks(now - start),
                     std::chrono::duration_cast<milliseconds>(start + limit - now)));
  }
}

void SetPauseBetweenAsks(std::function<void(milliseconds)> pause) { Pause() = std::move(pause); }

}  // namespace tandomo::test
