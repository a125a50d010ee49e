#include "core/playback/periodic_ticks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tandomo {
namespace {

// The 400 ms tick runs speed, title and audio start in this order; a speed
// caption that is no number skips the rest, and an error ends the tick
// without leaving it.
TEST(PeriodicTicksTest, Timer3RunsItsStepsInOrderAndSwallowsErrors) {
  struct Case {
    const char* name;
    bool speedIsNumber;
    const char* throwingStep;  // nullptr: none throws
    std::vector<std::string> ran;
  };
  const Case cases[] = {
      {"all steps", true, nullptr, {"speed", "title", "audio"}},
      {"speed caption no number", false, nullptr, {"speed"}},
      {"speed throws", true, "speed", {"speed"}},
      {"title throws", true, "title", {"speed", "title"}},
      {"audio start throws", true, "audio", {"speed", "title", "audio"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> ran;
    auto step = [&](const char* name) {
      ran.push_back(name);
      if (c.throwingStep != nullptr && std::string(c.throwingStep) == name)
        throw std::runtime_error(name);
    };
    Timer3Steps steps;
    steps.SpeedTick = [&] {
      step("speed");
      return c.speedIsNumber;
    };
    steps.TitleTick = [&] { step("title"); };
    steps.StartExternalAudio = [&] { step("audio"); };
    EXPECT_NO_THROW(Timer3Timer(steps));
    EXPECT_EQ(ran, c.ran);
  }
}

TEST(PeriodicTicksTest, Timer2SwallowsTheErrorsOfTheResumeStep) {
  int runs = 0;
  EXPECT_NO_THROW(Timer2Timer([&] {
    ++runs;
    throw std::runtime_error("seek failed");
  }));
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace tandomo
