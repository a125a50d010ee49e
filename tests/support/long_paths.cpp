/*
 * Builds a path of nested Cyrillic folders that reaches a wanted length in bytes, and can also
 * create those folders and write a file at the end of it.
 */
#include "support/long_paths.h"

#include <filesystem>
#include <fstream>

namespace tandomo::test {

std::string LongCyrillicPath(const std::string& folder, const std::string& name,
                             std::size_t minBytes) {
  // "Фильмы и клипы нашей семьи" and "Відео з відпустки", in turn.
  const char* const names[] = {
      "\xd0\xa4\xd0\xb8\xd0\xbb\xd1\x8c\xd0\xbc\xd1\x8b \xd0\xb8 \xd0\xba\xd0\xbb\xd0\xb8\xd0\xbf"
      "\xd1\x8b \xd0\xbd\xd0\xb0\xd1\x88\xd0\xb5\xd0\xb9 \xd1\x81\xd0\xb5\xd0\xbc\xd1\x8c\xd0\xb8",
      "\xd0\x92\xd1\x96\xd0\xb4\xd0\xb5\xd0\xbe \xd0\xb7 \xd0\xb2\xd1\x96\xd0\xb4\xd0\xbf\xd1\x83"
      "\xd1\x81\xd1\x82\xd0\xba\xd0\xb8",
  };
  std::string path = folder;
  // The 1 is the slash before name, so the loop stops at the first folder that brings the whole
  // path to minBytes. A folder that is long enough already gets none added.
  for (std::size_t i = 0; path.size() + 1 + name.size() < minBytes; ++i)
    path += "/" + std::string(names[i % 2]) + " " + std::to_string(i + 1);
  return path + "/" + name;
}

std::string WriteLongCyrillicFile(const std::string& folder, const std::string& name,
                                  const std::string& bytes, std::size_t minBytes) {
  const std::string path = LongCyrillicPath(folder, name, minBytes);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace tandomo::test
