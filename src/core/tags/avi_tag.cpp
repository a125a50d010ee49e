#include "core/tags/avi_tag.h"

#include <functional>
#include <utility>

#include "core/tags/avi_tag_build.h"
#include "core/tags/avi_tag_layout.h"
#include "core/tags/avi_tag_region.h"
#include "core/tags/avi_tag_scan.h"
#include "core/tags/tag_backup.h"
#include "core/tags/tag_files.h"
#include "core/tags/tag_text_check.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

struct ScannedRegion {
  RegionBytes region;
  TagScan scan;
};

Result<ScannedRegion> ScanFile(const std::string& path, TagFiles& files) {
  Result<RegionBytes> region = files.ReadRegion(path);
  if (!region) return region.error();
  Result<TagScan> scan = ScanTagRegion(region->bytes, region->atEof);
  if (!scan) return Error{scan.error().code, path + ": " + scan.error().message};
  return ScannedRegion{std::move(*region), std::move(*scan)};
}

Error NoTagArea() { return Error{ErrorCode::NoTagArea, Texts().Text(Msg::MsgNotAviNoTag)}; }

size_t Index(int64_t offset) { return static_cast<size_t>(offset - kTagRegionFirst); }

// Writes the bytes [from, to) of the changed region back into the file, once
// it is sure that the file still holds the bytes the change was made from.
// beforeWrite runs once the write can go ahead.
Status WriteBack(TagFiles& files, const std::string& path, const RegionBytes& before,
                 const std::string& after, int64_t from, int64_t to,
                 const std::function<Status()>& beforeWrite = {}) {
  return files.WriteRegion(path, before, from,
                           std::string_view(after).substr(Index(from), Index(to) - Index(from)),
                           beforeWrite);
}

}  // namespace

bool HasTagArea(const std::string& path, TagFiles& files) {
  Result<ScannedRegion> scanned = ScanFile(path, files);
  return scanned && IsWritableTagArea(scanned->region.bytes, scanned->scan);
}

Result<TAviTag> ReadTag(const std::string& path, TagFiles& files) {
  Result<ScannedRegion> scanned = ScanFile(path, files);
  if (!scanned) return scanned.error();
  return std::move(scanned->scan.texts);
}

Status WriteTag(const std::string& path, const TAviTag& tag, const TagBackupPaths& backup,
                TagFiles& files) {
  // Refused before the backup: nothing at all changes.
  if (Status texts = CheckTagTexts(tag); !texts) return texts;
  Result<ScannedRegion> scanned = ScanFile(path, files);
  if (!scanned) return scanned.status();
  const RegionBytes& region = scanned->region;
  const TagScan& scan = scanned->scan;
  // A file laid out in any other way would lose data: it is left as it is,
  // and so is the backup of the last write.
  if (!IsWritableTagArea(region.bytes, scan)) return NoTagArea();

  const int64_t start = scan.RegionStart();
  Result<std::string> bytes = BuildTagBytes(tag, scan);
  if (!bytes) return bytes.status();
  std::string image = region.bytes;
  const int64_t end = OverlayTag(image, start, *bytes);
  // The backup of the last write is replaced only once this one can go
  // ahead: the file is open for writing and holds what was scanned.
  const std::string_view old = std::string_view(region.bytes).substr(Index(start), scan.consumed);
  return WriteBack(files, path, region, image, start, end,
                   [&] { return SaveTagBackup(backup, path, old, files); });
}

Status RestoreTagBackup(const std::string& path, const TagBackupPaths& backup, TagFiles& files) {
  Result<TagBackup> loaded = LoadTagBackup(backup, files);
  if (!loaded) return loaded.status();
  // Another file's tag is never written into this one.
  if (loaded->Owner != path)
    return Error{ErrorCode::InvalidValue, Texts().Text(Msg::MsgBackupTagOtherFile) + loaded->Owner};
  const std::string* saved = &loaded->Bytes;
  Result<ScannedRegion> scanned = ScanFile(path, files);
  if (!scanned) return scanned.status();
  const RegionBytes& region = scanned->region;
  // The backup was taken at the region start, which writes never move.
  const int64_t start = scanned->scan.RegionStart();
  if (WritableJunkOffset(region.bytes, start) < 0) return NoTagArea();

  const Error damaged{ErrorCode::Format,
                      FillText(Texts().Text(Msg::MsgBackupTagDamaged), {backup.TagFile})};
  if (saved->empty() || start + static_cast<int64_t>(saved->size()) > kTagRegionEnd) return damaged;
  std::string image = region.bytes;
  const int64_t end = OverlayTag(image, start, *saved);
  Result<TagScan> check = ScanTagRegion(image, region.atEof);
  if (!check || !IsWritableTagArea(image, *check) || check->RegionStart() != start) return damaged;
  return WriteBack(files, path, region, image, start, end);
}

}  // namespace tandomo
