#pragma once
// Remote codes from the TV card vendor's shared library: the first of
// "avertv32" and "avertv2k" found (as lib<name>.so in the program's folder,
// then on the system's library path) is loaded once and never unloaded; its
// entry points "AVER_HWInit" and "AVER_GetRemoteData" take no arguments and
// return a 32-bit signed integer.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/input/remote_control.h"

namespace tandomo {

class RemoteLibrarySource : public RemoteCodeSource {
 public:
  explicit RemoteLibrarySource(std::string programFolder);

  // Loads the library and calls AVER_HWInit; nullopt when no library loads
  // or an entry point is missing. Loads once: later calls answer as the
  // first did.
  std::optional<int32_t> Initialise() override;
  int32_t CurrentCode() override;

  // The files tried, in order.
  std::vector<std::string> Candidates() const;

 private:
  using Entry = int32_t (*)();

  std::string programFolder_;
  bool tried_ = false;
  std::optional<int32_t> init_;
  Entry getRemoteData_ = nullptr;
};

}  // namespace tandomo
