#pragma once
// The files and addresses played last, newest first, at most kRecentMax of
// them, kept in a small text file of their own in the config folder (one
// path or address a line, written aside and renamed over the old file).
// Lines that are empty are skipped when read.

#include <cstddef>
#include <string>
#include <vector>

#include "core/common/result.h"

namespace tandomo {

inline constexpr const char* kRecentFilesName = "recent-files.txt";
inline constexpr std::size_t kRecentMax = 10;

class RecentFiles {
 public:
  // The list in folder/kRecentFilesName; nothing is read until Load.
  explicit RecentFiles(std::string folder) : folder_(std::move(folder)) {}

  // A missing file is an empty list.
  Status Load();
  // Puts path first (once: an older mention goes), drops the oldest beyond
  // kRecentMax and writes the file. An empty path changes nothing.
  Status Add(const std::string& path);
  const std::vector<std::string>& Items() const { return items_; }
  std::string FilePath() const;

  static std::vector<std::string> Decode(const std::string& text);
  static std::string Encode(const std::vector<std::string>& items);

 private:
  std::string folder_;
  std::vector<std::string> items_;
};

}  // namespace tandomo
