/*
 * Turns a second start's first argument into text and acts on that text in the running player.
 * Both sides tell a folder from a file only by a dot anywhere in the text, so HandOffText must not
 * add one to a folder argument.
 */
#include "core/app/hand_off.h"

#include "core/playlist/directory_scan.h"
#include "core/playlist/playlist_format.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test keeps the subtraction from wrapping below zero.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void Report(const Status& status, Prompter& prompter) {
  // Cancelling is the user's own choice, so it brings no message.
  if (!status.ok() && status.code() != ErrorCode::Cancelled) prompter.ShowMessage(status.message());
}

}  // namespace

std::string AbsoluteFrom(const std::string& folder, const std::string& path) {
  if (path.empty() || path.front() == '/' || folder.empty()) return path;
  return folder.back() == '/' ? folder + path : folder + "/" + path;
}

std::string HandOffText(const std::vector<std::string>& args, const std::string& workingFolder) {
  if (args.empty()) return std::string();
  const std::string& first = args.front();
  std::string text = AbsoluteFrom(workingFolder, first);
  const bool folderArgument = first.find('.') == std::string::npos;
  // In /home/a.b the argument Videos would become /home/a.b/Videos and pass for a file, so it is
  // sent as typed.
  if (folderArgument && text.find('.') != std::string::npos) text = first;
  return text.size() > kMaxHandOffText ? std::string() : text;
}

void AcceptHandOff(const std::string& text, Playlist& playlist, Prompter& prompter,
                   const std::function<void(const std::string&)>& setPlaylistCaption) {
  // A zero byte cannot be part of a path: no second start sends one.
  if (text.empty() || text.find('\0') != std::string::npos) {
    prompter.ShowMessage(Texts().Text(Msg::MsgBadInputMessage));
    return;
  }
  if (text.find('.') == std::string::npos) {
    // With five entries this is index 5, the place of the next one appended.
    playlist.SetCurrentIndex(playlist.Count());
    Report(ScanDirectory(playlist, text), prompter);
    return;
  }
  if (EndsWith(text, ".m4u") || IsForeignPlaylistName(text)) {
    Report(playlist.OpenPlaylistFile(text), prompter);
    Report(playlist.ResetPlayedFlags(), prompter);
    return;
  }
  // On failure the current entry, the played flags and the caption stay untouched.
  Result<int> added = playlist.AddFile(text);
  if (!added.ok()) {
    Report(added.status(), prompter);
    return;
  }
  playlist.SetCurrentIndex(*added);
  Report(playlist.ResetPlayedFlags(), prompter);
  if (setPlaylistCaption) setPlaylistCaption(playlist.At(*added).DisplayName);
}

}  // namespace tandomo
