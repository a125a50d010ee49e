#pragma once
// The file-name editor's cases, shared by the window's tests and the tests of
// tandomo-tool's name and rename commands, so that both give the same
// results for the same files.

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/tags/avi_tag.h"
#include "core/text/ui_text_catalogue.h"
#include "support/temp_dir.h"

namespace tandomo::test {

// A file of 12000 bytes laid out like a padded AVI header: a JUNK chunk from
// offset 8700 that ends at 10240, so that it has a tag area.
inline std::string TagAreaFileBytes() {
  std::string bytes;
  for (int i = 0; i < 8700; ++i) bytes.push_back(static_cast<char>(1 + i % 250));
  const int junkSize = 10240 - 8700 - 8;
  bytes += "JUNK";
  bytes.push_back(static_cast<char>(junkSize & 0xff));
  bytes.push_back(static_cast<char>(junkSize >> 8));
  bytes.append(2, '\0');
  bytes.append(static_cast<size_t>(junkSize), '\0');
  while (bytes.size() < 12000) bytes.push_back(static_cast<char>(7 + bytes.size() % 200));
  return bytes;
}

// 00:00 local time on 15 June of a year.
inline std::time_t MidJune(int year) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = 5;
  local.tm_mday = 15;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// 00:00 local time on 1 January of a year.
inline std::time_t NewYear(int year) {
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mday = 1;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

inline void SetModified(const std::string& path, std::time_t time) {
  const struct timespec times[2] = {{time, 0}, {time, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

inline std::time_t ModifiedOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mtime;
}

// What the file-name editor fills in. Every file is dated 15 June 2003.
struct NameCase {
  const char* file;
  enum Kind {
    Small,
    Tagged,
    LargePlain
  } kind;  // 5 bytes; 12000 with a tag area
           // holding tag; 12000 without one
  TAviTag tag;
  const char* artist;
  const char* title;
  const char* year;
};

inline const std::vector<NameCase>& NameCases() {
  static const std::vector<NameCase> cases = {
      {"Artist - Title.avi", NameCase::Small, {}, "Artist", "Title", "2003"},
      {"Artist-Title.avi", NameCase::Small, {}, "Artist", "Title", "2003"},
      {"Artist (Title).avi", NameCase::Small, {}, "Artist", "Title", "2003"},
      {"Artist(Title).avi", NameCase::Small, {}, "Artist", "Title", "2003"},
      {"Title.avi", NameCase::Small, {}, "Unknown", "Title", "2003"},
      {"Band - Song (live).avi", NameCase::Small, {}, "Band - Song", "live", "2003"},
      {"A - Song.mpeg", NameCase::Small, {}, "A", "Song.", "2003"},
      {"Кино - Группа крови.avi", NameCase::Small, {}, "Кино", "Группа крови", "2003"},
      // The artist loses its last letter, not its last byte.
      {"Гурт(Пісня) (live).avi", NameCase::Small, {}, "Гур", "Пісня", "2003"},
      {"(x).avi", NameCase::Small, {}, "Unknown", "x", "2003"},
      {"A - .avi", NameCase::Small, {}, "A", "Untitled", "2003"},
      // A large file with a tag area: the tag, not the name.
      {"Name - Other.avi",
       NameCase::Tagged,
       {"Tagged", "Song", "", "1999", "c"},
       "Tagged",
       "Song",
       "1999"},
      {"Name - Other.avi",
       NameCase::Tagged,
       {"", "", "", "soon", "c"},
       "Unknown",
       "Untitled",
       "2003"},
      {"Plain - Big.avi", NameCase::LargePlain, {}, "Plain", "Big", "2003"},
  };
  return cases;
}

// Makes the file of a case in dir and returns its path.
inline std::string MakeNameCaseFile(const TempDir& dir, const NameCase& c) {
  const std::string bytes = c.kind == NameCase::Tagged       ? TagAreaFileBytes()
                            : c.kind == NameCase::LargePlain ? std::string(12000, 'x')
                                                             : std::string("video");
  const std::string path = dir.Write(c.file, bytes);
  if (c.kind == NameCase::Tagged) {
    const TagBackupPaths backup{dir.File("TDavi.fil"), dir.File("TDavi.tag")};
    if (!WriteTag(path, c.tag, backup).ok()) return {};
  }
  SetModified(path, MidJune(2003));
  return path;
}

// A rename of "Save&Exit" in the file-name layout.
struct RenameCase {
  const char* file;
  const char* artist;
  const char* title;
  const char* year;
  const char* newName;  // nullptr: refused, nothing changes
  Msg refusal;          // the message of a refusal (its start)
  bool targetExists;    // another file of the new name lies beside it
  int datedYear;        // 1 January of this year afterwards; 0: date unchanged
};

inline const std::vector<RenameCase>& RenameCases() {
  static const std::vector<RenameCase> cases = {
      {"x.avi", "A", "B", "2001", "A(B).avi", Msg::MsgBadFileNameChars, false, 2001},
      {"Кино - Звезда.mkv", "Кино", "Звезда", "1989", "Кино(Звезда).mkv", Msg::MsgBadFileNameChars,
       false, 1989},
      {"A(B).avi", "A", "B", "2005", "A(B).avi", Msg::MsgBadFileNameChars, false, 2005},
      // Years the date cannot hold leave it.
      {"x.avi", "A", "B", "1980", "A(B).avi", Msg::MsgBadFileNameChars, false, 1980},
      {"x.avi", "A", "B", "2107", "A(B).avi", Msg::MsgBadFileNameChars, false, 2107},
      {"x.avi", "A", "B", "1975", "A(B).avi", Msg::MsgBadFileNameChars, false, 0},
      {"x.avi", "A", "B", "2108", "A(B).avi", Msg::MsgBadFileNameChars, false, 0},
      {"x.avi", "A", "Why?", "2001", nullptr, Msg::MsgBadFileNameChars, false, 0},
      {"x.avi", "A", "say \"hi\"", "2001", nullptr, Msg::MsgBadFileNameChars, false, 0},
      {"x.avi", "AC/DC", "T", "2001", nullptr, Msg::MsgBadFileNameChars, false, 0},
      {"x.avi", "A", "B|C", "2001", nullptr, Msg::MsgBadFileNameChars, false, 0},
      {"x.avi", "A", "B", "2001", nullptr, Msg::MsgNameExists, true, 0},
      {"x.avi", "A", "B", "next", nullptr, Msg::MsgBadYear, false, 0},
      {"x.avi", "A", "B", "0", nullptr, Msg::MsgBadYear, false, 0},
  };
  return cases;
}

}  // namespace tandomo::test
