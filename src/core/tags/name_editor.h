#pragma once
// The file operations of the file-name and tag editor: what the two editors
// fill in for a file, and the rename to Artist(Title).ext with the file's
// date set from a year. The window and tandomo-tool both use these, so that
// they agree.

#include <ctime>
#include <optional>
#include <string>

#include "core/common/result.h"
#include "core/tags/avi_tag.h"

namespace tandomo {

// What the file-name editor fills in.
struct NameFields {
  std::string Artist;
  std::string Title;
  std::string Year;
  bool operator==(const NameFields&) const = default;
};

// The local year of a time, in decimal.
std::string LocalYearOf(std::time_t time);

// The file-name editor's fields: the tag of a file larger than 10250 bytes
// with a tag area ("Unknown" and "Untitled" for an empty artist and title;
// the tag's year when it reads as an integer), else the split of the file
// name; the year of the file's modification time where the tag gives none.
// CannotOpen when the file cannot be examined.
Result<NameFields> FileNameEditorFields(const std::string& path);

// What the tag editor opens with: the tag as read, and the fields it fills
// in (bytes as well).
struct TagEdit {
  TAviTag Read;
  TAviTag Fields;
};

// The tag editor's fields: NoTagArea with MsgNotAviNoTag for a file of 10250
// bytes or less (which is not read) or one without a tag area; else the tag,
// with an empty artist or title taken from the split of the file name (the
// whole name as title default) and an empty year from the file's date.
Result<TagEdit> TagEditorFields(const std::string& path);

// The year of a year field: a whole number 1..9999, else nothing.
std::optional<int> YearOfText(const std::string& text);

// The modification time the year gives the file: 00:00 local time on
// 1 January; nothing for a year outside 1980..2107 (the time stays).
std::optional<std::time_t> ModificationTimeForYear(int year);

// The checks of RenameToArtistTitle, with nothing changed: the new path, or
// the error the rename would give before touching the file.
Result<std::string> PlanArtistTitleRename(const std::string& path, const std::string& artist,
                                          const std::string& title, const std::string& year);

// Renames path to Artist(Title).ext in its folder and sets its modification
// time from the year. Every check comes before anything changes:
//  - InvalidValue with MsgBadFileNameChars when the new name holds one of
//    the nine forbidden characters;
//  - InvalidValue when the year is not a whole number 1..9999;
//  - InvalidValue when another file of the new name exists (it is never
//    overwritten);
//  - Io with the system's reason when the rename fails.
// Saving the name the file already has only sets the time. Returns the new
// path.
Result<std::string> RenameToArtistTitle(const std::string& path, const std::string& artist,
                                        const std::string& title, const std::string& year);

// Read-only: the owner has no write bit.
bool IsReadOnlyFile(const std::string& path);
// Adds the owner's write bit, keeping the other mode bits.
Status MakeWritable(const std::string& path);

}  // namespace tandomo
