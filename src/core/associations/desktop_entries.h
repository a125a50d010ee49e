#pragma once
// What the association boxes mean to a Linux desktop: a desktop entry of the
// player in the user's applications folder that names the MIME types of the
// ticked kinds, and the player as their default in the user's mimeapps.list.
// Pure text work: building the entry, reading, editing and writing
// mimeapps.list line by line (lines the program does not touch stay as they
// were, comments and other sections included).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/associations/association_boxes.h"
#include "core/common/result.h"

namespace tandomo {

// The ids of the entries the program writes itself, apart from the entry a
// package or "cmake --install" puts in place ("tandomo.desktop", which the
// program never changes): the one it names as default for the ticked kinds,
// and the folder entry "Play Directory in Tandomo". Each carries the mark.
inline constexpr std::string_view kDesktopEntryId = "tandomo-associations.desktop";
inline constexpr std::string_view kFolderEntryId = "tandomo-play-directory.desktop";
inline constexpr std::string_view kOwnEntryMark = "X-Tandomo-Associations=true";
// The id earlier versions gave their own entry (with the mark) and named as
// default.
inline constexpr std::string_view kLegacyEntryId = "tandomo.desktop";
inline constexpr std::string_view kFolderType = "inode/directory";

// True when an entry's text carries the mark of an entry the program wrote.
bool IsOwnEntry(std::string_view text);

// The canonical MIME types that the ticked video and playlist kinds make the
// program the default for, in box order.
std::vector<std::string> DefaultMimeTypes(const AssociationBoxes& boxes);

// One argument of an Exec line: as it is when it holds no reserved character,
// else quoted and escaped, so that any path (blanks, quotes, dollars,
// backslashes, per cent signs) comes back unchanged.
std::string QuoteExecArgument(std::string_view argument);

// The entry named as default for the ticked kinds: Exec with the
// executable's path and the file placeholder, kept out of the menus (the
// installed entry is the menu's). Nothing to install (no video or playlist
// box ticked): nullopt.
std::optional<std::string> BuildDesktopEntry(const std::string& exePath,
                                             const AssociationBoxes& boxes);

// The folder entry "Play Directory in Tandomo", offered for folders as an
// added association. It names no type of its own, so that no desktop takes
// it for the folders' default opener.
std::string BuildFolderEntry(const std::string& exePath);

class MimeAppsList {
 public:
  // A line that is neither blank, a comment, a [section] nor key=value below
  // a section is a Format error naming its number.
  static Result<MimeAppsList> Parse(std::string_view text);

  // The value of mimeType in [Default Applications], if there is one.
  std::optional<std::string> DefaultFor(std::string_view mimeType) const;
  // Sets (or adds, with the section when missing) the value.
  void SetDefault(std::string_view mimeType, std::string_view value);
  void RemoveDefault(std::string_view mimeType);
  // Whether [Added Associations] lists id for mimeType.
  bool HasAdded(std::string_view mimeType, std::string_view id) const;
  // Appends id to the list of mimeType in [Added Associations] (the others
  // keep their places before it).
  void AddAssociation(std::string_view mimeType, std::string_view id);
  // Takes id out of that list; a list left empty goes with its line.
  void RemoveAssociation(std::string_view mimeType, std::string_view id);
  std::string Text() const;

 private:
  struct Line {
    std::string text;
    std::string section;  // the section the line lies in ("" above the first)
    std::string key;      // "" unless a key=value line
  };
  std::optional<std::string> ValueIn(std::string_view section, std::string_view key) const;
  void SetIn(std::string_view section, std::string_view key, std::string_view value);
  void RemoveIn(std::string_view section, std::string_view key);
  std::vector<Line> lines_;
};

// True when a mimeapps.list value names the entry id first.
bool NamesFirst(std::string_view value, std::string_view id);

}  // namespace tandomo
