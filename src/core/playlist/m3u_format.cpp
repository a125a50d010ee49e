// M3U and M3U8: one location a line; "#EXTINF:<seconds>,<title>" gives the
// title of the next location; other lines starting with "#" are comments.

#include <string>

#include "core/playlist/playlist_format.h"
#include "core/playlist/text_lines.h"

namespace tandomo {

namespace {

class M3u : public PlaylistFormat {
 public:
  explicit M3u(std::string_view extension) : extension_(extension) {}
  std::string_view Extension() const override { return extension_; }

  bool HasMagic(std::string_view head) const override {
    // A UTF-8 byte order mark may stand before the tag; it is skipped for the test only.
    if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
    return head.substr(0, 7) == "#EXTM3U";
  }

  Result<std::vector<ListedItem>> Load(std::string_view bytes) const override {
    std::vector<ListedItem> items;
    std::string title;
    for (std::string_view line : TrimmedLines(bytes)) {
      if (line.empty()) continue;
      if (line.front() == '#') {
        if (line.substr(0, 8) == "#EXTINF:") {
          // The first comma ends the seconds, so "#EXTINF:12,One, two" gives "One, two". Without a
          // comma an earlier title still waiting is dropped.
          const size_t comma = line.find(',');
          title = comma == std::string_view::npos ? std::string()
                                                  : std::string(Trimmed(line.substr(comma + 1)));
        }
        continue;
      }
      items.push_back({std::string(line), std::move(title)});
      // A moved-from string has no certain content; clearing it keeps a location without its own
      // #EXTINF from getting a leftover title.
      title.clear();
    }
    return items;
  }

  std::string Save(const std::vector<PlaylistEntry>& entries) const override {
    std::string out = "#EXTM3U\n";
    for (const PlaylistEntry& entry : entries) {
      // -1 is the customary length for "not known".
      out += "#EXTINF:-1," + OneLine(entry.DisplayName) + "\n";
      out += LineSafeLocation(entry.FilePath) + "\n";
    }
    return out;
  }

 private:
  // A view, not a copy: the text given to the constructor must outlive the object, as the string
  // literals below do.
  std::string_view extension_;
};

}  // namespace

const PlaylistFormat& M3uFormat() {
  static const M3u form(".m3u");
  return form;
}

const PlaylistFormat& M3u8Format() {
  static const M3u form(".m3u8");
  return form;
}

}  // namespace tandomo
