#pragma once
// The real engine as the window tests use it: its sound goes to mpv's null
// output, so that a machine without a sound device tests the same way.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "platform/mpv_engine.h"

namespace tandomo::test {

// Makes ENGINE with the video output given; the test fails when libmpv
// cannot make one (call through ASSERT_NO_FATAL_FAILURE).
inline void MakeSilentEngine(std::unique_ptr<MpvEngine>& engine,
                             MpvEngine::Output output = MpvEngine::Output::Render) {
  MpvEngine::Options options;
  options.output = output;
  options.audioOutput = "null";
  auto made = MpvEngine::Create(options);
  ASSERT_TRUE(made.ok()) << made.error().message;
  engine = std::move(*made);
}

}  // namespace tandomo::test
