#pragma once
// The full-screen and desktop windows' steps that need the adapters: the
// video widget's own native window, the desktop window type and whether a
// window manager runs.

#include "ui/video_host_window.h"

namespace tandomo {

VideoHostSteps PlatformVideoHostSteps();

}  // namespace tandomo
