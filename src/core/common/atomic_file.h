#pragma once
// Files of the settings store are written whole or not at all: the bytes go to
// a temporary file in the same folder, which is flushed and then renamed over
// the old file. A failed or interrupted write leaves the old file as it was.

#include <string>
#include <string_view>

#include "core/common/result.h"

namespace tandomo {

Status WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tandomo
