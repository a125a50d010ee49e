#pragma once
// Waiting in a test for something to happen: the condition is asked again
// and again until it holds or a generous limit has passed, so that a slow
// machine makes a test slower, never red. The one way tests wait; no test
// sleeps a fixed time before it checks.

#include <chrono>
#include <functional>

namespace tandomo::test {

// The limit for things that come on a healthy machine within a second or
// two: tens of times that.
inline constexpr std::chrono::milliseconds kPatience{30'000};

// Asks done() until it holds (true) or limit has passed (false). It is not
// asked again once it held, so it may keep what it saw. Between two asks the
// pause of SetPauseBetweenAsks runs (a Qt test program's handles the events
// of its event loop meanwhile; otherwise the thread sleeps).
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience);
inline bool WaitFor(const std::function<bool()>& done, int limitMs) {
  return WaitFor(done, std::chrono::milliseconds(limitMs));
}

// What runs between two asks, for at most about the given time.
void SetPauseBetweenAsks(std::function<void(std::chrono::milliseconds)> pause);

}  // namespace tandomo::test
