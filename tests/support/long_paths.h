#pragma once
// Paths longer than the 255 bytes of an .m4u record's path field, made of
// Cyrillic names (two bytes a letter in UTF-8), as ordinary folders of a
// Russian or Ukrainian user give them.

#include <cstddef>
#include <string>

namespace tandomo::test {

// folder + "/" + Cyrillic folder names + "/" + name, at least minBytes long
// (each folder name well below the system's 255 bytes). Nothing is created.
std::string LongCyrillicPath(const std::string& folder, const std::string& name,
                             std::size_t minBytes = 400);

// The same path with its folders created and the bytes written to it.
std::string WriteLongCyrillicFile(const std::string& folder, const std::string& name,
                                  const std::string& bytes, std::size_t minBytes = 400);

}  // namespace tandomo::test
