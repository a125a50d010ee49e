#pragma once
// The error of a file that cannot be opened, worded as the player shows it.

#include <string>

#include "core/common/result.h"

namespace tandomo {

// CannotOpen with "Cannot open file <path>" (the path decoded for display).
Error CannotOpenFileError(const std::string& path);

}  // namespace tandomo
