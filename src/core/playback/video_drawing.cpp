/*
 * Decides between OpenGL and software drawing. The setting's text is parsed into a choice; a
 * forced choice settles the path, while Auto judges the renderer name. The device check stands
 * apart: it looks only at the paths handed to it and opens nothing. No state is kept between
 * calls.
 */
#include "core/playback/video_drawing.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace tandomo {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative values other than EOF, so each byte passes as unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

VideoDrawingChoice ParseVideoDrawingChoice(std::string_view text) {
  const std::string lower = Lower(text);
  if (lower == "opengl") return VideoDrawingChoice::OpenGl;
  if (lower == "software") return VideoDrawingChoice::Software;
  return VideoDrawingChoice::Auto;
}

bool IsSoftwareGlRenderer(std::string_view rendererName) {
  const std::string lower = Lower(rendererName);
  // "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "SWR (LLVM ...)".
  // "swr" only as a word of its own: no real driver's name holds it alone.
  if (lower.find("llvmpipe") != std::string::npos || lower.find("softpipe") != std::string::npos)
    return true;
  for (size_t at = lower.find("swr"); at != std::string::npos; at = lower.find("swr", at + 1)) {
    // In "swrast" the match at 0 starts a word, but the "a" at 3 follows it, so it does not count;
    // in "swr (llvm" the space ends the word.
    const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(lower[at - 1]));
    const size_t end = at + 3;
    const bool endsWord =
        end == lower.size() || !std::isalnum(static_cast<unsigned char>(lower[end]));
    if (startsWord && endsWord) return true;
  }
  return false;
}

bool HasGpuDevice(const std::vector<std::string>& devicePaths) {
  for (const std::string& path : devicePaths) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    const std::string_view name = std::string_view(path).substr(path.rfind('/') + 1);
    const bool underDri = path.starts_with("/dev/dri/");
    if (underDri && (name.starts_with("renderD") || name.starts_with("card"))) return true;
    if (path == "/dev/nvidiactl" || path == "/dev/dxg") return true;
  }
  return false;
}

VideoDrawing ChooseVideoDrawing(VideoDrawingChoice choice, std::string_view rendererName) {
  switch (choice) {
    case VideoDrawingChoice::OpenGl:
      return VideoDrawing::OpenGl;
    case VideoDrawingChoice::Software:
      return VideoDrawing::Software;
    case VideoDrawingChoice::Auto:
      break;
  }
  if (rendererName.empty() || IsSoftwareGlRenderer(rendererName)) return VideoDrawing::Software;
  return VideoDrawing::OpenGl;
}

}  // namespace tandomo
