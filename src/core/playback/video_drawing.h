#pragma once
// How the video area draws its picture: through OpenGL (mpv's OpenGL render
// API), or through mpv's software renderer into a plain raster widget. On a
// software OpenGL driver (Mesa's llvmpipe or softpipe, OpenSWR) the OpenGL
// path costs several times the decoding; the software renderer draws the same
// picture at a fraction of it. The user may force either path.

#include <string>
#include <string_view>
#include <vector>

namespace tandomo {

enum class VideoDrawing { OpenGl, Software };

// The user's choice: "" or "auto" (or anything else) decides from the
// OpenGL renderer, "opengl" and "software" force a path (ASCII case ignored).
enum class VideoDrawingChoice { Auto, OpenGl, Software };

// The store value name (under the program's key) and the environment
// variable that override the choice; the environment wins.
inline constexpr const char* kVideoDrawingValue = "VideoDrawing";
inline constexpr const char* kVideoDrawingVariable = "TANDOMO_VIDEO_DRAWING";

VideoDrawingChoice ParseVideoDrawingChoice(std::string_view text);

// True for the name (GL_RENDERER) of an OpenGL driver that draws on the CPU.
bool IsSoftwareGlRenderer(std::string_view rendererName);

// True when one of the device files (full paths, as a listing of /dev and
// /dev/dri gives them) is a graphics card's: a DRM node, NVIDIA's own driver
// or WSL's GPU. Without one no OpenGL driver but a software one can run, and
// the renderer need not be asked (making a context for the question loads
// the whole software driver).
bool HasGpuDevice(const std::vector<std::string>& devicePaths);

// The path to draw with. rendererName is only read for Auto; an empty name
// (no OpenGL at all) is drawn in software.
VideoDrawing ChooseVideoDrawing(VideoDrawingChoice choice, std::string_view rendererName);

}  // namespace tandomo
