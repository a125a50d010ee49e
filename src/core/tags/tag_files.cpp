/*
 * Carries out the file work of tag operations against two interchangeable stores, the disk and a
 * map in memory. In both, a region write first reads the region again, refuses when it differs
 * from what the caller saw, runs the caller's callback and only then changes bytes. Whole-file
 * replacement is separate and is what gives a memory file its time stamp. Callers hold a TagFiles
 * reference and need not know which store is behind it.
 */
#include "core/tags/tag_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "core/common/atomic_file.h"
#include "core/tags/avi_tag_layout.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

class DiskFiles final : public TagFiles {
 public:
  Result<RegionBytes> ReadRegion(const std::string& path) override {
    Result<TagRegionFile> file = TagRegionFile::Open(path, TagRegionFile::Mode::Read);
    if (!file) return file.error();
    return file->ReadRegion();
  }

  Status WriteRegion(const std::string& path, const RegionBytes& expected, int64_t offset,
                     std::string_view bytes, const std::function<Status()>& beforeWrite) override {
    Result<TagRegionFile> file = TagRegionFile::Open(path, TagRegionFile::Mode::ReadWrite);
    if (!file) return file.error();
    // Read through the same open file that is written below, so the comparison and the write
    // concern one file even if the path is given to another in between.
    Result<RegionBytes> now = file->ReadRegion();
    if (!now) return now.status();
    if (now->bytes != expected.bytes) return ChangedMeanwhile(path);
    // Placed after the comparison, so the callback has no effect when the write is refused for a
    // changed region.
    if (beforeWrite) {
      if (Status ready = beforeWrite(); !ready) return ready;
    }
    return file->WriteAt(offset, bytes);
  }

  std::optional<int64_t> ModifiedNs(const std::string& path) override {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    // The seconds are widened to 64 bits before they are multiplied: 2 s and 5 ns give 2000000005.
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  }

  Status ReplaceFile(const std::string& path, std::string_view bytes) override {
    return WriteFileAtomically(path, bytes);
  }

  // Works in two passes: every file is opened, written and synced first, then all are committed. A
  // failure in the first pass returns before any Commit, so no target has been replaced by then.
  Status ReplaceFiles(std::span<const FileBytes> replacements) override {
    std::vector<std::unique_ptr<AtomicFileWriter>> writers;
    for (const FileBytes& file : replacements) {
      writers.push_back(std::make_unique<AtomicFileWriter>());
      AtomicFileWriter& writer = *writers.back();
      if (Status opened = writer.Open(file.path); !opened) return opened;
      if (Status written = writer.Write(file.bytes); !written) return written;
      if (Status synced = writer.Sync(); !synced) return synced;
    }
    // Commits follow the order of the span, which SaveTagBackup relies on. When one fails, those
    // before it stay replaced and those after it are not committed.
    for (const std::unique_ptr<AtomicFileWriter>& writer : writers)
      if (Status committed = writer->Commit(); !committed) return committed;
    return Status::Ok();
  }

  Result<std::string> ReadFile(const std::string& path) override {
    std::error_code ec;
    // The overload with an error code does not throw; a path whose state cannot be found out is
    // reported as not existing.
    if (!std::filesystem::exists(path, ec))
      return Error{ErrorCode::NotFound, FillText(Texts().Text(Msg::MsgFileDoesNotExist), {path})};
    std::ifstream in(path, std::ios::binary);
    if (!in)
      return Error{ErrorCode::CannotOpen,
                   FillText(Texts().Text(Msg::MsgCannotOpenBecause), {path, std::strerror(errno)})};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
      return Error{ErrorCode::Io, FillText(Texts().Text(Msg::MsgCannotReadPath), {path})};
    return bytes.str();
  }

  static Error ChangedMeanwhile(const std::string& path) {
    return Error{ErrorCode::Io, FillText(Texts().Text(Msg::MsgFileChangedDuringTagWrite), {path})};
  }
};

}  // namespace

// MemoryTagFiles uses this version. Files replaced before a failure stay replaced.
Status TagFiles::ReplaceFiles(std::span<const FileBytes> replacements) {
  for (const FileBytes& file : replacements)
    if (Status replaced = ReplaceFile(file.path, file.bytes); !replaced) return replaced;
  return Status::Ok();
}

// Built at the first call and shared by all callers. DiskFiles has no fields, so nothing carries
// over from one call to the next.
TagFiles& DiskTagFiles() {
  static DiskFiles files;
  return files;
}

Result<RegionBytes> MemoryTagFiles::ReadRegion(const std::string& path) {
  const auto file = files.find(path);
  if (file == files.end())
    return Error{ErrorCode::CannotOpen, FillText(Texts().Text(Msg::MsgCannotOpenPath), {path})};
  const std::string& bytes = file->second;
  RegionBytes region;
  const auto first = static_cast<size_t>(kTagRegionFirst);
  const auto limit = static_cast<size_t>(kTagScanReadLimit);
  // Both limits are offsets in the file, hence the subtraction for the length. A file that ends at
  // or before the first offset gives an empty region, not an error.
  if (bytes.size() > first) region.bytes = bytes.substr(first, limit - first);
  // As a read from the disk: the end is seen only when the read stopped short.
  region.atEof = bytes.size() < limit;
  return region;
}

// Does not touch the file's stamp: only ReplaceFile moves the modification time here. A path not
// in the map fails in ReadRegion, so a write does not create a file.
Status MemoryTagFiles::WriteRegion(const std::string& path, const RegionBytes& expected,
                                   int64_t offset, std::string_view bytes,
                                   const std::function<Status()>& beforeWrite) {
  Result<RegionBytes> now = ReadRegion(path);
  if (!now) return now.status();
  if (now->bytes != expected.bytes)
    return Error{ErrorCode::Io, FillText(Texts().Text(Msg::MsgFileChangedDuringTagWrite), {path})};
  if (beforeWrite) {
    if (Status ready = beforeWrite(); !ready) return ready;
  }
  // Looked up after beforeWrite, so changes the callback made to the map are seen.
  std::string& file = files[path];
  const auto at = static_cast<size_t>(offset);
  // A write past the end fills the gap with zeros, as the disk does.
  if (file.size() < at + bytes.size()) file.resize(at + bytes.size(), '\0');
  file.replace(at, bytes.size(), bytes);
  return Status::Ok();
}

// The clock rises by one each time, so two replacements never share a stamp. A backup saved here
// gets, say, 1 for the tag and 2 for the path file, which meets the strict comparison in
// LoadTagBackup.
Status MemoryTagFiles::ReplaceFile(const std::string& path, std::string_view bytes) {
  files[path] = std::string(bytes);
  modified[path] = ++clock_;
  return Status::Ok();
}

// A file put straight into the map has no stamp and gives nullopt, until it is replaced or a stamp
// is set by hand.
std::optional<int64_t> MemoryTagFiles::ModifiedNs(const std::string& path) {
  const auto stamp = modified.find(path);
  if (stamp == modified.end()) return std::nullopt;
  return stamp->second;
}

Result<std::string> MemoryTagFiles::ReadFile(const std::string& path) {
  const auto file = files.find(path);
  if (file == files.end())
    return Error{ErrorCode::NotFound, FillText(Texts().Text(Msg::MsgFileDoesNotExist), {path})};
  return file->second;
}

}  // namespace tandomo
