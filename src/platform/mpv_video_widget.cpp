#include "platform/mpv_video_widget.h"

#include <mpv/render_gl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QOpenGLWindow>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "core/playback/picture_rect.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_frame_grabber.h"
#include "platform/startup_trace.h"

namespace tandomo {

namespace {

void* GetProcAddress(void* /*context*/, const char* name) {
  QOpenGLContext* gl = QOpenGLContext::currentContext();
  return gl ? reinterpret_cast<void*>(gl->getProcAddress(name)) : nullptr;
}

// Milliseconds since this process started, from its start time in
// /proc/self/stat (clock ticks since boot) and the boot-time clock.
long long MsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t close = stat.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // Fields after the name start at number 3 (state); starttime is number 22.
  for (int number = 3; number < 22 && fields >> field; ++number) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return -1;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const long long nowMs = now.tv_sec * 1000LL + now.tv_nsec / 1000000;
  const long long startMs = static_cast<long long>(startTicks) * 1000 / sysconf(_SC_CLK_TCK);
  return nowMs - startMs;
}

}  // namespace

// What the OpenGL path draws into: the video window of its own (X11), or a
// QOpenGLWidget inside the widget where a native child window is not shown
// (Wayland: a window container's subsurface stays empty there).
class VideoGlSurface {
 public:
  virtual ~VideoGlSurface() = default;
  virtual void MakeCurrent() = 0;
  virtual void DoneCurrent() = 0;
  virtual QOpenGLContext* Context() const = 0;
  virtual bool IsValid() const = 0;
  virtual unsigned Framebuffer() const = 0;
  virtual QSize Size() const = 0;
  virtual qreal Ratio() const = 0;
  virtual void Repaint() = 0;
  virtual QPaintDevice* Device() = 0;
};

// The OpenGL window the picture is drawn in. Paints straight into its own
// framebuffer (no partial updates, so no extra framebuffer object), leaves
// all drawing to the widget, and hands its mouse and wheel events on to the
// widget. It never takes the keyboard focus: keys stay with the main window.
class VideoGlWindow : public QOpenGLWindow, public VideoGlSurface {
 public:
  void MakeCurrent() override { makeCurrent(); }
  void DoneCurrent() override { doneCurrent(); }
  QOpenGLContext* Context() const override { return context(); }
  bool IsValid() const override { return isValid(); }
  unsigned Framebuffer() const override { return defaultFramebufferObject(); }
  QSize Size() const override { return size(); }
  qreal Ratio() const override { return devicePixelRatio(); }
  void Repaint() override { update(); }
  QPaintDevice* Device() override { return this; }

  explicit VideoGlWindow(MpvVideoWidget& widget)
      : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate), widget_(widget) {
    setFlags(flags() | Qt::WindowDoesNotAcceptFocus);
    // Untitled, the X window would carry the application's name, which is
    // also the title of the program's message boxes.
    setTitle(QStringLiteral("Tandomo video"));
  }

 protected:
  void initializeGL() override { widget_.InitializeGl(); }
  void paintGL() override { widget_.PaintGl(); }
  void resizeGL(int width, int height) override { widget_.ResizeGl(width, height); }

  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        ForwardMouse(static_cast<QMouseEvent&>(*event));
        return true;
      case QEvent::Wheel:
        ForwardWheel(static_cast<QWheelEvent&>(*event));
        return true;
      default:
        return QOpenGLWindow::event(event);
    }
  }

 private:
  // Where a point of this window lies in the widget.
  QPointF ToWidget(const QPointF& point) const {
    const QWidget* container = widget_.container_;
    return point + QPointF(container ? container->mapTo(&widget_, QPoint(0, 0)) : QPoint());
  }

  void ForwardMouse(QMouseEvent& event) {
    const QPointF local = ToWidget(event.position());
    const QPointF scene = QPointF(widget_.mapTo(widget_.window(), local.toPoint())) +
                          (local - QPointF(local.toPoint()));
    QMouseEvent mapped(event.type(), local, scene, event.globalPosition(), event.button(),
                       event.buttons(), event.modifiers(), event.pointingDevice());
    mapped.setTimestamp(event.timestamp());
    QCoreApplication::sendEvent(&widget_, &mapped);
    event.setAccepted(mapped.isAccepted());
  }

  void ForwardWheel(QWheelEvent& event) {
    QWheelEvent mapped(ToWidget(event.position()), event.globalPosition(), event.pixelDelta(),
                       event.angleDelta(), event.buttons(), event.modifiers(), event.phase(),
                       event.inverted(), event.source(), event.pointingDevice());
    mapped.setTimestamp(event.timestamp());
    QCoreApplication::sendEvent(&widget_, &mapped);
    event.setAccepted(mapped.isAccepted());
  }

  MpvVideoWidget& widget_;
};

// The OpenGL widget the picture is drawn in where the video window would not
// show. Mouse and wheel events pass through it to the widget below.
class VideoGlWidget : public QOpenGLWidget, public VideoGlSurface {
 public:
  explicit VideoGlWidget(MpvVideoWidget& widget) : QOpenGLWidget(&widget), widget_(widget) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }
  void MakeCurrent() override { makeCurrent(); }
  void DoneCurrent() override { doneCurrent(); }
  QOpenGLContext* Context() const override { return context(); }
  bool IsValid() const override { return isValid(); }
  unsigned Framebuffer() const override { return defaultFramebufferObject(); }
  QSize Size() const override { return size(); }
  qreal Ratio() const override { return devicePixelRatioF(); }
  void Repaint() override { update(); }
  QPaintDevice* Device() override { return this; }

 protected:
  void initializeGL() override { widget_.InitializeGl(); }
  void paintGL() override { widget_.PaintGl(); }
  void resizeGL(int width, int height) override { widget_.ResizeGl(width, height); }

 private:
  MpvVideoWidget& widget_;
};

MpvVideoWidget::MpvVideoWidget(MpvEngine& engine, QWidget* parent, VideoDrawing drawing)
    : QWidget(parent), engine_(&engine), drawing_(drawing) {
  const char* exitAfterFirst = std::getenv("TANDOMO_EXIT_AFTER_FIRST_FRAME");
  reportFirstFrame_ = exitAfterFirst != nullptr && std::strcmp(exitAfterFirst, "1") == 0;
  overlayWait_.setSingleShot(true);
  connect(&overlayWait_, &QTimer::timeout, this, &MpvVideoWidget::RepaintNow);
  if (drawing_ == VideoDrawing::Software) {
    // Every pixel is painted (picture or black) in paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Every move over the picture, as the video window of the OpenGL path
    // hands on (the full-screen cursor comes back with one).
    setMouseTracking(true);
    engine_->SetSoftwareDrawing(true);
    engine_->SetRendererSwitch([this](bool openGl) {
      if (!openGl)
        FreeSoftwareRenderer();
      else
        CreateSoftwareRenderer();
      RepaintNow();
    });
    engine_->SetBeforeDestroy([this] {
      FreeSoftwareRenderer();
      engine_ = nullptr;
      RepaintNow();
    });
    CreateSoftwareRenderer();
    return;
  }
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    auto* glWidget = new VideoGlWidget(*this);
    glWidget->setGeometry(rect());
    surface_ = glWidget;
    glWidget_ = glWidget;
    connect(glWidget, &QOpenGLWidget::frameSwapped, this, &MpvVideoWidget::OnFrameSwapped);
  } else {
    window_ = new VideoGlWindow(*this);
    surface_ = window_;
    container_ = QWidget::createWindowContainer(window_, this);
    container_->setFocusPolicy(Qt::NoFocus);
    // A native child window otherwise carries the program's name as its
    // title, which is the title of the message boxes.
    container_->setWindowTitle(QStringLiteral("Tandomo video"));
    container_->setGeometry(rect());
    connect(window_, &QOpenGLWindow::frameSwapped, this, &MpvVideoWidget::OnFrameSwapped);
  }
  // The widget itself paints nothing: the video surface covers it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  engine_->SetRendererSwitch([this](bool openGl) {
    if (!openGl) {
      FreeRenderContext();
    } else if (render_ == nullptr && surface_->IsValid() && surface_->Context() != nullptr) {
      surface_->MakeCurrent();
      CreateRenderContext();
      surface_->DoneCurrent();
    }
    RepaintNow();
  });
  engine_->SetBeforeDestroy([this] {
    FreeRenderContext();
    engine_ = nullptr;
    RepaintNow();
  });
}

MpvVideoWidget::~MpvVideoWidget() {
  // The video window's context goes with the window: no call back into this
  // half-destroyed object then.
  disconnect(contextGone_);
  FreeRenderContext();
  FreeSoftwareRenderer();
  if (engine_) {
    engine_->SetBeforeDestroy(nullptr);
    engine_->SetRendererSwitch(nullptr);
  }
  delete container_;  // and the video window with it
  container_ = nullptr;
  window_ = nullptr;
  delete glWidget_;
  glWidget_ = nullptr;
  surface_ = nullptr;
}

QOpenGLWindow* MpvVideoWidget::VideoWindow() const { return window_; }

void MpvVideoWidget::SetStillPicture(const QImage& picture) {
  if (picture.isNull() && still_.isNull()) return;
  still_ = picture;
  if (isVisible()) RepaintNow();
}

void MpvVideoWidget::PrepareRenderer() {
  if (drawing_ == VideoDrawing::Software) {
    CreateSoftwareRenderer();
    return;
  }
  if (window_ == nullptr || window_->handle() != nullptr) return;
  // The window's context is made on its first resize (or paint): an unmapped
  // window of its own for now, which the container takes in when it shows.
  window_->create();
  QResizeEvent resize(window_->size(), window_->size());
  QCoreApplication::sendEvent(window_, &resize);
}

void MpvVideoWidget::RequestRepaint() {
  // While frames come, the next one is painted soon anyway, with the overlay
  // as it is by then: drawing the same frame once more in between would cost
  // a whole render of the picture. Should that frame not come, the timer
  // paints.
  const qint64 interval = frameInterval_;
  if (interval > 0 && interval <= kLongestFrameWaitMs && lastFrame_.isValid() &&
      lastFrame_.elapsed() < interval + interval / 2) {
    if (!overlayWait_.isActive()) overlayWait_.start(static_cast<int>(interval) + 10);
    return;
  }
  RepaintNow();
}

void MpvVideoWidget::RepaintNow() {
  overlayWait_.stop();
  if (drawing_ == VideoDrawing::Software)
    QWidget::update();
  else if (surface_ != nullptr)
    surface_->Repaint();
}

void MpvVideoWidget::paintEvent(QPaintEvent* /*event*/) {
  if (drawing_ == VideoDrawing::Software) {
    PaintSoftware();
    return;
  }
  // update() on the widget lands here: the picture is the video window's.
  RequestRepaint();
}

void MpvVideoWidget::resizeEvent(QResizeEvent* /*event*/) {
  if (container_ != nullptr) container_->setGeometry(rect());
  if (glWidget_ != nullptr) glWidget_->setGeometry(rect());
  if (drawing_ != VideoDrawing::Software) return;
  if (engine_ != nullptr) engine_->SetVideoAreaSize(width(), height());
  if (software_ != nullptr) {
    const qreal ratio = devicePixelRatioF();
    software_->SetPictureSize(static_cast<int>(width() * ratio),
                              static_cast<int>(height() * ratio));
    software_->Redraw();
  }
}

void MpvVideoWidget::showEvent(QShowEvent* /*event*/) {
  if (software_ != nullptr) software_->Redraw();
}

void MpvVideoWidget::CreateSoftwareRenderer() {
  if (engine_ == nullptr || software_ != nullptr ||
      engine_->OutputKind() != MpvEngine::Output::Render || engine_->SoftwareGrabberActive())
    return;
  software_ = std::make_unique<MpvFrameGrabber>(
      engine_->Handle(),
      [this](const uint8_t* pixels, size_t /*bytes*/, int width, int height, int stride) {
        TakeSoftwareFrame(pixels, width, height, stride);
      },
      MpvFrameGrabber::Redraws::OnEveryUpdate);
  if (!software_->Valid()) {
    software_.reset();
    qWarning("The video renderer could not be created; the picture stays black.");
    return;
  }
  const qreal ratio = devicePixelRatioF();
  software_->SetPictureSize(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
  StartupMark("renderer");
  // The renderer's thread takes the frames: nothing for the GUI thread to
  // pump while it waits in the engine.
  engine_->SetRenderPump([] {});
  initializing_ = true;
  engine_->ResumeVideoOutput();
  initializing_ = false;
}

void MpvVideoWidget::FreeSoftwareRenderer() {
  if (software_ == nullptr) return;
  if (engine_ != nullptr) engine_->SetRenderPump(nullptr);
  software_.reset();  // its thread has ended
  std::lock_guard lock(softwareMutex_);
  ready_ = QImage();
  readyNew_ = false;
}

void MpvVideoWidget::TakeSoftwareFrame(const uint8_t* pixels, int width, int height, int stride) {
  // The renderer's thread. The picture goes into a buffer of its own, so
  // that the renderer may draw the next one while this one is painted.
  QImage image;
  {
    std::lock_guard lock(softwareMutex_);
    image = std::move(spare_);
    spare_ = QImage();
  }
  if (image.width() != width || image.height() != height)
    image = QImage(width, height, QImage::Format_RGB32);
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(image.scanLine(y), pixels + static_cast<size_t>(y) * static_cast<size_t>(stride),
                row);
  {
    std::lock_guard lock(softwareMutex_);
    // A picture not painted in time gives its buffer to the next one.
    if (readyNew_ && spare_.isNull()) spare_ = std::move(ready_);
    ready_ = std::move(image);
    readyNew_ = true;
  }
  if (!softwarePosted_.exchange(true)) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          softwarePosted_ = false;
          RepaintNow();
        },
        Qt::QueuedConnection);
  }
}

void MpvVideoWidget::PaintSoftware() {
  bool newFrame = false;
  {
    std::lock_guard lock(softwareMutex_);
    if (readyNew_) {
      std::swap(shown_, ready_);
      if (spare_.isNull()) spare_ = std::move(ready_);
      ready_ = QImage();
      readyNew_ = false;
      newFrame = true;
    }
  }
  const bool video = software_ != nullptr && engine_ != nullptr && engine_->HasVideo();
  QPainter painter(this);
  if (video && !shown_.isNull()) {
    // Drawn at the widget's size; after a resize, until the picture of the
    // new size comes, the old one is scaled.
    painter.drawImage(rect(), shown_);
  } else {
    painter.fillRect(rect(), Qt::black);
  }
  PaintOverPicture(painter, video, size());
  painter.end();
  if (video && newFrame && !shown_.isNull()) {
    ++framesDrawn_;
    NoteFrameTime();
    emit FrameDrawn();
    if (!firstSwapMarked_) {
      firstSwapMarked_ = true;
      StartupMark("first frame on the screen");
    }
    // The backing store reaches the screen right after this paint.
    QMetaObject::invokeMethod(this, &MpvVideoWidget::ReportFirstFrame, Qt::QueuedConnection);
  }
}

void MpvVideoWidget::PaintOverPicture(QPainter& painter, bool video, const QSize& area) {
  if (!video && !still_.isNull()) {
    const AspectMode mode = engine_ ? engine_->GetAspectMode() : AspectMode::LetterBox;
    const tandomo::PictureRect r =
        PictureRectFor(mode, area.width(), area.height(), still_.width(), still_.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(r.X, r.Y, r.Width, r.Height), still_);
  }
  const QRect picture = PictureRect();
  // A zoomed picture spills over the letterbox bars: keep them black.
  const QRegion bars = QRegion(QRect(QPoint(0, 0), area)).subtracted(QRegion(picture));
  for (const QRect& bar : bars) painter.fillRect(bar, Qt::black);
  if (overlay_) overlay_(painter, picture);
}

void MpvVideoWidget::InitializeGl() {
  // A reparent can give the video window a new GL context: free the render
  // context with the old one before it goes.
  disconnect(contextGone_);
  contextGone_ = connect(surface_->Context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
    if (engine_ != nullptr && render_ != nullptr) engine_->SuspendVideoOutput();
    FreeRenderContext();
  });
  // While the software grabber draws, the renderer is its.
  if (engine_ == nullptr || engine_->SoftwareGrabberActive()) return;
  CreateRenderContext();
}

void MpvVideoWidget::CreateRenderContext() {
  if (engine_ == nullptr || render_ != nullptr ||
      engine_->OutputKind() != MpvEngine::Output::Render)
    return;
  mpv_opengl_init_params glInit{GetProcAddress, nullptr};
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
      {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (mpv_render_context_create(&render_, engine_->Handle(), params) < 0) {
    render_ = nullptr;
    qWarning("The video renderer could not be created; the picture stays black.");
    return;
  }
  StartupMark("renderer");
  mpv_render_context_set_update_callback(render_, &MpvVideoWidget::OnRenderUpdate, this);
  engine_->SetRenderPump([this] { PumpRender(); });
  // Nothing has been painted yet in here: nothing to pump into.
  initializing_ = true;
  engine_->ResumeVideoOutput();
  initializing_ = false;
  emit RenderContextReady();
}

void MpvVideoWidget::OnRenderUpdate(void* context) {
  // Runs on a thread of mpv: only post the repaint to the GUI thread.
  auto* widget = static_cast<MpvVideoWidget*>(context);
  QMetaObject::invokeMethod(
      widget, [widget] { widget->RepaintNow(); }, Qt::QueuedConnection);
}

void MpvVideoWidget::FreeRenderContext() {
  if (render_ == nullptr) return;
  if (engine_ != nullptr) engine_->SetRenderPump(nullptr);
  surface_->MakeCurrent();
  grabTarget_.reset();
  mpv_render_context_free(render_);
  render_ = nullptr;
  surface_->DoneCurrent();
}

void MpvVideoWidget::ResizeGl(int width, int height) {
  if (engine_) engine_->SetVideoAreaSize(width, height);
}

QRect MpvVideoWidget::PictureRect() const {
  int w = 0;
  int h = 0;
  const bool video = engine_ != nullptr && engine_->GetDisplaySize(w, h);
  const AspectMode mode = engine_ ? engine_->GetAspectMode() : AspectMode::LetterBox;
  const tandomo::PictureRect r =
      PictureRectFor(mode, width(), height(), video ? w : 0, video ? h : 0);
  return QRect(r.X, r.Y, r.Width, r.Height);
}

void MpvVideoWidget::NoteFrameTime() {
  // This paint shows the overlay as it is now: no waiting repaint needed.
  overlayWait_.stop();
  frameInterval_ = lastFrame_.isValid() ? lastFrame_.restart() : 0;
  if (!lastFrame_.isValid()) lastFrame_.start();
}

void MpvVideoWidget::PaintGl() {
  // No libmpv client call in here: the engine answers from what its events said.
  const bool video = render_ != nullptr && engine_ != nullptr && engine_->HasVideo();
  bool newFrame = false;
  if (render_ != nullptr) {
    newFrame = (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) != 0;
  }
  if (video) {
    newFrame = newFrame || pumpedFrame_;
    pumpedFrame_ = false;
    if (newFrame && engine_->ActiveFrameGrabber()) GrabFrame();
    RenderPicture();
    if (newFrame) {
      ++framesDrawn_;
      NoteFrameTime();
    }
  } else {
    QOpenGLFunctions* gl = surface_->Context()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
  }

  QPainter painter(surface_->Device());
  PaintOverPicture(painter, video, surface_->Size());
  painter.end();
  if (video && newFrame) emit FrameDrawn();
}

void MpvVideoWidget::RenderPicture() {
  const qreal ratio = surface_->Ratio();
  const QSize size = surface_->Size();
  mpv_opengl_fbo fbo{static_cast<int>(surface_->Framebuffer()),
                     static_cast<int>(size.width() * ratio),
                     static_cast<int>(size.height() * ratio), 0};
  int flipY = 1;
  int block = 0;  // never hold the GUI thread until the frame's display time
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
      {MPV_RENDER_PARAM_FLIP_Y, &flipY},
      {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  mpv_render_context_render(render_, params);
}

void MpvVideoWidget::PumpRender() {
  if (render_ == nullptr || !surface_->IsValid() || initializing_) return;
  if ((mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) == 0) return;
  surface_->MakeCurrent();
  RenderPicture();
  surface_->DoneCurrent();
  pumpedFrame_ = true;
  RepaintNow();
}

void MpvVideoWidget::GrabFrame() {
  int w = 0;
  int h = 0;
  if (!engine_->GetPictureSize(w, h)) return;
  if (!grabTarget_ || grabTarget_->size() != QSize(w, h))
    grabTarget_ = std::make_unique<QOpenGLFramebufferObject>(w, h);
  // Rows from the top down, so no flip: the first row read is the top one.
  mpv_opengl_fbo fbo{static_cast<int>(grabTarget_->handle()), w, h, 0};
  int block = 0;
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
      {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  mpv_render_context_render(render_, params);
  const int stride = w * 4;
  grabBuffer_.resize(static_cast<size_t>(stride) * static_cast<size_t>(h));
  QOpenGLFunctions* gl = surface_->Context()->functions();
  grabTarget_->bind();
  gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Blue, green, red, alpha bytes: QImage::Format_RGB32 in memory.
  gl->glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, grabBuffer_.data());
  grabTarget_->release();
  gl->glBindFramebuffer(GL_FRAMEBUFFER, surface_->Framebuffer());
  const MediaEngine::FrameCallback grabber = engine_->ActiveFrameGrabber();  // may detach itself
  grabber(grabBuffer_.data(), grabBuffer_.size(), w, h, stride);
}

void MpvVideoWidget::OnFrameSwapped() {
  if (framesDrawn_ > 0 && !firstSwapMarked_) {
    firstSwapMarked_ = true;
    StartupMark("first frame on the screen");
  }
  ReportFirstFrame();
}

void MpvVideoWidget::ReportFirstFrame() {
  if (!reportFirstFrame_ || firstFrameReported_ || framesDrawn_ == 0) return;
  firstFrameReported_ = true;
  std::fprintf(stderr, "first-frame %lld\n", MsSinceProcessStart());
  std::fflush(stderr);
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

}  // namespace tandomo
