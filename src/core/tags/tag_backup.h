#pragma once
// The one-level backup of the last tag write: "TDavi.fil" holds the path of
// the file whose tag was backed up, followed by CR LF; "TDavi.tag" the bytes
// of its tag region as they were before the write.
//
// The two files are replaced one after the other, so a write killed between
// them would leave one file's path beside another file's tag. "TDavi.fil"
// therefore has a second line that names the bytes it belongs with:
//
//   <path> CR LF
//   tag <size of TDavi.tag> <FNV-1a 64 of its bytes, 16 hex digits> CR LF
//
// and a pair whose tag is not the one named is refused. A "TDavi.fil" of one
// line (written before the check line existed) was written after its
// "TDavi.tag": such a pair is taken only when "TDavi.fil" is the newer of the
// two; when they are as old, or the tag is newer, which write came last
// cannot be told, and the pair is refused.

#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/tags/avi_tag.h"
#include "core/tags/tag_files.h"

namespace tandomo {

// Writes both files, each whole or not at all: the region bytes first, then
// the path that says whose they are, the second rename right after the first.
Status SaveTagBackup(const TagBackupPaths& backup, const std::string& aviPath,
                     std::string_view regionBytes, TagFiles& files = DiskTagFiles());

struct TagBackup {
  std::string Owner;  // the path of the file the bytes were taken from
  std::string Bytes;  // its tag region as it was
};

// The backup, once its two files are seen to belong together. NotFound
// (MsgBackupTagMissing) when either is missing; Format (MsgBackupTagTorn)
// when they do not belong together.
Result<TagBackup> LoadTagBackup(const TagBackupPaths& backup, TagFiles& files = DiskTagFiles());

// Ok when the backup is whole and was taken from exactly aviPath (case
// counts). NotFound (MsgBackupTagMissing) when there is no backup; Format
// (MsgBackupTagTorn) when its files do not belong together; InvalidValue with
// MsgBackupTagOtherFile followed by the owner's path when it belongs to
// another file.
Status CheckTagBackupOwner(const std::string& aviPath, const TagBackupPaths& backup,
                           TagFiles& files = DiskTagFiles());

}  // namespace tandomo
