#pragma once
// The video area: draws the picture of an MpvEngine through mpv's OpenGL
// render API, then hands a QPainter to the overlay callback so the program
// paints its subtitles and pictures over the frame. Black when nothing plays.
//
// The picture goes to an OpenGL window of its own, embedded in the widget, so
// that a frame reaches the screen straight from its swap: the rest of the
// main window stays a plain raster window and is not composed through
// OpenGL on every frame. Under Wayland, where an embedded window shows
// nothing, a QOpenGLWidget child takes its place (VideoWindow() is null). update() on the widget
// repaints the video window; mouse and wheel events over the video window arrive at the widget (and
// its event filters) in widget coordinates.
//
// The widget owns the render context: made when the video window first
// paints (again after a reparent gives that window a new GL context) and
// freed with the context current, before the engine's handle goes, whichever
// of the two dies first.
//
// While the engine's frame grabber is active, the engine's software grabber
// draws the frames in a thread of its own and the widget gives up its
// renderer; it shows the still picture it is handed (the grabbed frames).
// Without that grabber (an engine that could not make one), every new frame
// is drawn once more at the picture's native size and its pixels handed to
// the grabber on the GUI thread.
//
// Drawn in software (VideoDrawing::Software: a software OpenGL driver, or
// the user's choice), there is no OpenGL window: mpv's software renderer
// draws each frame in a thread of its own at the widget's size (letterboxed,
// zoomed and cropped by mpv as in OpenGL), and the widget paints it as a
// plain raster widget, the overlay over it. The engine then carries the
// picture controls as a filter (the software renderer ignores them).
//
// With TANDOMO_EXIT_AFTER_FIRST_FRAME=1 in the environment the widget prints
// "first-frame <ms since process start>" to stderr once the first frame of
// video is on the screen, and quits the application.

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/playback/video_drawing.h"

struct mpv_render_context;
class QOpenGLFramebufferObject;
class QOpenGLWidget;
class QOpenGLWindow;
class QPainter;

namespace tandomo {

class MpvEngine;
class MpvFrameGrabber;
class VideoGlSurface;
class VideoGlWidget;
class VideoGlWindow;

class MpvVideoWidget : public QWidget {
  Q_OBJECT

 public:
  using Overlay = std::function<void(QPainter& painter, const QRect& pictureRect)>;

  explicit MpvVideoWidget(MpvEngine& engine, QWidget* parent = nullptr,
                          VideoDrawing drawing = VideoDrawing::OpenGl);
  ~MpvVideoWidget() override;

  void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
  // Where the picture lies inside the widget (letterbox bars excluded), in
  // widget coordinates; the whole widget without video.
  QRect PictureRect() const;
  bool HasRenderContext() const { return render_ != nullptr || software_ != nullptr; }
  VideoDrawing Drawing() const { return drawing_; }
  // Creates the video window's OpenGL context and the renderer ahead of the
  // first show, so that a file opened while the window is being mapped has
  // its picture at once. Does nothing once the video window exists.
  void PrepareRenderer();
  // Paints in which a new video frame was drawn.
  int FramesDrawn() const { return framesDrawn_; }
  // Asks for a repaint of the video window; update() does the same. While
  // video frames come, the repaint is the next frame's (the overlay shows
  // with it), at the latest after one frame interval.
  void RequestRepaint();
  // The window the picture is drawn in (covers the whole widget); none when
  // drawn in software (the widget itself shows the picture).
  QOpenGLWindow* VideoWindow() const;
  // The picture shown while the widget draws none of its own (the software
  // grabber of screenshot mode has the frames): placed as the aspect mode
  // places the video, black around it. A null image leaves black.
  void SetStillPicture(const QImage& picture);
  bool ShowsStillPicture() const { return !still_.isNull(); }

 signals:
  void FrameDrawn();
  // The renderer has its context: HasRenderContext() is true from here on.
  void RenderContextReady();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class VideoGlWidget;
  friend class VideoGlWindow;

  static void OnRenderUpdate(void* context);
  // Called by the video window with its context current.
  void InitializeGl();
  void PaintGl();
  void ResizeGl(int width, int height);
  void OnFrameSwapped();
  void RepaintNow();
  // Remembers when a new frame was painted and how long after the one before.
  void NoteFrameTime();
  void FreeRenderContext();
  // Makes the render context (the video window's GL context current).
  void CreateRenderContext();
  // Draws the new frame once more at its native size and hands the pixels to
  // the engine's frame grabber.
  void GrabFrame();
  // Draws the picture into the video window's framebuffer (bound by the caller).
  void RenderPicture();
  // Takes a frame mpv has ready while the GUI thread waits in the engine.
  void PumpRender();
  // The software path: the renderer's thread hands over each picture, the
  // widget paints the newest.
  void CreateSoftwareRenderer();
  void FreeSoftwareRenderer();
  void TakeSoftwareFrame(const uint8_t* pixels, int width, int height, int stride);
  void PaintSoftware();
  // Letterbox bars, the still picture and the overlay, over the picture.
  void PaintOverPicture(QPainter& painter, bool video, const QSize& area);
  void ReportFirstFrame();

  MpvEngine* engine_;
  VideoDrawing drawing_;
  std::unique_ptr<MpvFrameGrabber> software_;
  std::mutex softwareMutex_;  // ready_, spare_, readyNew_
  QImage ready_;              // the newest picture, not yet shown
  QImage spare_;              // a buffer for the renderer to draw the next one into
  bool readyNew_ = false;
  QImage shown_;  // GUI thread only
  std::atomic<bool> softwarePosted_{false};
  VideoGlWindow* window_ = nullptr;    // owned by container_
  QOpenGLWidget* glWidget_ = nullptr;  // a child, in place of the window (Wayland)
  VideoGlSurface* surface_ = nullptr;  // window_ or glWidget_
  QWidget* container_ = nullptr;
  mpv_render_context* render_ = nullptr;
  QMetaObject::Connection contextGone_;
  Overlay overlay_;
  QImage still_;
  std::unique_ptr<QOpenGLFramebufferObject> grabTarget_;
  std::vector<uint8_t> grabBuffer_;
  // Frames further apart than this (slide shows) are not waited for.
  static constexpr qint64 kLongestFrameWaitMs = 100;
  QTimer overlayWait_;
  QElapsedTimer lastFrame_;
  qint64 frameInterval_ = 0;  // ms between the last two new frames; 0 before two
  int framesDrawn_ = 0;
  bool pumpedFrame_ = false;   // a frame drawn by PumpRender, not yet shown
  bool initializing_ = false;  // inside InitializeGl
  bool reportFirstFrame_ = false;
  bool firstFrameReported_ = false;
  bool firstSwapMarked_ = false;
};

}  // namespace tandomo
