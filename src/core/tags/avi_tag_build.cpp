/*
 * Turns the five tag texts into the bytes that replace the start of the region: a LIST chunk of
 * sub-chunks, then the scanned junk head with its size worked out anew. No file is touched here.
 * Whatever the list gains, the JUNK data loses, so the chunk after them stays where it is.
 */
#include "core/tags/avi_tag_build.h"

#include "core/tags/avi_tag_layout.h"
#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

void PutSize16(std::string& bytes, size_t at, int64_t size) {
  bytes[at] = static_cast<char>(size & 0xff);
  bytes[at + 1] = static_cast<char>((size >> 8) & 0xff);
}

Error TooLong() { return Error{ErrorCode::TooLong, Texts().Text(Msg::MsgTagTooLong)}; }

}  // namespace

std::string InfoSubChunk(const char* id, const std::string& text) {
  std::string chunk(id, 4);
  chunk.push_back(static_cast<char>(text.size() + 1));
  chunk.append(3, '\0');
  chunk += text;
  chunk.push_back('\0');
  if (text.size() % 2 == 0) chunk.push_back('\0');
  return chunk;
}

Result<std::string> BuildTagBytes(const TAviTag& tag, const TagScan& scan) {
  // The size byte holds length + 1: 254 gives 255, while 255 would wrap to 0.
  for (const std::string* text : {&tag.Artist, &tag.Title, &tag.Album, &tag.Year, &tag.Comment})
    if (text->size() > kMaxTagTextLength) return TooLong();

  // "INFO" is written even for an empty comment, so the list keeps its type.
  std::string out("LIST\0\0\0\0INFO", 12);
  if (!tag.Comment.empty()) out += InfoSubChunk("ISFT", tag.Comment);
  if (!tag.Title.empty()) {
    out += InfoSubChunk("INAM", tag.Title);
    out += InfoSubChunk("ISBJ", tag.Title);
  }
  if (!tag.Artist.empty()) out += InfoSubChunk("IART", tag.Artist);
  if (!tag.Album.empty()) out += InfoSubChunk("ICOP", tag.Album);
  if (!tag.Year.empty()) out += InfoSubChunk("ICMT", tag.Year);

  const int64_t listSize = static_cast<int64_t>(out.size()) - kChunkHeadSize;
  PutSize16(out, 4, listSize);

  // With z = 0 and only the comment "Ab", the list takes 24 bytes and L is 16, so the JUNK data is
  // 1508 bytes: 8724 + 8 + 1508 = 10240.
  const int64_t junkSize =
      kTagRegionSpace - 2 * kChunkHeadSize - listSize - scan.zeroRun;  // 1524 - L - z
  // A negative size fails here too.
  if (junkSize - static_cast<int64_t>(scan.junkHead.size()) < kMinJunkSlack) return TooLong();
  std::string junkHead = scan.junkHead;
  PutSize16(junkHead, 4, junkSize);
  return out + junkHead;
}

}  // namespace tandomo
