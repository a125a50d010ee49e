#pragma once
// Frame pictures saved beside the video: numbered names after the whole file
// name ("clip.avi0.bmp", "clip.avi1.bmp", ...; the lowest free number first,
// so a gap left by a deleted picture is filled before the list grows), and
// the picture itself as a standard uncompressed 24-bit BMP file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/common/result.h"

namespace tandomo {

struct FramePictureName {
  std::string Path;    // P + number + ".bmp"
  std::string Notice;  // "File clip.avi0.bmp Saved"
};

// The name the next picture of videoPath gets. An empty videoPath gives "0.bmp",
// "1.bmp", ... relative to the working folder.
// extension: ".bmp", or ".png" where the user chose PNG pictures (numbered
// the same way, each kind on its own).
FramePictureName NextFramePictureName(const std::string& videoPath,
                                      const std::function<bool(const std::string&)>& exists,
                                      const std::string& extension = ".bmp");

// The bytes of a 24-bit BMP file (bottom-up rows, each padded to 4 bytes) of
// a picture given as 32-bit pixels (blue, green, red, unused) with the given
// row stride. Empty when the size is not positive or the stride too short.
std::string EncodeBmp24(const uint8_t* pixels, int width, int height, int stride);

// Writes the picture to path; the file is written whole or not at all, and
// a folder that cannot be written is reported with the path in the message.
Status SaveBmp24(const std::string& path, const uint8_t* pixels, int width, int height, int stride);

}  // namespace tandomo
