/*
 * Splits bytes into trimmed lines without copying them. The views point into the caller's text,
 * which must outlive them.
 */
#include "core/playlist/text_lines.h"

namespace tandomo {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> TrimmedLines(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\n' || bytes[i] == '\r') {
      // An empty line counts when a line end closes it, but the end of the text adds none:
      // "a\n\nb\n" gives "a", "" and "b".
      if (i > start || i < bytes.size()) lines.push_back(Trimmed(bytes.substr(start, i - start)));
      // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
      if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  return lines;
}

}  // namespace tandomo
