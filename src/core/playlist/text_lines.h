#pragma once
// The lines of a text file for the playlist readers: a UTF-8 byte-order mark
// at the start dropped, lines ended by LF, CR LF or CR, each without its end
// and without spaces and tabs around it.

#include <string_view>
#include <vector>

namespace tandomo {

std::vector<std::string_view> TrimmedLines(std::string_view bytes);
std::string_view Trimmed(std::string_view text);

}  // namespace tandomo
