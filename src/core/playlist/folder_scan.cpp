/*
 * Lists folders with readdir and matches their names against wildcard patterns. ListFolder
 * supplies the sorted names and marks the folders a scan may enter; the single-pattern functions
 * filter its result. FindVideoFiles has ListTree read the whole tree into FolderNodes first,
 * reporting progress on the way, and CollectMatches then walks that tree in memory for one pattern
 * after another, so the grouping by pattern costs no further disk access. Paths are joined by
 * plain concatenation, which is why a folder path has to end with "/".
 */
#include "core/playlist/folder_scan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace tandomo {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // Compared as unsigned bytes, so that the bytes of non-ASCII UTF-8 characters sort after ASCII
    // even where char is signed.
    const auto x = static_cast<unsigned char>(Lower(a[i]));
    const auto y = static_cast<unsigned char>(Lower(b[i]));
    if (x != y) return x < y;
  }
  // With a common beginning the shorter name comes first: "clip" before "clip2".
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // names equal but for case: a fixed order all the same
}

struct Listed {
  std::string name;
  bool enter = false;  // a folder the scan descends into
};

// The entries of dir except "." and "..", sorted without regard to case.
std::vector<Listed> ListFolder(const std::string& dir) {
  std::vector<Listed> entries;
  std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(dir.c_str()), ::closedir);
  if (!folder) return entries;
  while (const dirent* item = ::readdir(folder.get())) {
    const std::string_view name = item->d_name;
    if (name == "." || name == "..") continue;
    Listed entry{std::string(name)};
    // A hidden entry is still listed, so hidden files can match; it only keeps enter false.
    if (name[0] != '.') {
      if (item->d_type == DT_DIR) {
        entry.enter = true;
      } else if (item->d_type == DT_UNKNOWN) {
        // Some file systems leave the type unknown and need this extra call. lstat does not follow
        // links, so a link to a folder stays unentered here just as DT_LNK does above.
        struct stat info {};
        const std::string full = dir + entry.name;
        entry.enter = ::lstat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
      }
    }
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const Listed& a, const Listed& b) { return LessIgnoringCase(a.name, b.name); });
  return entries;
}

// A folder listed once, with the folders below it, for the pattern passes.
struct FolderNode {
  std::string path;  // ends with "/"
  std::vector<std::string> names;
  std::vector<FolderNode> subfolders;
};

// Fills node from its path and recurses; false means progress asked to stop, and it is passed up
// through all levels at once. found is shared by the whole recursion, so the count reported is a
// running total for the tree.
bool ListTree(FolderNode& node, const ScanProgress& progress, size_t& found) {
  std::vector<Listed> entries = ListFolder(node.path);
  node.names.reserve(entries.size());
  for (Listed& entry : entries) {
    for (std::string_view pattern : kVideoPatterns) {
      if (MatchesPattern(entry.name, pattern)) {
        ++found;
        break;
      }
    }
    // Must come before the move below, which takes the name out of entry.
    if (entry.enter) node.subfolders.push_back(FolderNode{node.path + entry.name + "/", {}, {}});
    node.names.push_back(std::move(entry.name));
  }
  // Called before the subfolders are read, so a stop takes effect without listing anything deeper.
  if (progress && !progress(found, 0)) return false;
  for (FolderNode& sub : node.subfolders) {
    if (!ListTree(sub, progress, found)) return false;
  }
  return true;
}

void CollectMatches(const FolderNode& node, std::string_view pattern,
                    std::vector<std::string>& out) {
  for (const std::string& name : node.names) {
    if (MatchesPattern(name, pattern)) out.push_back(node.path + name);
  }
  for (const FolderNode& sub : node.subfolders) CollectMatches(sub, pattern, out);
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy match with one backtrack point: the last "*" seen.
  size_t n = 0, p = 0;
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // Lets the last "*" take one more byte and tries again behind it. "a.avi.avi" against
      // "*.avi": the first ".avi" uses up the pattern with name left over, so the star grows until
      // it covers "a.avi" and the second ".avi" ends both.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Only stars may be left over, as they match an empty run: "clip" fits "clip*" but not "clip?".
  return p == pattern.size();
}

std::vector<std::string> FindMatches(const std::string& dir, std::string_view pattern) {
  std::vector<std::string> names;
  for (Listed& entry : ListFolder(dir)) {
    if (MatchesPattern(entry.name, pattern)) names.push_back(std::move(entry.name));
  }
  return names;
}

std::vector<std::string> FindSubdirectories(const std::string& dir) {
  std::vector<std::string> names;
  for (Listed& entry : ListFolder(dir)) {
    if (entry.enter) names.push_back(std::move(entry.name));
  }
  return names;
}

std::vector<std::string> FindRecursive(const std::string& dir, std::string_view pattern) {
  std::vector<std::string> paths;
  for (const std::string& name : FindMatches(dir, pattern)) paths.push_back(dir + name);
  for (const std::string& sub : FindSubdirectories(dir)) {
    std::vector<std::string> below = FindRecursive(dir + sub + "/", pattern);
    paths.insert(paths.end(), std::make_move_iterator(below.begin()),
                 std::make_move_iterator(below.end()));
  }
  return paths;
}

std::vector<std::string> FindVideoFiles(const std::string& dir, const ScanProgress& progress,
                                        bool* cancelled) {
  if (cancelled) *cancelled = false;
  // The system would see the path only up to a zero byte, and every subfolder
  // below it as that same folder again, without end.
  if (dir.find('\0') != std::string::npos) return {};
  FolderNode root{dir, {}, {}};
  size_t found = 0;
  if (!ListTree(root, progress, found)) {
    if (cancelled) *cancelled = true;
    return {};
  }
  std::vector<std::string> paths;
  // No name can end in two of the patterns' extensions, so found is also the number of paths
  // collected.
  paths.reserve(found);
  for (std::string_view pattern : kVideoPatterns) CollectMatches(root, pattern, paths);
  return paths;
}

}  // namespace tandomo
