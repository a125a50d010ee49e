#pragma once
// The files a .m4u playlist names, read record by record as the format
// defines them: for tests that look at what the player saved.

#include <string>
#include <string_view>
#include <vector>

namespace tandomo::test {

// The FilePath of each whole record of bytes (a cut record at the end is
// left out: tests that care check the size).
std::vector<std::string> M4uRecordPaths(std::string_view bytes);
// The same of the file at path; none when it cannot be read.
std::vector<std::string> M4uFilePaths(const std::string& path);

}  // namespace tandomo::test
