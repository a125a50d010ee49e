/*
 * Sorts command-line arguments by their text, and from that picks the file to open first and
 * builds the playlist entries.
 */
#include "core/lifecycle/command_line.h"

#include "core/lifecycle/hand_off.h"
#include "core/playlist/playlist_format.h"
#include "core/playlist/stream_address.h"

namespace tandomo {

ArgumentKind KindOfArgument(const std::string& text) {
  if (IsStreamAddress(text)) return ArgumentKind::Address;
  // A dot anywhere in the path counts, so "/films/v1.0/new" is not taken for a folder.
  if (text.find('.') == std::string::npos) return ArgumentKind::Folder;
  // The length test keeps size() - 4 from wrapping round on shorter texts.
  const bool m4u = text.size() >= 4 && text.compare(text.size() - 4, 4, ".m4u") == 0;
  if (m4u || IsForeignPlaylistName(text)) return ArgumentKind::PlaylistFile;
  return ArgumentKind::MediaFile;
}

std::string FirstFileToOpen(const std::vector<std::string>& args,
                            const std::string& workingFolder) {
  if (args.empty()) return {};
  const std::string& first = args.front();
  switch (KindOfArgument(first)) {
    case ArgumentKind::Address:
      return first;
    case ArgumentKind::MediaFile:
      return AbsoluteFrom(workingFolder, first);
    case ArgumentKind::Folder:
    case ArgumentKind::PlaylistFile:
      break;
  }
  return {};
}

// Kinds are not checked here, so a folder name would become an entry too. Order and duplicates are
// kept.
std::vector<std::string> EntriesToAdd(const std::vector<std::string>& args,
                                      const std::string& workingFolder) {
  std::vector<std::string> entries;
  entries.reserve(args.size());
  for (const std::string& arg : args)
    entries.push_back(IsStreamAddress(arg) ? arg : AbsoluteFrom(workingFolder, arg));
  return entries;
}

}  // namespace tandomo
