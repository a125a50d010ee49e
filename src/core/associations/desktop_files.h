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

// The desktop entry id the program installs and names as default.
inline constexpr std::string_view kDesktopEntryId = "tandomo.desktop";
inline constexpr std::string_view kOwnEntryMark = "X-Tandomo-Associations=true";

// The canonical MIME types that the ticked video and playlist kinds make the
// program the default for, in box order.
std::vector<std::string> DefaultMimeTypes(const AssociationBoxes& boxes);

// One argument of an Exec line: as it is when it holds no reserved character,
// else quoted and escaped, so that any path (blanks, quotes, dollars,
// backslashes, per cent signs) comes back unchanged.
std::string QuoteExecArgument(std::string_view argument);

// The user's desktop entry for the ticked boxes: Exec with the executable's
// path and the file placeholder; "Directory" adds the folder type and the
// action "Play Directory in Tandomo". Nothing to install (no box ticked that
// the desktop knows of): nullopt.
std::optional<std::string> BuildDesktopEntry(const std::string& exePath,
                                             const AssociationBoxes& boxes);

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
  std::string Text() const;

 private:
  struct Line {
    std::string text;
    std::string section;  // the section the line lies in ("" above the first)
    std::string key;      // "" unless a key=value line
  };
  std::vector<Line> lines_;
};

// True when a mimeapps.list value names the program's entry first.
bool IsOurDefault(std::string_view value);

}  // namespace tandomo
