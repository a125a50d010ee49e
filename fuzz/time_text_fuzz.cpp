// Time texts and cue numbers on any bytes: every time that reads lies within
// one day and survives the way back through its text.

#include <string>

#include "core/subtitles/time_text.h"
#include "subtitle_fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandomo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)IsCueNumber(text);
  const auto time = ParseTimeText(text);
  if (!time.ok()) {
    fuzz::Check(time.error().message == "'" + std::string(text) + "' is not a valid time");
    return 0;
  }
  fuzz::Check(*time >= 0 && *time < kTimeValueLimit);
  const auto back = PositionToTime(*time);
  fuzz::Check(back.ok() && *back == *time);
  return 0;
}
