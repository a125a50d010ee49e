#include "support/wait_for.h"

#include <thread>
#include <utility>

namespace tandomo::test {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kBetweenAsks{20};

std::function<void(milliseconds)>& Pause() {
  static std::function<void(milliseconds)> pause = [](milliseconds time) {
    std::this_thread::sleep_for(time);
  };
  return pause;
}

}  // namespace

bool WaitFor(const std::function<bool()>& done, milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    Pause()(kBetweenAsks);
  }
}

void SetPauseBetweenAsks(std::function<void(milliseconds)> pause) { Pause() = std::move(pause); }

}  // namespace tandomo::test
