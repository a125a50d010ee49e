#pragma once
// A second start of the player hands its first argument to the running player
// and ends. This is the running player's side: what it does with the text.

#include <functional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/playlist/playlist.h"

namespace tandomo {

// Texts longer than this (the longest path the system opens) cannot be
// handed over; the running player then receives an empty text.
inline constexpr size_t kMaxHandOffText = PlaylistEntry::kMaxFilePath;

// A command-line path as seen from folder (the process's working folder): a
// relative path gets the folder in front; an empty one stays. An absolute
// result loses its "." parts and doubled "/", and each ".." goes to the
// parent of what stands before it as the system finds it (through a link,
// the link's target's parent), so that the text names the same file.
std::string AbsoluteFrom(const std::string& folder, const std::string& path);

// What a second start hands over: its first argument made absolute in its
// own working folder (the running player works in another one), or "" when
// there is none or it is longer than kMaxHandOffText. A folder argument (no
// "." in its names; "." and ".." parts do not count) whose absolute text has
// a dot is handed over ending in "/", since the running player otherwise
// tells a folder from a file by the dot.
std::string HandOffText(const std::vector<std::string>& args, const std::string& workingFolder);

// Adds what a second start handed over: a folder (no "." in the text, or a
// text ending in "/") is scanned, a text ending in ".m4u" (or another
// player's list extension) replaces the playlist, anything else is appended
// as a file and becomes the current entry, its row text the playlist
// window's caption. An empty text, one longer than kMaxHandOffText, or one
// holding a zero byte, shows MsgBadInputMessage. Nothing is opened: what
// plays keeps playing.
void AcceptHandOff(const std::string& text, Playlist& playlist, Prompter& prompter,
                   const std::function<void(const std::string&)>& setPlaylistCaption);

// The running player's messages about what was handed over, one at a time.
// A message box is modal, and hand-offs that come while it is open are
// accepted under it: a message one of them brings is dropped rather than
// shown in a box over the box, so a flood of bad texts leaves one box.
class HandOffMessages : public Prompter {
 public:
  explicit HandOffMessages(Prompter& shown) : shown_(shown) {}
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& text) override { return shown_.AskYesNo(text); }

 private:
  Prompter& shown_;
  bool showing_ = false;
};

}  // namespace tandomo
