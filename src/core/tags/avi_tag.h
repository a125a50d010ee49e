#pragma once
// The INFO tag kept in the padded header region of an AVI file (offsets 8700
// up to 10240), with a one-level backup in the program's data folder.

#include <string>

#include "core/common/result.h"

namespace tandomo {

// Where the files are (tag_files.h): the disk unless told otherwise.
class TagFiles;
TagFiles& DiskTagFiles();

// Five byte strings, stored in the INFO chunks named beside them.
struct TAviTag {
  std::string Artist;   // "IART"
  std::string Title;    // "INAM" (written again as "ISBJ")
  std::string Album;    // "ICOP"
  std::string Year;     // "ICMT"
  std::string Comment;  // "ISFT"
  bool operator==(const TAviTag&) const = default;
};

// Where the backup files live: "TDavi.fil" (the backed-up file's path) and
// "TDavi.tag" (the region bytes as they were before the last write).
struct TagBackupPaths {
  std::string FilFile;
  std::string TagFile;
};
// The backup files in the program's data folder.
TagBackupPaths DefaultTagBackupPaths();

// True when the scan finds a "JUNK" chunk head before passing offset 10240 and
// the region is laid out so that it may be written (see WriteTag).
bool HasTagArea(const std::string& path, TagFiles& files = DiskTagFiles());

// The five texts found by the scan (empty where a chunk is missing). An input
// error (cannot open, file ends during the scan) is an Error.
Result<TAviTag> ReadTag(const std::string& path, TagFiles& files = DiskTagFiles());

// Writes the tag into the region, after backing the old region up. The
// backup is replaced only once the write can go ahead (the file open for
// writing, its region as scanned): every refusal keeps the backup of the last
// write. Errors: NoTagArea (the file has no safe tag region), TooLong (the
// tag does not fit), CannotOpen, Truncated and Io; the file is then
// unchanged. Only bytes from the region start up to offset 10240 are ever
// written. Callers give a non-empty Comment (an
// empty one is left out of the list like any other empty text).
Status WriteTag(const std::string& path, const TAviTag& tag,
                const TagBackupPaths& backup = DefaultTagBackupPaths(),
                TagFiles& files = DiskTagFiles());

// Puts the backed-up region bytes back into the file at its region start and
// clears the rest of the tag written since. The caller checks first that the
// backup belongs to the file (CheckTagBackupOwner in tag_backup.h), to tell
// the user; the restore refuses all the same a backup whose files do not
// belong together or that was taken from another file. Errors: NotFound (no
// backup), Format or InvalidValue (as CheckTagBackupOwner), NoTagArea (the file's region is not a
// LIST or JUNK chunk followed by a JUNK chunk ending at 10240), Format (the backup would not make
// such a region), CannotOpen, Truncated and Io; the file is then unchanged.
Status RestoreTagBackup(const std::string& path,
                        const TagBackupPaths& backup = DefaultTagBackupPaths(),
                        TagFiles& files = DiskTagFiles());

}  // namespace tandomo
