#pragma once
// What the command line (or a text a second start handed over) names, told
// from the text as it is given.

#include <string>
#include <vector>

namespace tandomo {

enum class ArgumentKind {
  Address,       // a stream address: kept as it stands
  Folder,        // no "." in it: its video files are added
  PlaylistFile,  // ends in ".m4u", or another player's list: it replaces the list
  MediaFile,     // anything else: added as a file
};

ArgumentKind KindOfArgument(const std::string& text);

// The file the command line opens first when it names media files (not a
// folder nor a playlist file), absolute in workingFolder; "" otherwise.
std::string FirstFileToOpen(const std::vector<std::string>& args, const std::string& workingFolder);

// The playlist entries of a command line of media files: an address as given,
// a path made absolute in workingFolder, so that the saved list and the last
// file still name the files from another folder.
std::vector<std::string> EntriesToAdd(const std::vector<std::string>& args,
                                      const std::string& workingFolder);

}  // namespace tandomo
