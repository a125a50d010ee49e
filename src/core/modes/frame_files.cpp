/*
 * Picks a free numbered name for a frame picture and turns 32-bit pixels into the bytes of a BMP
 * file. SaveBmp24 has EncodeBmp24 build the whole file in memory and writes it only if that gave
 * bytes, so a refused picture never reaches the disk. The name search stands apart: it only asks
 * the exists callback and reserves nothing.
 */
#include "core/modes/frame_files.h"

#include <filesystem>

#include "core/common/atomic_file.h"

namespace tandomo {

namespace {

// Low byte first, the order BMP headers use, whatever the host's own byte order; bits above 16 are
// dropped.
void PutU16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

}  // namespace

FramePictureName NextFramePictureName(const std::string& videoPath,
                                      const std::function<bool(const std::string&)>& exists,
                                      const std::string& extension) {
  int n = 0;
  while (exists(videoPath + std::to_string(n) + extension)) ++n;
  const std::string number = std::to_string(n);
  const std::string fileName = std::filesystem::path(videoPath).filename().string();
  return {videoPath + number + extension, "File " + fileName + number + extension + " Saved"};
}

std::string EncodeBmp24(const uint8_t* pixels, int width, int height, int stride) {
  if (pixels == nullptr || width <= 0 || height <= 0 || stride < width * 4) return {};
  // Rounds the row up to a multiple of 4: width 5 gives 15 bytes, (15 + 3) & ~3 = 16, so one
  // padding byte ends the row.
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint64_t imageBytes = static_cast<uint64_t>(rowBytes) * static_cast<uint64_t>(height);
  // Keeps the whole file within a signed 32-bit size, so the casts of the sizes to 32 bits below
  // lose nothing.
  if (imageBytes > 0x7FFFFFFF - kFileHeaderSize - kInfoHeaderSize) return {};
  std::string out;
  out.reserve(kFileHeaderSize + kInfoHeaderSize + imageBytes);
  out += "BM";
  PutU32(out, static_cast<uint32_t>(kFileHeaderSize + kInfoHeaderSize + imageBytes));
  PutU32(out, 0);  // reserved
  PutU32(out, kFileHeaderSize + kInfoHeaderSize);
  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<uint32_t>(width));
  PutU32(out, static_cast<uint32_t>(height));  // positive: bottom-up
  PutU16(out, 1);                              // planes
  PutU16(out, 24);                             // bits per pixel
  PutU32(out, 0);                              // BI_RGB
  PutU32(out, static_cast<uint32_t>(imageBytes));
  PutU32(out, 2835);  // 72 dpi
  PutU32(out, 2835);
  PutU32(out, 0);  // no palette
  PutU32(out, 0);
  const std::string padding(rowBytes - static_cast<uint32_t>(width) * 3, '\0');
  for (int y = height - 1; y >= 0; --y) {
    // Computed in size_t, since y * stride can exceed int on large frames.
    const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
    for (int x = 0; x < width; ++x) {
      out.append(reinterpret_cast<const char*>(row + static_cast<size_t>(x) * 4), 3);
    }
    out += padding;
  }
  return out;
}

Status SaveBmp24(const std::string& path, const uint8_t* pixels, int width, int height,
                 int stride) {
  const std::string bytes = EncodeBmp24(pixels, width, height, stride);
  // Empty bytes stand for every refusal of the encoder, including a null picture or one over its
  // size limit.
  if (bytes.empty()) return Error{ErrorCode::NotFound, "There is no frame to save as " + path};
  if (Status written = WriteFileAtomically(path, bytes); !written)
    return Error{written.code(), "Cannot save the frame: " + written.message()};
  return Status::Ok();
}

}  // namespace tandomo
