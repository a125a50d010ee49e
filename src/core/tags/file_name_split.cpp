/*
 * Cuts file names and paths apart by searching for separators, and joins artist, title and
 * extension into a new name. The split prefers brackets over a dash and fills in defaults last, so
 * neither part comes back empty unless titleDefault is empty. The path functions return views into
 * their argument, which must outlive them.
 */
#include "core/tags/file_name_split.h"

#include "core/common/text_codec.h"

namespace tandomo {

namespace {

// The byte length of text without its last count characters (UTF-8
// sequences when utf8, else bytes).
size_t WithoutLastCharacters(std::string_view text, size_t count, bool utf8) {
  // Steps back one byte per character, then over UTF-8 continuation bytes (10xxxxxx) to the lead
  // byte. A count larger than the text gives 0.
  size_t end = text.size();
  while (count > 0 && end > 0) {
    --end;
    if (utf8)
      while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    --count;
  }
  return end;
}

}  // namespace

ArtistTitle SplitFileName(std::string_view name, std::string_view titleDefault) {
  ArtistTitle split;
  const bool utf8 = IsValidUtf8(name);
  const size_t open = name.find('(');
  const size_t close = name.find(')');
  if (open != std::string_view::npos && close != std::string_view::npos) {
    size_t artistEnd = open;
    if (name.find(" (") != std::string_view::npos)
      artistEnd = WithoutLastCharacters(name.substr(0, open), 1, utf8);
    split.Artist = std::string(name.substr(0, artistEnd));
    // In ")a(b" the first ")" comes before the "(", so the title stays empty and gets the default.
    if (close > open) split.Title = std::string(name.substr(open + 1, close - open - 1));
  } else {
    size_t sep = name.find(" - ");
    size_t sepLength = 3;
    if (sep == std::string_view::npos) {
      sep = name.find('-');
      sepLength = 1;
    }
    const size_t titleStart = sep == std::string_view::npos ? 0 : sep + sepLength;
    if (sep != std::string_view::npos) split.Artist = std::string(name.substr(0, sep));
    // For "Ann - Song.avi" the separator is at 3, the title starts at 6 and ends at 14 - 4 = 10,
    // giving "Song".
    const size_t titleEnd = WithoutLastCharacters(name, 4, utf8);
    // A short name can end before its title starts: "A - b" gives start 4 and end 1, and the
    // unsigned subtraction would wrap.
    if (titleEnd > titleStart)
      split.Title = std::string(name.substr(titleStart, titleEnd - titleStart));
  }
  if (split.Artist.empty()) split.Artist = "Unknown";
  if (split.Title.empty()) split.Title = std::string(titleDefault);
  return split;
}

bool HasForbiddenNameChars(std::string_view name) {
  return name.find_first_of("\\/:*?\"<>|") != std::string_view::npos;
}

std::string ArtistTitleName(std::string_view artist, std::string_view title, std::string_view ext) {
  std::string name(artist);
  name.append("(").append(title).append(")").append(ext);
  return name;
}

std::string_view FileNamePart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderPart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view ExtensionPart(std::string_view path) {
  // Searching the name alone keeps a point in a folder from counting: "/a.b/c" has no extension.
  const std::string_view name = FileNamePart(path);
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

}  // namespace tandomo
