#pragma once
// mpv's own properties of a real engine, read past the engine's interface:
// what the engine tests check it did.

#include <mpv/client.h>

#include <string>

#include "platform/mpv_engine.h"

namespace tandomo::test {

inline bool MpvFlag(MpvEngine& engine, const char* name) {
  int value = 0;
  return mpv_get_property(engine.Handle(), name, MPV_FORMAT_FLAG, &value) >= 0 && value != 0;
}

// -12345 when mpv has no such value.
inline double MpvDouble(MpvEngine& engine, const char* name) {
  double value = -12345;
  mpv_get_property(engine.Handle(), name, MPV_FORMAT_DOUBLE, &value);
  return value;
}

inline std::string MpvString(MpvEngine& engine, const char* name) {
  char* value = mpv_get_property_string(engine.Handle(), name);
  std::string text = value ? value : "";
  mpv_free(value);
  return text;
}

}  // namespace tandomo::test
