#pragma once
// A file the program found damaged is kept under a name of its own before it
// is replaced, so that what the user had can still be looked at or put back.

#include <optional>
#include <string>
#include <string_view>

#include "core/common/result.h"

namespace tandomo {

// Keeps the file at path as "<path>.corrupt", or "<path>.corrupt.N" when
// that name is taken; nothing new when the latest copy holds the same bytes
// already. A hard link when the file system allows it (the file behind a
// link when path is one), else a copy of bytes (when given) or of the file.
Status KeepDamagedCopy(const std::string& path,
                       std::optional<std::string_view> bytes = std::nullopt);

}  // namespace tandomo
