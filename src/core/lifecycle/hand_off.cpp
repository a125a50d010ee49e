#include "core/lifecycle/hand_off.h"

#include <climits>
#include <cstdlib>
#include <string_view>

#include "core/lifecycle/command_line.h"
#include "core/playlist/directory_scan.h"
#include "core/playlist/stream_address.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

std::vector<std::string> NamesOf(std::string_view path) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at <= path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(at, end - at);
    if (!name.empty() && name != ".") names.emplace_back(name);
    at = end + 1;
  }
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  if (names.empty()) return "/";
  std::string path;
  for (const std::string& name : names) path.append("/").append(name);
  return path;
}

// The absolute path without "." parts and doubled "/", each ".." taken as
// the system takes it: the parent of the resolved folder before it.
std::string Normalised(const std::string& absolute) {
  std::vector<std::string> names;
  for (std::string& name : NamesOf(absolute)) {
    if (name != "..") {
      names.push_back(std::move(name));
      continue;
    }
    if (names.empty()) continue;  // the root is its own parent
    char resolved[PATH_MAX];
    if (::realpath(Joined(names).c_str(), resolved) != nullptr) names = NamesOf(resolved);
    if (!names.empty()) names.pop_back();
  }
  return Joined(names);
}

// A folder argument has no dot in any of its names; "." and ".." are not
// names.
bool IsFolderArgument(const std::string& argument) {
  for (const std::string& name : NamesOf(argument)) {
    if (name != ".." && name.find('.') != std::string::npos) return false;
  }
  return true;
}

void Report(const Status& status, Prompter& prompter) {
  if (!status.ok() && status.code() != ErrorCode::Cancelled) prompter.ShowMessage(status.message());
}

}  // namespace

std::string AbsoluteFrom(const std::string& folder, const std::string& path) {
  if (path.empty()) return path;
  if (path.front() == '/') return Normalised(path);
  if (folder.empty()) return path;
  return Normalised(folder + "/" + path);
}

std::string HandOffText(const std::vector<std::string>& args, const std::string& workingFolder) {
  if (args.empty()) return std::string();
  const std::string& first = args.front();
  // An address is handed over as it stands: it names no file of this folder.
  if (IsStreamAddress(first)) return first.size() > kMaxHandOffText ? std::string() : first;
  std::string text = AbsoluteFrom(workingFolder, first);
  if (IsFolderArgument(first) && text.find('.') != std::string::npos && text.back() != '/')
    text += '/';
  return text.size() > kMaxHandOffText ? std::string() : text;
}

void AcceptHandOff(const std::string& text, Playlist& playlist, Prompter& prompter,
                   const std::function<void(const std::string&)>& setPlaylistCaption) {
  // A zero byte cannot be part of a path: no second start sends one.
  if (text.empty() || text.size() > kMaxHandOffText || text.find('\0') != std::string::npos) {
    prompter.ShowMessage(Texts().Text(Msg::MsgBadInputMessage));
    return;
  }
  // A text ending in "/" is a folder whatever its names hold (HandOffText).
  const ArgumentKind kind =
      text.back() == '/' && !IsStreamAddress(text) ? ArgumentKind::Folder : KindOfArgument(text);
  if (kind == ArgumentKind::Folder) {
    playlist.SetCurrentIndex(playlist.Count());
    Report(ScanDirectory(playlist, text), prompter);
    return;
  }
  if (kind == ArgumentKind::PlaylistFile) {
    Report(playlist.OpenPlaylistFile(text), prompter);
    Report(playlist.ResetPlayedFlags(), prompter);
    return;
  }
  Result<int> added = playlist.AddFile(text);
  if (!added.ok()) {
    Report(added.status(), prompter);
    return;
  }
  playlist.SetCurrentIndex(*added);
  Report(playlist.ResetPlayedFlags(), prompter);
  if (setPlaylistCaption) setPlaylistCaption(playlist.At(*added).DisplayName);
}

void HandOffMessages::ShowMessage(const std::string& text) {
  if (showing_) return;
  showing_ = true;
  shown_.ShowMessage(text);
  showing_ = false;
}

}  // namespace tandomo
