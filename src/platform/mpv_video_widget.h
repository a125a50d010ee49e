#pragma once
// The video area: draws the picture of an MpvEngine through mpv's OpenGL
// render API, then hands a QPainter to the overlay callback so the program
// paints its subtitles and pictures over the frame. Black when nothing plays.
//
// The widget owns the render context: made in initializeGL (again after a
// reparent gives the widget a new GL context) and freed with the context
// current, before the engine's handle goes, whichever of the two dies first.
//
// While the engine's frame grabber is active, every new frame is drawn once
// more at the picture's native size and its pixels handed to the grabber (on
// the GUI thread), before the frame is shown.
//
// With TANDOMO_EXIT_AFTER_FIRST_FRAME=1 in the environment the widget prints
// "first-frame <ms since process start>" to stderr once the first frame of
// video is on the screen, and quits the application.

#include <QOpenGLWidget>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct mpv_render_context;
class QOpenGLFramebufferObject;
class QPainter;

namespace tandomo {

class MpvEngine;

class MpvVideoWidget : public QOpenGLWidget {
  Q_OBJECT

 public:
  using Overlay = std::function<void(QPainter& painter, const QRect& pictureRect)>;

  explicit MpvVideoWidget(MpvEngine& engine, QWidget* parent = nullptr);
  ~MpvVideoWidget() override;

  void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
  // Where the picture lies inside the widget (letterbox bars excluded), in
  // widget coordinates; the whole widget without video.
  QRect PictureRect() const;
  bool HasRenderContext() const { return render_ != nullptr; }
  // Paints in which a new video frame was drawn.
  int FramesDrawn() const { return framesDrawn_; }

 signals:
  void FrameDrawn();

 protected:
  void initializeGL() override;
  void paintGL() override;
  void resizeGL(int width, int height) override;

 private:
  static void OnRenderUpdate(void* context);
  void FreeRenderContext();
  void OnFrameSwapped();
  // Draws the new frame once more at its native size and hands the pixels to
  // the engine's frame grabber.
  void GrabFrame();
  // Draws the picture into the widget's framebuffer (bound by the caller).
  void RenderPicture();
  // Takes a frame mpv has ready while the GUI thread waits in the engine.
  void PumpRender();

  MpvEngine* engine_;
  mpv_render_context* render_ = nullptr;
  QMetaObject::Connection contextGone_;
  Overlay overlay_;
  std::unique_ptr<QOpenGLFramebufferObject> grabTarget_;
  std::vector<uint8_t> grabBuffer_;
  int framesDrawn_ = 0;
  bool pumpedFrame_ = false;
  bool initializing_ = false;  // inside initializeGL  // a frame drawn by PumpRender, not yet shown
  bool reportFirstFrame_ = false;
  bool firstFrameReported_ = false;
};

}  // namespace tandomo
