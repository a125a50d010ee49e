#include "core/tags/tag_backup.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/common/app_paths.h"
#include "core/common/atomic_file.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

Result<std::string> ReadWholeFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    return Error{ErrorCode::NotFound, Texts().Text(Msg::MsgBackupTagMissing)};
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{ErrorCode::CannotOpen, "Cannot open " + path + ": " + std::strerror(errno)};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return Error{ErrorCode::Io, "Cannot read " + path};
  return bytes.str();
}

}  // namespace

TagBackupPaths DefaultTagBackupPaths() {
  const std::string folder = WithTrailingSlash(ProgramDataFolder());
  return TagBackupPaths{folder + "TDavi.fil", folder + "TDavi.tag"};
}

Status SaveTagBackup(const TagBackupPaths& backup, const std::string& aviPath,
                     std::string_view regionBytes) {
  if (Status saved = WriteFileAtomically(backup.TagFile, regionBytes); !saved) return saved;
  return WriteFileAtomically(backup.FilFile, aviPath + "\r\n");
}

Result<std::string> LoadTagBackupBytes(const TagBackupPaths& backup) {
  return ReadWholeFile(backup.TagFile);
}

Result<std::string> TagBackupOwner(const TagBackupPaths& backup) {
  Result<std::string> content = ReadWholeFile(backup.FilFile);
  if (!content) return content;
  // One line, the path and CR LF. The line end is taken off the end of the
  // file, so a path that itself holds a line break still compares whole.
  std::string path = std::move(*content);
  if (!path.empty() && path.back() == '\n') path.pop_back();
  if (!path.empty() && path.back() == '\r') path.pop_back();
  return path;
}

Status CheckTagBackupOwner(const std::string& aviPath, const TagBackupPaths& backup) {
  Result<std::string> owner = TagBackupOwner(backup);
  if (!owner) return owner.status();
  if (*owner != aviPath)
    return Error{ErrorCode::InvalidValue, Texts().Text(Msg::MsgBackupTagOtherFile) + *owner};
  return Status::Ok();
}

}  // namespace tandomo
