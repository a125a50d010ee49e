#pragma once
// Finding the video files below a folder. Every folder is listed with its
// names sorted without regard to case. The result is grouped by pattern (all
// "*.wmv" files of the tree, then all "*.avi" files, ...); within a pattern a
// folder's own files come before those of its subfolders, which are walked
// depth first. Hidden folders (a name starting with a dot) and symbolic links
// to folders are not entered, so a link loop cannot hang the scan; hidden
// files are found. A folder that cannot be listed contributes nothing.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tandomo {

// The patterns of a folder scan, in the order the results are grouped: the
// player's first eight, then today's containers. "*.mpe" does not match
// "clip.mpeg"; "*.mpeg" further down does, so such a file comes in its group.
inline constexpr std::array<std::string_view, 20> kVideoPatterns = {
    "*.wmv", "*.avi",  "*.mpg",  "*.divx", "*.mpe", "*.asf", "*.rm",  "*.mov", "*.mp4", "*.m4v",
    "*.mkv", "*.webm", "*.mpeg", "*.m2ts", "*.ts",  "*.flv", "*.ogv", "*.3gp", "*.vob", "*.rmvb"};

// Told how many files were found so far and how many were added to the
// playlist; returning false stops the scan (what was added stays).
using ScanProgress = std::function<bool(size_t found, size_t added)>;

// Wildcard match of a name ("*" any run, "?" one byte), ASCII letters
// compared without regard to case.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The names in dir that match pattern, whatever they are (hidden files and
// folders with matching names included), in listing order.
std::vector<std::string> FindMatches(const std::string& dir, std::string_view pattern);

// The names of the subfolders of dir that a scan enters: real folders (not
// symbolic links) whose names do not start with a dot, in listing order.
std::vector<std::string> FindSubdirectories(const std::string& dir);

// dir must end with "/". The paths of the matches of one pattern in dir and
// below.
std::vector<std::string> FindRecursive(const std::string& dir, std::string_view pattern);

// dir must end with "/". The paths of all matches below dir in scan order.
// Lists every folder once and applies the patterns to the listing.
// progress (optional) is called with (found, 0) after each folder; when it
// returns false the search stops and *cancelled is set.
std::vector<std::string> FindVideoFiles(const std::string& dir,
                                        const ScanProgress& progress = nullptr,
                                        bool* cancelled = nullptr);

}  // namespace tandomo
