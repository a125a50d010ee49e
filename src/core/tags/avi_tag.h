#pragma once
// The INFO tag kept in the padded header region of an AVI file (offsets 8700
// up to 10240), with a one-level backup in the program's data folder.

#include <string>

#include "core/common/result.h"

namespace tandomo {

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
bool HasTagArea(const std::string& path);

// The five texts found by the scan (empty where a chunk is missing). An input
// error (cannot open, file ends during the scan) is an Error.
Result<TAviTag> ReadTag(const std::string& path);

// Writes the tag into the region, after backing the old region up. Errors:
// NoTagArea (the file has no safe tag region; nothing changed), TooLong (the
// tag does not fit; the backup is already rewritten), CannotOpen and Io.
Status WriteTag(const std::string& path, const TAviTag& tag,
                const TagBackupPaths& backup = DefaultTagBackupPaths());

// Puts the backed-up region bytes back into the file.
Status RestoreTagBackup(const std::string& path,
                        const TagBackupPaths& backup = DefaultTagBackupPaths());

}  // namespace tandomo
