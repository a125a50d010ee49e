// tandomo-make-padded-avi [--with-info] IN.avi OUT.avi
//
// Rewrites an AVI file with the padded header that carries an INFO tag: the
// header list without its reserve chunks, a JUNK chunk that fills up to the
// tag region (zero bytes from offset 8700 on), at offset 8800 an INFO list
// (with --with-info: the input's own, or a small one) and a JUNK chunk that
// ends exactly at offset 10240, where the movie list begins. The RIFF size and
// an index with absolute offsets are fixed up, so the result plays as before.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/atomic_file.h"

namespace {

constexpr size_t kZeroFrom = 8700;     // bytes from here up to the region start are zero
constexpr size_t kRegionStart = 8800;  // where the INFO list or the JUNK chunk begins
constexpr size_t kRegionEnd = 10240;   // where the movie list begins
constexpr size_t kMinJunkData = 256;   // room the tag region must offer

uint32_t Le32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

void PutLe32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

std::string Le32Bytes(uint32_t v) {
  std::string bytes(4, '\0');
  PutLe32(bytes, 0, v);
  return bytes;
}

struct Chunk {
  std::string id;
  std::string listType;  // for "LIST" and "RIFF"
  size_t offset = 0;     // of the chunk head
  uint32_t size = 0;     // of the data
  size_t Total() const { return 8 + size + (size % 2); }
};

// The chunks between begin and end; nullopt when one does not fit.
std::optional<std::vector<Chunk>> Chunks(std::string_view bytes, size_t begin, size_t end) {
  std::vector<Chunk> chunks;
  size_t at = begin;
  while (at + 8 <= end) {
    Chunk chunk{std::string(bytes.substr(at, 4)), "", at, Le32(bytes, at + 4)};
    if (at + 8 + chunk.size > end) return std::nullopt;
    if ((chunk.id == "LIST" || chunk.id == "RIFF") && chunk.size >= 4)
      chunk.listType = std::string(bytes.substr(at + 8, 4));
    chunks.push_back(chunk);
    at += chunk.Total();
  }
  return chunks;
}

std::string ListChunk(const std::string& type, const std::string& content) {
  return "LIST" + Le32Bytes(static_cast<uint32_t>(4 + content.size())) + type + content;
}

std::string JunkChunk(size_t dataSize) {
  return "JUNK" + Le32Bytes(static_cast<uint32_t>(dataSize)) + std::string(dataSize, '\0');
}

// A list rebuilt without its JUNK chunks (the reserve for an index that a
// file of one RIFF part never fills); nested lists likewise.
bool StripJunk(std::string_view bytes, const Chunk& list, std::string& out, std::string& error) {
  const auto inner = Chunks(bytes, list.offset + 12, list.offset + 8 + list.size);
  if (!inner) {
    error = "a chunk of the " + list.listType + " list does not fit in it";
    return false;
  }
  std::string content;
  for (const Chunk& chunk : *inner) {
    if (chunk.id == "JUNK") continue;
    if (chunk.id == "indx") {
      error = "files with an OpenDML index are not supported";
      return false;
    }
    if (chunk.id == "LIST") {
      std::string nested;
      if (!StripJunk(bytes, chunk, nested, error)) return false;
      content += nested;
    } else {
      content += bytes.substr(chunk.offset, chunk.Total());
    }
  }
  out = ListChunk(list.listType, content);
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "tandomo-make-padded-avi: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool withInfo = false;
  if (!args.empty() && args[0] == "--with-info") {
    withInfo = true;
    args.erase(args.begin());
  }
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: tandomo-make-padded-avi [--with-info] IN.avi OUT.avi\n");
    return 2;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) return Fail("cannot open " + args[0]);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "AVI ") != 0)
    return Fail(args[0] + " is not an AVI file");
  const size_t riffEnd = 8 + static_cast<size_t>(Le32(bytes, 4));
  if (riffEnd > bytes.size()) return Fail(args[0] + " is truncated");
  if (riffEnd + (riffEnd % 2) < bytes.size())
    return Fail("files with more than one RIFF part are not supported");

  const auto top = Chunks(bytes, 12, riffEnd);
  if (!top) return Fail(args[0] + " has a chunk that does not fit in the file");
  const Chunk* hdrl = nullptr;
  const Chunk* info = nullptr;
  const Chunk* movi = nullptr;
  std::vector<const Chunk*> after;
  for (const Chunk& chunk : *top) {
    if (movi != nullptr) {
      after.push_back(&chunk);
    } else if (chunk.id == "LIST" && chunk.listType == "hdrl") {
      hdrl = &chunk;
    } else if (chunk.id == "LIST" && chunk.listType == "INFO") {
      info = &chunk;
    } else if (chunk.id == "LIST" && chunk.listType == "movi") {
      movi = &chunk;
    } else if (chunk.id != "JUNK") {
      return Fail("unexpected chunk " + chunk.id + " before the movie list");
    }
  }
  if (hdrl == nullptr || movi == nullptr) return Fail(args[0] + " has no header or movie list");

  std::string out = "RIFF" + Le32Bytes(0) + "AVI ";
  std::string header;
  std::string error;
  if (!StripJunk(bytes, *hdrl, header, error)) return Fail(error);
  out += header;
  if (out.size() + 8 > kZeroFrom) return Fail("the header is too large to pad");
  out += JunkChunk(kRegionStart - out.size() - 8);

  if (withInfo) {
    out += info != nullptr ? bytes.substr(info->offset, info->Total())
                           : ListChunk("INFO", "ISFT" + Le32Bytes(5) + std::string("Lavf\0\0", 6));
  }
  if (out.size() + 8 + kMinJunkData > kRegionEnd) return Fail("the INFO list is too large");
  out += JunkChunk(kRegionEnd - out.size() - 8);

  out += bytes.substr(movi->offset, movi->Total());
  const int64_t shift = static_cast<int64_t>(kRegionEnd) - static_cast<int64_t>(movi->offset);
  for (const Chunk* chunk : after) {
    std::string copy = bytes.substr(chunk->offset, chunk->Total());
    // Index entries (ID, flags, offset, size) count from the "movi" ID as a
    // rule; an index whose first entry lies beyond it counts from the file's
    // start and moves with the movie list.
    if (chunk->id == "idx1" && chunk->size >= 16 && Le32(copy, 16) >= movi->offset + 8) {
      for (size_t at = 8; at + 16 <= 8 + chunk->size; at += 16)
        PutLe32(copy, at + 8, static_cast<uint32_t>(Le32(copy, at + 8) + shift));
    }
    out += copy;
  }
  PutLe32(out, 4, static_cast<uint32_t>(out.size() - 8));

  if (tandomo::Status written = tandomo::WriteFileAtomically(args[1], out); !written)
    return Fail(written.message());
  return 0;
}
