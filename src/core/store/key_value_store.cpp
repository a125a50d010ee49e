/*
 * Keeps string values in one text file per root and goes to disk on each call, so the folder name
 * is the only state held between calls. Reads load and parse the file without a lock and look the
 * key up in the result. Changes pass a callback to Change, which locks, loads afresh, lets the
 * callback edit the document and rewrites the whole file only if the callback reports a
 * difference.
 */
#include "core/store/key_value_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

#include "core/common/app_paths.h"
#include "core/common/atomic_file.h"
#include "core/common/damaged_file_copy.h"
#include "core/store/store_document.h"

namespace tandomo {

namespace {

// A store file larger than this is not read at all (it is not ours).
constexpr off_t kMaxStoreFileBytes = 16 * 1024 * 1024;

const char* RootFileName(RegistryRoot root) {
  return root == RegistryRoot::ClassesRoot ? "classes-root.reg" : "current-user.reg";
}

const char* RootHeading(RegistryRoot root) {
  return root == RegistryRoot::ClassesRoot ? "Tandomo key-value store: classes root"
                                           : "Tandomo key-value store: current user";
}

// A damaged file has readable true, a problem, and its good lines in parsed; an unreadable one has
// readable false, a problem and an empty document.
struct LoadedFile {
  bool exists = false;
  bool readable = true;  // false: exists but could not be read (or is too large)
  std::string bytes;     // what was read
  ParsedStore parsed;
  std::string problem;  // empty when the file is missing or sound
};

LoadedFile LoadFile(const std::string& path) {
  LoadedFile file;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return file;  // missing: empty store
  file.exists = true;
  // Checked before the open, since opening a FIFO for reading would block until a writer came.
  if (!S_ISREG(info.st_mode)) {
    file.readable = false;
    file.problem = "The settings store file " + path + " is not a regular file.";
    return file;
  }
  if (info.st_size > kMaxStoreFileBytes) {
    file.readable = false;
    file.problem = "The settings store file " + path + " is too large to be read.";
    return file;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    file.readable = false;
    file.problem = "The settings store file " + path + " cannot be read: " + std::strerror(errno);
    return file;
  }
  file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  file.parsed = ParseStoreText(file.bytes);
  if (file.parsed.firstBadLine != 0) {
    file.problem = "The settings store file " + path + " is damaged at line " +
                   std::to_string(file.parsed.firstBadLine) +
                   "; only its readable values are used.";
  }
  return file;
}

// An exclusive lock on "<file>.lock" for the lifetime of the object.
class FileLock {
 public:
  explicit FileLock(const std::string& path) {
    // The data file gets replaced, so a lock on it would stay with the old file while another
    // process locks the new one. O_CLOEXEC stops a started program from holding the lock on.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
      error_ = std::strerror(errno);
      return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      // Saved before close, which may change errno. fd_ then goes to -1 so that locked() is false
      // and the destructor does not close again.
      error_ = std::strerror(errno);
      ::close(fd_);
      fd_ = -1;
      return;
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool locked() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

Status Change(const std::string& folder, const std::string& path, RegistryRoot root,
              const std::function<bool(StoreDocument&)>& apply) {
  // The lock file lives in this folder, so the folder has to come first.
  if (!EnsureFolder(folder))
    return Error{ErrorCode::CannotOpen, "Cannot create the folder " + folder};
  FileLock lock(path + ".lock");
  if (!lock.locked())
    return Error{ErrorCode::CannotOpen,
                 "Cannot lock the settings store " + path + ": " + lock.error()};
  // Loaded only once the lock is held: an earlier load could miss another process's change, and
  // the write below would undo it.
  LoadedFile file = LoadFile(path);
  if (!apply(file.parsed.document)) return Status::Ok();  // nothing changed
  // The rewrite drops the lines the parser could not read, so a copy is kept first, and a failed
  // copy ends the change before the write. nullopt stands for content that was never read, as
  // opposed to an empty file.
  if (!file.problem.empty()) {
    const std::optional<std::string_view> bytes =
        file.readable ? std::optional<std::string_view>(file.bytes) : std::nullopt;
    if (Status kept = KeepDamagedCopy(path, bytes); !kept) return kept;
  }
  // The document holds keys and values alone, so comments added to the file by hand are gone after
  // this.
  return WriteFileAtomically(path, FormatStoreText(file.parsed.document, RootHeading(root)));
}

}  // namespace

KeyValueStore::KeyValueStore(std::string folder) : folder_(std::move(folder)) {}

std::string KeyValueStore::FilePath(RegistryRoot root) const {
  return folder_ + "/" + RootFileName(root);
}

std::string KeyValueStore::ReadString(RegistryRoot root, std::string_view key,
                                      std::string_view name) const {
  const LoadedFile file = LoadFile(FilePath(root));
  const StoredValue* value = file.parsed.document.FindValue(SplitKeyPath(key), name);
  return value == nullptr ? std::string() : value->data;
}

bool KeyValueStore::KeyExists(RegistryRoot root, std::string_view key) const {
  const LoadedFile file = LoadFile(FilePath(root));
  // True also for a key that is only implied: with just [\A\B] in the file, A exists.
  return file.parsed.document.Find(SplitKeyPath(key)) != nullptr;
}

std::vector<std::string> KeyValueStore::ValueNames(RegistryRoot root, std::string_view key) const {
  const LoadedFile file = LoadFile(FilePath(root));
  std::vector<std::string> names;
  if (const StoredKey* found = file.parsed.document.Find(SplitKeyPath(key)))
    for (const StoredValue& value : found->values) names.push_back(value.name);
  return names;
}

Status KeyValueStore::WriteString(RegistryRoot root, std::string_view key, std::string_view name,
                                  std::string_view value) {
  const std::vector<std::string> parts = SplitKeyPath(key);
  // A value that is already stored as it stands is not written again, so that
  // the periodic saves leave the file alone.
  return Change(folder_, FilePath(root), root,
                [&](StoreDocument& document) { return document.SetValue(parts, name, value); });
}

Status KeyValueStore::DeleteKey(RegistryRoot root, std::string_view key) {
  const std::vector<std::string> parts = SplitKeyPath(key);
  // Remove would match every key for an empty list of components.
  if (parts.empty())
    return Error{ErrorCode::InvalidValue, "The root of the settings store cannot be removed"};
  if (!KeyExists(root, key)) return Status::Ok();  // reads never create the folder or file
  // The check above ran without the lock; if the key went away since, Remove returns false and
  // nothing is written.
  return Change(folder_, FilePath(root), root,
                [&](StoreDocument& document) { return document.Remove(parts); });
}

Status KeyValueStore::Check() const {
  for (const RegistryRoot root : {RegistryRoot::ClassesRoot, RegistryRoot::CurrentUser}) {
    const LoadedFile file = LoadFile(FilePath(root));
    if (!file.problem.empty()) return Error{ErrorCode::Format, file.problem};
  }
  return Status::Ok();
}

}  // namespace tandomo
