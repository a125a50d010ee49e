/*
 * Keeps the recent list in memory and mirrors it to a text file: Load replaces the list with the
 * decoded file, and Add changes it and writes the whole file anew. Call Load before the first Add,
 * or the older entries are overwritten.
 */
#include "core/comfort/recent_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/common/atomic_file.h"

namespace tandomo {

std::string RecentFiles::FilePath() const { return folder_ + "/" + kRecentFilesName; }

std::vector<std::string> RecentFiles::Decode(const std::string& text) {
  std::vector<std::string> items;
  std::istringstream in(text);
  std::string line;
  while (items.size() < kRecentMax && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The first mention wins, which is the newest as the file runs newest first.
    if (line.empty() || std::find(items.begin(), items.end(), line) != items.end()) continue;
    items.push_back(line);
  }
  return items;
}

std::string RecentFiles::Encode(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\n";
  return text;
}

Status RecentFiles::Load() {
  items_.clear();
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) {
    // Other failures are reported, but the list is empty by then too.
    if (errno == ENOENT) return {};
    return Error{ErrorCode::CannotOpen, FilePath() + ": " + std::strerror(errno)};
  }
  std::ostringstream text;
  text << in.rdbuf();
  items_ = Decode(text.str());
  return {};
}

Status RecentFiles::Add(const std::string& path) {
  // A line break would split the entry in two.
  if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return {};
  std::erase(items_, path);
  items_.insert(items_.begin(), path);
  if (items_.size() > kRecentMax) items_.resize(kRecentMax);
  // The list in memory is already changed here, so it keeps the new entry even when the write
  // fails.
  return WriteFileAtomically(FilePath(), Encode(items_));
}

}  // namespace tandomo
