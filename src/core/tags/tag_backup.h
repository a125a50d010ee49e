#pragma once
// The one-level backup of the last tag write: "TDavi.fil" holds the path of
// the file whose tag was backed up, followed by CR LF; "TDavi.tag" the bytes
// of its tag region as they were before the write.

#include <string>
#include <string_view>

#include "core/common/result.h"
#include "core/tags/avi_tag.h"
#include "core/tags/tag_files.h"

namespace tandomo {

// Writes both files, each whole or not at all: the region bytes first, then
// the path that says whose they are.
Status SaveTagBackup(const TagBackupPaths& backup, const std::string& aviPath,
                     std::string_view regionBytes, TagFiles& files = DiskTagFiles());

// The backed-up region bytes. NotFound (MsgBackupTagMissing) when missing.
Result<std::string> LoadTagBackupBytes(const TagBackupPaths& backup,
                                       TagFiles& files = DiskTagFiles());

// The path whose tag the backup holds. NotFound (MsgBackupTagMissing) when
// "TDavi.fil" does not exist.
Result<std::string> TagBackupOwner(const TagBackupPaths& backup, TagFiles& files = DiskTagFiles());

// Ok when the backup was taken from exactly aviPath (case counts). NotFound
// (MsgBackupTagMissing) when there is no backup; InvalidValue with
// MsgBackupTagOtherFile followed by the owner's path when it belongs to
// another file.
Status CheckTagBackupOwner(const std::string& aviPath, const TagBackupPaths& backup,
                           TagFiles& files = DiskTagFiles());

}  // namespace tandomo
