#include "platform/association_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/associations/desktop_defaults.h"
#include "core/associations/desktop_entries.h"
#include "core/common/app_paths.h"
#include "core/common/atomic_file.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

namespace fs = std::filesystem;

std::string HomeFolder(const char* variable, const char* fallback) {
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
  return error ? path : target.string();
}

Status WriteIfChanged(const std::string& path, const std::string& bytes) {
  Result<std::optional<std::string>> present = ReadIfPresent(path);
  if (present.ok() && *present && **present == bytes) return Status::Ok();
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

namespace {

// Writes (entry) or removes (nullopt) one of the program's own entries. A
// file of that name that lacks the program's mark was not written by it and
// stays as it is.
Status PlaceOwnEntry(const std::string& path, const std::optional<std::string>& entry) {
  Result<std::optional<std::string>> present = ReadIfPresent(path);
  if (!present.ok()) return present.error();
  if (*present && !IsOwnEntry(**present)) return Status::Ok();
  if (entry) return WriteIfChanged(path, *entry);
  if (!*present) return Status::Ok();
  std::error_code error;
  fs::remove(path, error);
  if (error)
    return Error{ErrorCode::Io,
                 FillText(Texts().Text(Msg::MsgCannotRemoveFile), {path, error.message()})};
  return Status::Ok();
}

Result<std::optional<MimeAppsList>> ReadMimeApps(const std::string& path) {
  Result<std::optional<std::string>> text = ReadIfPresent(path);
  if (!text.ok()) return text.error();
  Result<MimeAppsList> list = MimeAppsList::Parse(text->value_or(""));
  if (!list.ok()) {
    return Error{ErrorCode::Format,
                 FillText(Texts().Text(Msg::MsgMimeAppsLeftAsIs), {path, list.error().message})};
  }
  return std::optional<MimeAppsList>(std::move(*list));
}

}  // namespace

Status ApplyDesktopAssociations(KeyValueStore& store, const std::string& exePath,
                                const AssociationBoxes& boxes, const DesktopFolders& folders) {
  const std::string entryPath = folders.Applications + "/" + std::string(kDesktopEntryId);
  const std::string folderPath = folders.Applications + "/" + std::string(kFolderEntryId);
  if (Status placed = PlaceOwnEntry(entryPath, BuildDesktopEntry(exePath, boxes)); !placed.ok())
    return placed;
  const bool hadFolderEntry = fs::exists(folderPath);
  if (Status placed = PlaceOwnEntry(
          folderPath, boxes.Directory ? std::optional(BuildFolderEntry(exePath)) : std::nullopt);
      !placed.ok())
    return placed;
  // The entry earlier versions wrote under the installed entry's name hid it;
  // only one with the program's mark goes.
  if (Status legacy =
          PlaceOwnEntry(folders.Applications + "/" + std::string(kLegacyEntryId), std::nullopt);
      !legacy.ok())
    return legacy;

  // Nothing ticked and nothing taken over before: mimeapps.list is not ours to read.
  if (DefaultMimeTypes(boxes).empty() && !boxes.Directory && !hadFolderEntry &&
      !HasTakenOverTypes(store))
    return Status::Ok();
  Result<std::optional<MimeAppsList>> list = ReadMimeApps(folders.MimeAppsList);
  if (!list.ok()) return list.error();
  Result<bool> changed = ApplyDefaultApplications(**list, store, boxes);
  if (!changed.ok()) return changed.error();
  if (!*changed) return Status::Ok();
  return WriteIfChanged(folders.MimeAppsList, (*list)->Text());
}

AssociationBoxes ReadDesktopAssociations(const KeyValueStore& store, AssociationBoxes boxes,
                                         const DesktopFolders& folders) {
  Result<std::optional<MimeAppsList>> list = ReadMimeApps(folders.MimeAppsList);
  if (!list.ok()) return boxes;
  return DesktopAssociationBoxes(**list, store, boxes);
}

}  // namespace tandomo
