/*
 * Fills the steps of the video host windows with calls into the platform layer; a null widget, or
 * one that is no MpvVideoWidget, yields a null window.
 */
#include "app/video_host_steps.h"

#include <QOpenGLWindow>

#include "platform/mpv_video_widget.h"
#include "platform/x11_desktop.h"

namespace tandomo {

VideoHostSteps PlatformVideoHostSteps() {
  VideoHostSteps steps;
  steps.VideoWindowOf = [](QWidget* video) -> QWindow* {
    auto* mpv = qobject_cast<MpvVideoWidget*>(video);
    return mpv ? mpv->VideoWindow() : nullptr;
  };
  steps.MarkAsDesktop = [](QWindow* window) { MarkAsDesktopWindow(window); };
  steps.WindowManagerRunning = [] { return WindowManagerRunning(); };
  return steps;
}

}  // namespace tandomo
