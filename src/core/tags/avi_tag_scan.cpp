#include "core/tags/avi_tag_scan.h"

#include <array>

#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

using Window = std::array<char, 4>;

// Byte by byte rather than memcmp: the scan asks this six times per byte of
// the region, and a call costs more than the four compares.
bool Is(const Window& window, const char* id) {
  return window[0] == id[0] && window[1] == id[1] && window[2] == id[2] && window[3] == id[3];
}

bool IsZero(const Window& window) { return window == Window{}; }

// Reads the region bytes in order. Running out of bytes is remembered, so the
// scan can stop and tell a short file from a scan that went too far.
class RegionReader {
 public:
  explicit RegionReader(std::string_view bytes) : bytes_(bytes) {}

  bool Byte(char& out) {
    if (pos_ >= bytes_.size()) {
      ranOut_ = true;
      return false;
    }
    out = bytes_[pos_++];
    return true;
  }
  bool Load(Window& window) {
    for (char& c : window)
      if (!Byte(c)) return false;
    return true;
  }
  bool Slide(Window& window) {
    char next;
    if (!Byte(next)) return false;
    window = {window[1], window[2], window[3], next};
    return true;
  }
  bool Skip(size_t count) {
    char ignored;
    for (size_t i = 0; i < count; ++i)
      if (!Byte(ignored)) return false;
    return true;
  }
  // Appends count bytes to text.
  bool Append(size_t count, std::string& text) {
    for (size_t i = 0; i < count; ++i) {
      char c;
      if (!Byte(c)) return false;
      text.push_back(c);
    }
    return true;
  }

  size_t pos() const { return pos_; }
  bool ranOut() const { return ranOut_; }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
  bool ranOut_ = false;
};

// A sub-chunk after its ID: four size bytes of which only the low one counts
// (n = text + 1), the text, its terminating zero and a pad byte when n is odd.
// A repeated ID appends its text to the first one.
bool ReadSubChunk(RegionReader& in, std::string& text) {
  Window size;
  if (!in.Load(size)) return false;
  const unsigned n = static_cast<unsigned char>(size[0]);
  if (n >= 2 && !in.Append(n - 1, text)) return false;
  if (!in.Skip(1)) return false;
  return (n % 2 == 0) || in.Skip(1);
}

struct SubChunkField {
  const char* id;
  std::string TAviTag::*text;
};
// The order in which one pass of the scan looks for the IDs.
constexpr SubChunkField kPassOrder[] = {
    {"ISFT", &TAviTag::Comment}, {"INAM", &TAviTag::Title}, {"IART", &TAviTag::Artist},
    {"ICOP", &TAviTag::Album},   {"ICMT", &TAviTag::Year},
};

}  // namespace

Result<TagScan> ScanTagRegion(std::string_view bytes, bool atEof) {
  TagScan scan;
  RegionReader in(bytes);
  // The outcome when the bytes run out: a short file is an error, a scan that
  // ran past what was read gives up.
  auto stopped = [&]() -> Result<TagScan> {
    if (in.ranOut() && atEof)
      return Error{ErrorCode::Truncated, Texts().Text(Msg::MsgTagRegionTruncated)};
    scan.found = false;
    return scan;
  };

  char first = 0;
  while (true) {
    if (!in.Byte(first)) return stopped();
    if (first != 0) break;
    ++scan.zeroRun;
  }
  const size_t regionStart = in.pos() - 1;
  Window window{first, 0, 0, 0};
  for (int i = 1; i < 4; ++i)
    if (!in.Byte(window[i])) return stopped();

  while (!Is(window, "JUNK")) {
    for (const SubChunkField& field : kPassOrder) {
      if (!Is(window, field.id)) continue;
      if (!ReadSubChunk(in, scan.texts.*field.text) || !in.Load(window)) return stopped();
    }
    if (Is(window, "JUNK")) break;
    if (!in.Slide(window)) return stopped();
    if (kTagRegionFirst + static_cast<int64_t>(in.pos()) > kTagRegionEnd) return stopped();
  }

  scan.junkOffset = kTagRegionFirst + static_cast<int64_t>(in.pos()) - 4;
  scan.junkHead = "JUNK";
  if (!in.Load(window)) return stopped();
  while (!IsZero(window)) {
    scan.junkHead.push_back(window[0]);
    if (!in.Slide(window)) return stopped();
  }
  // The writer stores the new size in the head's two size bytes, so they are
  // kept even when they are zero.
  if (scan.junkHead.size() < 6) scan.junkHead.resize(6, '\0');

  scan.found = true;
  scan.consumed = in.pos() - regionStart;
  return scan;
}

}  // namespace tandomo
