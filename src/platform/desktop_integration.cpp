/*
 * Brings the user's desktop entry and mimeapps.list into line with the association boxes.
 * ApplyDesktopAssociations handles the entry first and the defaults second, so trouble with
 * mimeapps.list cannot hold back the entry. Both files go through WriteIfChanged, which compares
 * the bytes on disk before writing. Failures travel back as a Status with a message from the text
 * catalogue.
 */
#include "platform/desktop_integration.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/associations/desktop_defaults.h"
#include "core/associations/desktop_files.h"
#include "core/common/app_paths.h"
#include "core/common/atomic_file.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

namespace fs = std::filesystem;

std::string HomeFolder(const char* variable, const char* fallback) {
  // Only an absolute path counts; an unset, empty or relative value falls back to the folder under
  // HOME.
  if (const char* value = std::getenv(variable); value && *value == '/') return value;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + fallback;
}

// The file's bytes, or nullopt when it does not exist; an error when it
// exists and cannot be read.
Result<std::optional<std::string>> ReadIfPresent(const std::string& path) {
  std::error_code error;
  if (!fs::exists(path, error)) return std::optional<std::string>();
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{ErrorCode::CannotOpen, Texts().Text(Msg::MsgCannotOpenFile) + " " + path};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return Error{ErrorCode::Io, Texts().Text(Msg::MsgCannotReadFile) + path};
  return std::optional<std::string>(bytes.str());
}

// A mimeapps.list kept elsewhere and linked in is replaced where it lies.
std::string ResolvedTarget(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(path, error)) return path;
  const fs::path target = fs::canonical(path, error);
  // canonical fails when the link's target does not exist; the link's own path is used then.
  return error ? path : target.string();
}

Status WriteIfChanged(const std::string& path, const std::string& bytes) {
  Result<std::optional<std::string>> present = ReadIfPresent(path);
  // Identical content ends here, leaving the file and its modification time alone. A file that is
  // absent or could not be read goes on to the write.
  if (present.ok() && *present && **present == bytes) return Status::Ok();
  // The parent folder may not exist yet, for example for a new user, and must be there before the
  // write.
  if (!EnsureFolder(fs::path(path).parent_path().string()))
    return Error{ErrorCode::CannotOpen, Texts().Text(Msg::MsgCannotCreateFolder) + path};
  return WriteFileAtomically(ResolvedTarget(path), bytes);
}

}  // namespace

DesktopFolders UserDesktopFolders() {
  DesktopFolders folders;
  folders.Applications = HomeFolder("XDG_DATA_HOME", "/.local/share") + "/applications";
  folders.MimeAppsList = HomeFolder("XDG_CONFIG_HOME", "/.config") + "/mimeapps.list";
  return folders;
}

Status ApplyDesktopAssociations(KeyValueStore& store, const std::string& exePath,
                                const AssociationBoxes& boxes, const DesktopFolders& folders) {
  const std::string entryPath = folders.Applications + "/" + std::string(kDesktopEntryId);
  // BuildDesktopEntry decides by its result: text means the entry is installed or updated, no
  // value means it is to go. Removal needs kOwnEntryMark in the existing file.
  if (const std::optional<std::string> entry = BuildDesktopEntry(exePath, boxes)) {
    if (Status written = WriteIfChanged(entryPath, *entry); !written.ok()) return written;
  } else if (Result<std::optional<std::string>> present = ReadIfPresent(entryPath);
             present.ok() && *present && (*present)->find(kOwnEntryMark) != std::string::npos) {
    // An entry the user wrote under this name stays.
    std::error_code error;
    // An entry that has vanished since it was read is no error: remove then returns false and
    // leaves the error code clear.
    fs::remove(entryPath, error);
    if (error)
      return Error{ErrorCode::Io,
                   FillText(Texts().Text(Msg::MsgCannotRemoveFile), {entryPath, error.message()})};
  }

  // Nothing ticked and nothing taken over before: mimeapps.list is not ours to read.
  if (DefaultMimeTypes(boxes).empty() &&
      !store.KeyExists(RegistryRoot::ClassesRoot, "\\TandomoFile\\MimeTmp"))
    return Status::Ok();
  Result<std::optional<std::string>> text = ReadIfPresent(folders.MimeAppsList);
  // A missing mimeapps.list is not an error; it arrives as an empty optional and is parsed as
  // empty text below.
  if (!text.ok()) return text.error();
  Result<MimeAppsList> list = MimeAppsList::Parse(text->value_or(""));
  // Returning before any write is what keeps a list that cannot be parsed untouched.
  if (!list.ok()) {
    return Error{ErrorCode::Format, FillText(Texts().Text(Msg::MsgMimeAppsLeftAsIs),
                                             {folders.MimeAppsList, list.error().message})};
  }
  // Edits the parsed list in memory and also receives the store; the file itself is written only
  // below, and only when something changed.
  Result<bool> changed = ApplyDefaultApplications(*list, store, boxes);
  if (!changed.ok()) return changed.error();
  if (!*changed) return Status::Ok();
  return WriteIfChanged(folders.MimeAppsList, list->Text());
}

}  // namespace tandomo
