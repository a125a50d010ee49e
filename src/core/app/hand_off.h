#pragma once
// A second start of the player hands its first argument to the running player
// and ends. This is the running player's side: what it does with the text.

#include <functional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/playlist/playlist.h"

namespace tandomo {

// Texts longer than this cannot be handed over; the running player then
// receives an empty text.
inline constexpr size_t kMaxHandOffText = 255;

// A command-line path as seen from folder (the process's working folder): a
// relative path gets the folder in front; an empty or absolute one stays.
std::string AbsoluteFrom(const std::string& folder, const std::string& path);

// What a second start hands over: its first argument made absolute in its
// own working folder (the running player works in another one), or "" when
// there is none or it is longer than kMaxHandOffText. A folder argument (no
// ".") stays as it is when the working folder's name has a dot, since the
// running player tells a folder from a file by the dot.
std::string HandOffText(const std::vector<std::string>& args, const std::string& workingFolder);

// Adds what a second start handed over: a folder (no "." in the text) is
// scanned, a text ending in ".m4u" (or another player's list extension) replaces the playlist,
// anything else is appended as a file and becomes the current entry, its row text the playlist
// window's caption. An empty text, or one holding a zero byte, shows MsgBadInputMessage. Nothing is
// opened: what plays keeps playing.
void AcceptHandOff(const std::string& text, Playlist& playlist, Prompter& prompter,
                   const std::function<void(const std::string&)>& setPlaylistCaption);

}  // namespace tandomo
