#pragma once
// The video area's drawing path at start: the environment's or the store's
// forced choice, else software without a graphics card's device file, else
// the OpenGL renderer's name (GL_RENDERER of a context made for the
// question) decides.

#include <string>
#include <vector>

#include "core/playback/video_drawing.h"

namespace tandomo {

// GL_RENDERER of the platform's default OpenGL context; "" when none can be
// made.
std::string OpenGlRendererName();

// The entries of /dev and /dev/dri, full paths.
std::vector<std::string> DeviceFiles();

// storedChoice is the store's value ("" when unset); TANDOMO_VIDEO_DRAWING,
// when set, overrides it. The renderer is only asked about when neither
// forces a path.
VideoDrawing ChooseStartVideoDrawing(const std::string& storedChoice);

}  // namespace tandomo
