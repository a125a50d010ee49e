// PLS: a "[playlist]" section of "FileN=", "TitleN=" and "LengthN=" keys
// (N from 1), in any order; the entries go by N. Keys are read without regard
// to case.

#include <cctype>
#include <map>
#include <string>

#include "core/playlist/playlist_format.h"
#include "core/playlist/text_lines.h"

namespace tandomo {

namespace {

// Each byte goes through unsigned char because tolower is undefined for negative values, which the
// bytes of UTF-8 text can be where char is signed.
std::string Lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The number after prefix in key ("file12" → 12); 0 when it is not one.
long NumberAfter(std::string_view key, std::string_view prefix) {
  if (key.substr(0, prefix.size()) != prefix || key.size() == prefix.size()) return 0;
  long n = 0;
  for (char c : key.substr(prefix.size())) {
    // The limit is tested before each digit is added, so n is at most 100000000 going in and
    // 1000000009 coming out, which fits a 32-bit long.
    if (c < '0' || c > '9' || n > 100000000) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

class Pls : public PlaylistFormat {
 public:
  std::string_view Extension() const override { return ".pls"; }

  bool HasMagic(std::string_view head) const override {
    // Blank lines are passed over and the first line with text decides. TrimmedLines has already
    // dropped a byte-order mark.
    const std::vector<std::string_view> lines = TrimmedLines(head.substr(0, 64));
    for (std::string_view line : lines) {
      if (line.empty()) continue;
      return Lowered(line) == "[playlist]";
    }
    return false;
  }

  Result<std::vector<ListedItem>> Load(std::string_view bytes) const override {
    // The ordered map sorts the entries by N and joins a title to its file whichever comes first.
    // Gaps in the numbers close up, and a repeated key overwrites the earlier value.
    std::map<long, ListedItem> byNumber;
    for (std::string_view line : TrimmedLines(bytes)) {
      const size_t equals = line.find('=');
      if (equals == std::string_view::npos) continue;
      const std::string key = Lowered(Trimmed(line.substr(0, equals)));
      const std::string_view value = Trimmed(line.substr(equals + 1));
      if (const long n = NumberAfter(key, "file"); n > 0) {
        byNumber[n].Location = std::string(value);
      } else if (const long t = NumberAfter(key, "title"); t > 0) {
        byNumber[t].Title = std::string(value);
      }
    }
    std::vector<ListedItem> items;
    for (auto& [number, item] : byNumber) {
      // A title without a file, or a file key with no value, gives no item.
      if (!item.Location.empty()) items.push_back(std::move(item));
    }
    return items;
  }

  std::string Save(const std::vector<PlaylistEntry>& entries) const override {
    std::string out = "[playlist]\n";
    for (size_t i = 0; i < entries.size(); ++i) {
      // Keys count from 1, since Load ignores number 0.
      const std::string n = std::to_string(i + 1);
      out += "File" + n + "=" + LineSafeLocation(entries[i].FilePath) + "\n";
      out += "Title" + n + "=" + OneLine(entries[i].DisplayName) + "\n";
    }
    out += "NumberOfEntries=" + std::to_string(entries.size()) + "\nVersion=2\n";
    return out;
  }
};

}  // namespace

const PlaylistFormat& PlsFormat() {
  static const Pls form;
  return form;
}

}  // namespace tandomo
