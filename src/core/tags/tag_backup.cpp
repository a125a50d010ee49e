/*
 * Keeps one backup of a tag region in two files, one for the bytes and one for the path they came
 * from. Reads and writes go through the TagFiles passed in, so the same code runs on the disk and
 * in memory.
 */
#include "core/tags/tag_backup.h"

#include "core/common/app_paths.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

Result<std::string> ReadWholeFile(TagFiles& files, const std::string& path) {
  Result<std::string> bytes = files.ReadFile(path);
  // Only NotFound gets the backup's own message; other read errors pass through unchanged.
  if (!bytes && bytes.error().code == ErrorCode::NotFound)
    return Error{ErrorCode::NotFound, Texts().Text(Msg::MsgBackupTagMissing)};
  return bytes;
}

}  // namespace

TagBackupPaths DefaultTagBackupPaths() {
  const std::string folder = WithTrailingSlash(ProgramDataFolder());
  return TagBackupPaths{folder + "TDavi.fil", folder + "TDavi.tag"};
}

Status SaveTagBackup(const TagBackupPaths& backup, const std::string& aviPath,
                     std::string_view regionBytes, TagFiles& files) {
  // A failed region write returns before the path file is touched.
  if (Status saved = files.ReplaceFile(backup.TagFile, regionBytes); !saved) return saved;
  return files.ReplaceFile(backup.FilFile, aviPath + "\r\n");
}

Result<std::string> LoadTagBackupBytes(const TagBackupPaths& backup, TagFiles& files) {
  return ReadWholeFile(files, backup.TagFile);
}

Result<std::string> TagBackupOwner(const TagBackupPaths& backup, TagFiles& files) {
  Result<std::string> content = ReadWholeFile(files, backup.FilFile);
  if (!content) return content;
  // One line, the path and CR LF. The line end is taken off the end of the
  // file, so a path that itself holds a line break still compares whole.
  std::string path = std::move(*content);
  // Undoes the "\r\n" that SaveTagBackup appends, last character first and one of each at most:
  // "/v/a.avi\r\n" gives "/v/a.avi".
  if (!path.empty() && path.back() == '\n') path.pop_back();
  if (!path.empty() && path.back() == '\r') path.pop_back();
  return path;
}

Status CheckTagBackupOwner(const std::string& aviPath, const TagBackupPaths& backup,
                           TagFiles& files) {
  Result<std::string> owner = TagBackupOwner(backup, files);
  if (!owner) return owner.status();
  // The paths are compared as text, so "/v/a.avi" and "/v/./a.avi" count as different files.
  if (*owner != aviPath)
    return Error{ErrorCode::InvalidValue, Texts().Text(Msg::MsgBackupTagOtherFile) + *owner};
  return Status::Ok();
}

}  // namespace tandomo
