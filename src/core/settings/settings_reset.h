#pragma once
// A start that resets the settings because the store's version could not be
// read (a damaged store, not a new version) first keeps the user's files: a
// copy of Tmp.cnf and of Tmp.m4u under names of their own beside them.

#include <string>
#include <vector>

#include "core/common/result.h"

namespace tandomo {

// Copies each of Tmp.cnf and Tmp.m4u of folder that is a regular file (a
// link is followed) to "<file>.old", or "<file>.old.N" when that name is
// taken; an earlier copy is never replaced. The copies made, in that order;
// an error when a copy could not be written (the copies before it stay).
Result<std::vector<std::string>> KeepSettingsAside(const std::string& folder);

}  // namespace tandomo
