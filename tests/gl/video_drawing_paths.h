#pragma once
// The picture tests run on both of the video area's drawing paths: OpenGL
// (its own video window) and software (the widget itself). These read what
// the screen shows of the video area on either.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QOpenGLWindow>
#include <QPixmap>
#include <QScreen>

#include <string>

#include "core/playback/video_drawing.h"
#include "platform/mpv_video_widget.h"
#include "support/qt/qt_test_app.h"

namespace tandomo::test {

inline const VideoDrawing kBothDrawings[] = {VideoDrawing::OpenGl, VideoDrawing::Software};

inline std::string DrawingName(const ::testing::TestParamInfo<VideoDrawing>& info) {
  return info.param == VideoDrawing::OpenGl ? "OpenGl" : "Software";
}

// Where mouse moves over the video arrive first.
inline QObject* VideoInputTarget(MpvVideoWidget& widget) {
  if (QOpenGLWindow* window = widget.VideoWindow()) return window;
  return &widget;
}

// The video area's pixels as the X server has them (the screen under the
// widget), after a repaint asked for through update() has reached it.
inline QImage ShownVideoPixels(MpvVideoWidget& widget) {
  if (QOpenGLWindow* window = widget.VideoWindow()) {
    int swapped = 0;
    const QMetaObject::Connection counting =
        QObject::connect(window, &QOpenGLWindow::frameSwapped, [&] { ++swapped; });
    widget.update();
    WaitFor([&] { return swapped > 0; }, 3000);
    QObject::disconnect(counting);
    return window->screen()
        ->grabWindow(window->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  widget.repaint();  // painted and flushed to the screen before it returns
  QCoreApplication::processEvents();
  const QPoint at = widget.mapToGlobal(QPoint(0, 0));
  return widget.screen()
      ->grabWindow(0, at.x(), at.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// What the video area drew last: the OpenGL window's framebuffer, or what the
// screen shows of the software path's widget.
inline QImage DrawnVideoPixels(MpvVideoWidget& widget) {
  if (QOpenGLWindow* window = widget.VideoWindow()) return window->grabFramebuffer();
  return ShownVideoPixels(widget);
}

}  // namespace tandomo::test
