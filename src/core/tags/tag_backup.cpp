/*
 * Stores the tag region of one AVI file together with the path it came from, and hands it back
 * only when the two stored files prove to be a pair. Saving derives a check line from the region
 * bytes and replaces the tag file before the path file. Loading reads both, splits the path file,
 * and works out the check line again from the bytes just read; without a stored line, the write
 * times decide. The owner check goes through the same loading before it compares paths.
 */
#include "core/tags/tag_backup.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "core/common/app_paths.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

constexpr std::string_view kCheckWord = "tag ";

// Either file missing gives the same message, so half a pair counts as no backup. Other read
// errors pass through unchanged.
Result<std::string> ReadWholeFile(TagFiles& files, const std::string& path) {
  Result<std::string> bytes = files.ReadFile(path);
  if (!bytes && bytes.error().code == ErrorCode::NotFound)
    return Error{ErrorCode::NotFound, Texts().Text(Msg::MsgBackupTagMissing)};
  return bytes;
}

// The result is kept on the disk, so changing a constant or the order of the two steps would make
// backups already written load as torn.
uint64_t Fnv1a64(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    // Where char is signed, a byte above 127 would widen to a negative number and flip the upper
    // bits of the hash too; the cast prevents that.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// "tag <size> <hash>", the line that ties "TDavi.fil" to the bytes.
std::string CheckLine(std::string_view bytes) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a64(bytes)));
  return std::string(kCheckWord) + std::to_string(bytes.size()) + " " + hash;
}

bool LooksLikeCheckLine(std::string_view line) {
  if (line.substr(0, kCheckWord.size()) != kCheckWord) return false;
  line.remove_prefix(kCheckWord.size());
  const size_t blank = line.find(' ');
  // For "tag 5 " and 16 digits, blank is 1 and 18 - 1 - 1 = 16 characters remain after it. A blank
  // at 0 would mean an empty size.
  if (blank == 0 || blank == std::string_view::npos || line.size() - blank - 1 != 16) return false;
  const auto digits = [](std::string_view s, std::string_view allowed) {
    return s.find_first_not_of(allowed) == std::string_view::npos;
  };
  return digits(line.substr(0, blank), "0123456789") &&
         digits(line.substr(blank + 1), "0123456789abcdef");
}

struct FilContent {
  std::string owner;
  std::optional<std::string> check;  // none in a file of the earlier form
};

FilContent ParseFil(std::string content) {
  // The line end is taken off the end of the file, so a path that itself
  // holds a line break still compares whole.
  if (!content.empty() && content.back() == '\n') content.pop_back();
  if (!content.empty() && content.back() == '\r') content.pop_back();
  const size_t lastBreak = content.rfind("\r\n");
  // Only the form of the last line decides. When it does not fit, the whole content, line breaks
  // included, is the owner's path.
  if (lastBreak != std::string::npos &&
      LooksLikeCheckLine(std::string_view(content).substr(lastBreak + 2)))
    return FilContent{content.substr(0, lastBreak), content.substr(lastBreak + 2)};
  return FilContent{std::move(content), std::nullopt};
}

Error Torn() { return Error{ErrorCode::Format, Texts().Text(Msg::MsgBackupTagTorn)}; }

}  // namespace

TagBackupPaths DefaultTagBackupPaths() {
  const std::string folder = WithTrailingSlash(ProgramDataFolder());
  return TagBackupPaths{folder + "TDavi.fil", folder + "TDavi.tag"};
}

Status SaveTagBackup(const TagBackupPaths& backup, const std::string& aviPath,
                     std::string_view regionBytes, TagFiles& files) {
  const std::string fil = aviPath + "\r\n" + CheckLine(regionBytes) + "\r\n";
  // FileBytes only views its bytes, so fil must stay alive until ReplaceFiles returns.
  const TagFiles::FileBytes replacements[] = {{backup.TagFile, regionBytes}, {backup.FilFile, fil}};
  return files.ReplaceFiles(replacements);
}

Result<TagBackup> LoadTagBackup(const TagBackupPaths& backup, TagFiles& files) {
  Result<std::string> fil = ReadWholeFile(files, backup.FilFile);
  if (!fil) return fil.error();
  Result<std::string> bytes = ReadWholeFile(files, backup.TagFile);
  if (!bytes) return bytes.error();
  FilContent content = ParseFil(std::move(*fil));
  if (content.check) {
    // Comparing the whole line covers size and hash at once.
    if (*content.check != CheckLine(*bytes)) return Torn();
  } else {
    const std::optional<int64_t> filTime = files.ModifiedNs(backup.FilFile);
    const std::optional<int64_t> tagTime = files.ModifiedNs(backup.TagFile);
    // A time that cannot be told refuses the pair, just as equal times do.
    if (!filTime || !tagTime || *filTime <= *tagTime) return Torn();
  }
  return TagBackup{std::move(content.owner), std::move(*bytes)};
}

Status CheckTagBackupOwner(const std::string& aviPath, const TagBackupPaths& backup,
                           TagFiles& files) {
  Result<TagBackup> loaded = LoadTagBackup(backup, files);
  if (!loaded) return loaded.status();
  if (loaded->Owner != aviPath)
    return Error{ErrorCode::InvalidValue, Texts().Text(Msg::MsgBackupTagOtherFile) + loaded->Owner};
  return Status::Ok();
}

}  // namespace tandomo
