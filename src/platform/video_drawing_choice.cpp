#include "platform/video_drawing_choice.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <cstdlib>

namespace tandomo {

std::string OpenGlRendererName() {
  QOpenGLContext context;
  if (!context.create()) return {};
  QOffscreenSurface surface;
  surface.setFormat(context.format());
  surface.create();
  if (!context.makeCurrent(&surface)) return {};
  const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
  std::string renderer = name ? name : "";
  context.doneCurrent();
  return renderer;
}

VideoDrawing ChooseStartVideoDrawing(const std::string& storedChoice) {
  const char* forced = std::getenv(kVideoDrawingVariable);
  const VideoDrawingChoice choice =
      ParseVideoDrawingChoice(forced != nullptr && *forced != '\0' ? forced : storedChoice);
  if (choice != VideoDrawingChoice::Auto) return ChooseVideoDrawing(choice, "");
  return ChooseVideoDrawing(choice, OpenGlRendererName());
}

}  // namespace tandomo
