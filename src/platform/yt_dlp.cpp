/*
 * Walks PATH from left to right and keeps the first hit, or the failure to find one, in a
 * function-local static, so a later change of PATH goes unnoticed until the program restarts.
 */
#include "platform/yt_dlp.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace tandomo {

namespace {

std::string Search() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string_view folders(path);
  while (!folders.empty()) {
    const size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    // The last entry has no colon after it; emptying folders there ends the loop.
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    // An empty or relative entry would name a program of the working folder.
    if (folder.empty() || folder.front() != '/') continue;
    std::string candidate(folder);
    candidate += "/yt-dlp";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

const std::string& YtDlpPath() {
  static const std::string path = Search();
  return path;
}

}  // namespace tandomo
