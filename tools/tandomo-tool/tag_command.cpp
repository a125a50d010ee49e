// tandomo-tool tag show FILE | tag write FILE [--artist A] [--title T]
//   [--album B] [--year Y] [--comment C] | tag restore FILE
//
// The AVI INFO tag as the player's tag editor handles it: only files larger
// than 10250 bytes with a tag area, the fields not given kept, the backup taken
// before every write, and a restore only from the backup of the same file.

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "command.h"
#include "core/tags/avi_tag.h"
#include "core/tags/default_tag_comment.h"
#include "core/tags/edited_text.h"
#include "core/tags/tag_backup.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo::tool {

namespace {

constexpr const char* kUsage =
    "tag show FILE | tag write FILE [--artist A] [--title T] [--album B] [--year Y] "
    "[--comment C] | tag restore FILE";

// Callers read and write tags only in files larger than this.
constexpr off_t kMinTaggedFileSize = 10250;

// The path as the backup records it: absolute, so that a restore from another
// folder still finds its backup.
std::string FullPath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path full = std::filesystem::absolute(path, ec);
  return ec ? path : full.lexically_normal().string();
}

// Fails with the editor's message unless the file may carry a tag.
int CheckTagArea(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return Fail("cannot open " + path);
  if (!S_ISREG(info.st_mode) || info.st_size <= kMinTaggedFileSize || !HasTagArea(path))
    return Fail(Texts().Text(Msg::MsgNotAviNoTag));
  return 0;
}

void Print(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

int Show(const std::string& path) {
  if (int failed = CheckTagArea(path)) return failed;
  const Result<TAviTag> tag = ReadTag(path);
  if (!tag) return Fail(tag.error().message);
  const std::pair<const char*, const std::string*> lines[] = {
      {"Artist=", &tag->Artist}, {"Title=", &tag->Title},     {"Album=", &tag->Album},
      {"Year=", &tag->Year},     {"Comment=", &tag->Comment},
  };
  for (const auto& [name, text] : lines) {
    Print(name);
    Print(*text);
    Print("\n");
  }
  return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the tag");
}

// The fields given change; the others keep what the tag holds, byte for
// byte. Given texts take the encoding the tag already has, as the editor's.
int Write(const std::string& path, const Args& options) {
  const std::string full = FullPath(path);
  if (int failed = CheckTagArea(full)) return failed;
  const Result<TAviTag> read = ReadTag(full);
  if (!read) return Fail(read.error().message);
  TAviTag texts;
  for (std::string TAviTag::*field :
       {&TAviTag::Artist, &TAviTag::Title, &TAviTag::Album, &TAviTag::Year, &TAviTag::Comment})
    texts.*field = EditableText(read.value().*field);
  const std::map<std::string, std::string*> fields = {
      {"--artist", &texts.Artist}, {"--title", &texts.Title},     {"--album", &texts.Album},
      {"--year", &texts.Year},     {"--comment", &texts.Comment},
  };
  for (size_t i = 0; i < options.size(); i += 2) {
    const auto field = fields.find(options[i]);
    if (field == fields.end() || i + 1 >= options.size())
      return Fail(std::string("usage: ") + kUsage);
    *field->second = options[i + 1];
  }
  if (texts.Comment.empty()) texts.Comment = kDefaultTagComment;
  const Result<TAviTag> tag = TagToWrite(*read, texts);
  if (!tag) return Fail(tag.error().message);
  if (Status written = WriteTag(full, *tag); !written) return Fail(written.message());
  return 0;
}

int Restore(const std::string& path) {
  const std::string full = FullPath(path);
  if (Status owner = CheckTagBackupOwner(full, DefaultTagBackupPaths()); !owner)
    return Fail(owner.message());
  if (Status restored = RestoreTagBackup(full); !restored) return Fail(restored.message());
  return 0;
}

int Run(const Args& args) {
  if (args.size() == 2 && args[0] == "show") return Show(args[1]);
  if (args.size() >= 2 && args[0] == "write")
    return Write(args[1], Args(args.begin() + 2, args.end()));
  if (args.size() == 2 && args[0] == "restore") return Restore(args[1]);
  return Fail(std::string("usage: ") + kUsage);
}

const bool registered = RegisterCommand("tag", kUsage, Run);

}  // namespace

}  // namespace tandomo::tool
