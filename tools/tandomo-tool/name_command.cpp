// tandomo-tool name FILE | rename FILE --artist A --title T --year Y
//
// The file-name editor's two file operations: what it fills in for a file,
// and its "Save&Exit" (the file renamed to A(T).ext in its folder, never over
// another file, and dated 1 January of the year).

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "command.h"
#include "core/tags/edited_text.h"
#include "core/tags/file_name_split.h"
#include "core/tags/name_editor.h"

namespace tandomo::tool {

namespace {

constexpr const char* kNameUsage = "name FILE";
constexpr const char* kRenameUsage = "rename FILE --artist A --title T --year Y";

void Print(std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), stdout); }

int Name(const Args& args) {
  if (args.size() != 1) return Fail(std::string("usage: ") + kNameUsage);
  const Result<NameFields> fields = FileNameEditorFields(args[0]);
  if (!fields) return Fail(fields.error().message);
  const std::pair<const char*, const std::string*> lines[] = {
      {"Artist=", &fields->Artist}, {"Title=", &fields->Title}, {"Year=", &fields->Year}};
  for (const auto& [name, text] : lines) {
    Print(name);
    Print(*text);
    Print("\n");
  }
  return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the fields");
}

int Rename(const Args& args) {
  if (args.empty()) return Fail(std::string("usage: ") + kRenameUsage);
  std::map<std::string, std::string> values;
  for (size_t i = 1; i < args.size(); i += 2) {
    const std::string& option = args[i];
    if ((option != "--artist" && option != "--title" && option != "--year") || i + 1 >= args.size())
      return Fail(std::string("usage: ") + kRenameUsage);
    values[option] = args[i + 1];
  }
  if (values.size() != 3) return Fail(std::string("usage: ") + kRenameUsage);
  // The new name keeps the old one's encoding.
  const std::string_view oldName = FileNamePart(args[0]);
  const Result<std::string> artist = NameTextToWrite(oldName, values["--artist"]);
  if (!artist) return Fail(artist.error().message);
  const Result<std::string> title = NameTextToWrite(oldName, values["--title"]);
  if (!title) return Fail(title.error().message);
  const Result<std::string> renamed =
      RenameToArtistTitle(args[0], *artist, *title, values["--year"]);
  if (!renamed) return Fail(renamed.error().message);
  Print(*renamed);
  Print("\n");
  return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the new path");
}

const bool nameRegistered = RegisterCommand("name", kNameUsage, Name);
const bool renameRegistered = RegisterCommand("rename", kRenameUsage, Rename);

}  // namespace

}  // namespace tandomo::tool
