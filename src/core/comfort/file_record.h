#pragma once
// One record of the file memory: named text fields of one media file.

#include <map>
#include <string>

namespace tandomo {

using FileRecord = std::map<std::string, std::string>;

}  // namespace tandomo
