/*
 * Fills in the editors' fields from a file's tag, name and date, and carries out the rename that
 * follows. Both field functions examine the file first, then read the tag if there is a tag area;
 * they differ in what happens without one, a split of the name or an error. The rename runs its
 * plan step first, then moves the file, then sets the time, so a refused plan leaves the file
 * alone. Tag values are passed on as raw bytes, not converted to UTF-8.
 */
#include "core/tags/name_editor.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/settings/integer_text.h"
#include "core/tags/file_name_split.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

// Both editors require a size strictly above this, and test it before HasTagArea, so a smaller
// file is not scanned.
constexpr off_t kMinTaggedSize = 10250;

struct FileFacts {
  off_t size = 0;
  std::time_t modified = 0;
};

// stat follows symbolic links, so a link to a regular file is accepted, while folders and devices
// are refused like a missing file.
Result<FileFacts> FactsOf(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    return Error{ErrorCode::CannotOpen, Texts().Text(Msg::MsgCannotOpenFile) + " " + path};
  return FileFacts{info.st_size, info.st_mtime};
}

bool IsInteger(const std::string& text) { return StrToInt(text).has_value(); }

std::string SystemReason(int error) { return std::strerror(error); }

// Compares device and inode, so two paths that reach one file through links count as the same.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Renames without ever replacing a file of the new name.
Status RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return Status::Ok();
  // Saved at once, since the calls below overwrite errno.
  int error = errno;
  if (error == EINVAL || error == ENOSYS) {
    // A file system without the flag: a hard link fails as well when the
    // name is taken.
    if (::link(from.c_str(), to.c_str()) == 0) {
      // The file has both names for a moment. If the old one cannot be removed, the new one is
      // taken away again, with the reason for the failure saved first.
      if (::unlink(from.c_str()) == 0) return Status::Ok();
      error = errno;
      (void)::unlink(to.c_str());
    } else {
      error = errno;
    }
  }
  // Both the flagged rename and the hard link report a taken name as EEXIST, so one test serves
  // both.
  if (error == EEXIST) return Error{ErrorCode::InvalidValue, Texts().Text(Msg::MsgNameExists) + to};
  return Error{ErrorCode::Io,
               FillText(Texts().Text(Msg::MsgCannotRename), {from, to, SystemReason(error)})};
}

}  // namespace

std::string LocalYearOf(std::time_t time) {
  std::tm local{};
  // A time whose year cannot be represented gives an empty string.
  if (::localtime_r(&time, &local) == nullptr) return {};
  return std::to_string(local.tm_year + 1900);
}

Result<NameFields> FileNameEditorFields(const std::string& path) {
  const Result<FileFacts> facts = FactsOf(path);
  if (!facts) return facts.error();
  NameFields fields;
  if (facts->size > kMinTaggedSize && HasTagArea(path)) {
    Result<TAviTag> tag = ReadTag(path);
    // A tag area that fails to read is reported and does not fall back to the file name.
    if (!tag) return tag.error();
    fields.Artist = tag->Artist.empty() ? "Unknown" : tag->Artist;
    fields.Title = tag->Title.empty() ? "Untitled" : tag->Title;
    fields.Year = IsInteger(tag->Year) ? tag->Year : LocalYearOf(facts->modified);
    return fields;
  }
  ArtistTitle split = SplitFileName(FileNamePart(path), "Untitled");
  fields.Artist = std::move(split.Artist);
  fields.Title = std::move(split.Title);
  fields.Year = LocalYearOf(facts->modified);
  return fields;
}

Result<TagEdit> TagEditorFields(const std::string& path) {
  const Result<FileFacts> facts = FactsOf(path);
  if (!facts) return facts.error();
  if (facts->size <= kMinTaggedSize || !HasTagArea(path))
    return Error{ErrorCode::NoTagArea, Texts().Text(Msg::MsgNotAviNoTag)};
  Result<TAviTag> tag = ReadTag(path);
  if (!tag) return tag.error();
  // Both start as the tag read; below, only Fields is completed, so Read still holds the file's
  // own texts.
  TagEdit edit{*tag, *tag};
  TAviTag& fields = edit.Fields;
  if (fields.Artist.empty() || fields.Title.empty()) {
    const std::string_view name = FileNamePart(path);
    // The name is also the title default: ".avi" leaves no title after its last four characters
    // go, so the title becomes ".avi".
    const ArtistTitle split = SplitFileName(name, name);
    if (fields.Artist.empty()) fields.Artist = split.Artist;
    if (fields.Title.empty()) fields.Title = split.Title;
  }
  if (fields.Year.empty()) fields.Year = LocalYearOf(facts->modified);
  return edit;
}

std::optional<int> YearOfText(const std::string& text) {
  const std::optional<int32_t> year = StrToInt(text);
  if (!year || *year < 1 || *year > 9999) return std::nullopt;
  return *year;
}

std::optional<std::time_t> ModificationTimeForYear(int year) {
  if (year < 1980 || year > 2107) return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = 0;
  local.tm_mday = 1;
  // Lets mktime work out whether daylight saving time applies on that date, so the result is local
  // midnight.
  local.tm_isdst = -1;
  const std::time_t time = std::mktime(&local);
  // -1 also stands for the second before 1970, but the range check above rules that time out.
  if (time == static_cast<std::time_t>(-1)) return std::nullopt;
  return time;
}

Result<std::string> PlanArtistTitleRename(const std::string& path, const std::string& artist,
                                          const std::string& title, const std::string& year) {
  const std::string name = ArtistTitleName(artist, title, ExtensionPart(path));
  // Tested on the joined name, so a "/" in artist or title cannot move the file to another folder.
  if (HasForbiddenNameChars(name))
    return Error{ErrorCode::InvalidValue, Texts().Text(Msg::MsgBadFileNameChars)};
  if (!YearOfText(year))
    return Error{ErrorCode::InvalidValue, Texts().Text(Msg::MsgBadYear) + year};
  if (const Result<FileFacts> facts = FactsOf(path); !facts) return facts.error();
  const std::string target = std::string(FolderPart(path)) + name;
  struct stat existing {};
  // lstat does not follow links, so a dangling link also counts as a taken name. A file that
  // appears after this check is still not replaced, because RenameNoReplace refuses it.
  if (target != path && ::lstat(target.c_str(), &existing) == 0 && !SameFile(path, target))
    return Error{ErrorCode::InvalidValue, Texts().Text(Msg::MsgNameExists) + target};
  return target;
}

Result<std::string> RenameToArtistTitle(const std::string& path, const std::string& artist,
                                        const std::string& title, const std::string& year) {
  Result<std::string> target = PlanArtistTitleRename(path, artist, title, year);
  if (!target) return target.error();
  if (*target != path) {
    if (Status renamed = RenameNoReplace(path, *target); !renamed) return renamed.error();
  }
  // The plan has already accepted the year, so YearOfText has a value here. It allows 1..9999, so
  // a year such as 1950 still renames the file but leaves its time.
  if (const std::optional<std::time_t> time = ModificationTimeForYear(*YearOfText(year))) {
    // UTIME_OMIT leaves the access time as it is; the second entry is the modification time.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {*time, 0}};
    // The name is what the user asked for; a date that cannot be set (a
    // file system without times) leaves the old one.
    (void)::utimensat(AT_FDCWD, target->c_str(), times, 0);
  }
  return target;
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat info {};
  // A file that cannot be examined gives false, not an error.
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}

Status MakeWritable(const std::string& path) {
  struct stat info {};
  // The mask drops the file type bits that st_mode also carries. A mode of 0444 becomes 0644.
  if (::stat(path.c_str(), &info) != 0 ||
      ::chmod(path.c_str(), (info.st_mode & 07777) | S_IWUSR) != 0)
    return Error{ErrorCode::Io, Texts().Text(Msg::MsgNoWriteAccess)};
  return Status::Ok();
}

}  // namespace tandomo
