/*
 * Settles the drawing path by asking the cheapest question first: a forced choice needs no look at
 * the machine, a listing of device folders comes next, and an OpenGL context is made only if both
 * leave the matter open.
 */
#include "platform/video_drawing_choice.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tandomo {

std::string OpenGlRendererName() {
  QOpenGLContext context;
  if (!context.create()) return {};
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!context.makeCurrent(&surface)) return {};
  const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  // Copied before doneCurrent, since the text behind the pointer belongs to the context.
  std::string renderer = name ? name : "";
  context.doneCurrent();
  return renderer;
}

std::vector<std::string> DeviceFiles() {
  std::vector<std::string> paths;
  for (const char* folder : {"/dev", "/dev/dri"}) {
    // A folder that cannot be opened, such as a missing /dev/dri, sets error and adds nothing; the
    // other one is still read.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
      paths.push_back(it->path().string());
  }
  return paths;
}

VideoDrawing ChooseStartVideoDrawing(const std::string& storedChoice) {
  const char* forced = std::getenv(kVideoDrawingVariable);
  // A variable set to the empty string counts as unset, so storedChoice still applies.
  const VideoDrawingChoice choice =
      ParseVideoDrawingChoice(forced != nullptr && *forced != '\0' ? forced : storedChoice);
  if (choice != VideoDrawingChoice::Auto) return ChooseVideoDrawing(choice, "");
  // No graphics card: a software renderer at best, known without the cost of
  // loading it.
  if (!HasGpuDevice(DeviceFiles())) return VideoDrawing::Software;
  return ChooseVideoDrawing(choice, OpenGlRendererName());
}

}  // namespace tandomo
