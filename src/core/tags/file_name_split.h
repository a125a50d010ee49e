#pragma once
// The file-name editor's guess of artist and title from a file name, and the
// name it gives a file: Artist(Title).ext.

#include <string>
#include <string_view>

namespace tandomo {

struct ArtistTitle {
  std::string Artist;
  std::string Title;
  bool operator==(const ArtistTitle&) const = default;
};

// On a file name without its folder:
//  - with both "(" and ")" in the name: artist before the first "(" (without
//    its last character when the name holds " (" anywhere), title between the
//    first "(" and the first ")";
//  - otherwise: artist before the first " - " (else the first "-"; empty
//    when there is neither), title after it without the last four characters
//    of the name.
// An empty artist becomes "Unknown", an empty title titleDefault. Counts are
// in characters (UTF-8 sequences when the name is UTF-8, else bytes).
ArtistTitle SplitFileName(std::string_view name, std::string_view titleDefault);

// The nine characters a new name may not hold: \ / : * ? " < > |
bool HasForbiddenNameChars(std::string_view name);

// artist + "(" + title + ")" + ext (ext with its point).
std::string ArtistTitleName(std::string_view artist, std::string_view title, std::string_view ext);

// The file name after the last "/".
std::string_view FileNamePart(std::string_view path);
// The folder with its trailing "/" ("" when the path has none).
std::string_view FolderPart(std::string_view path);
// The extension with its point: from the last "." of the file name, "" when
// it has none.
std::string_view ExtensionPart(std::string_view path);

}  // namespace tandomo
