/*
 * Steps through playlist bytes in records of a fixed size and decodes the path in each, for bytes
 * in memory or read from a file.
 */
#include "support/m4u_records.h"

#include "core/playlist/m4u_format.h"
#include "support/temp_dir.h"

namespace tandomo::test {

std::vector<std::string> M4uRecordPaths(std::string_view bytes) {
  std::vector<std::string> paths;
  for (size_t at = 0; at + kM4uRecordSize <= bytes.size(); at += kM4uRecordSize)
    paths.push_back(DecodeM4uFilePath(bytes.substr(at, kM4uRecordSize)));
  return paths;
}

std::vector<std::string> M4uFilePaths(const std::string& path) {
  return M4uRecordPaths(ReadFileBytes(path));
}

}  // namespace tandomo::test
