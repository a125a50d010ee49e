#include "platform/mpv_video_widget.h"

#include <mpv/render_gl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QRegion>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "core/playback/picture_rect.h"
#include "platform/mpv_engine.h"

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

MpvVideoWidget::MpvVideoWidget(MpvEngine& engine, QWidget* parent)
    : QOpenGLWidget(parent), engine_(&engine) {
  const char* exitAfterFirst = std::getenv("TANDOMO_EXIT_AFTER_FIRST_FRAME");
  reportFirstFrame_ = exitAfterFirst != nullptr && std::strcmp(exitAfterFirst, "1") == 0;
  engine_->SetBeforeDestroy([this] {
    FreeRenderContext();
    engine_ = nullptr;
    update();
  });
  connect(this, &QOpenGLWidget::frameSwapped, this, &MpvVideoWidget::OnFrameSwapped);
}

MpvVideoWidget::~MpvVideoWidget() {
  // QOpenGLWidget's destructor destroys the context: no call back into this
  // half-destroyed object then.
  disconnect(contextGone_);
  FreeRenderContext();
  if (engine_) engine_->SetBeforeDestroy(nullptr);
}

void MpvVideoWidget::initializeGL() {
  // A reparent gives the widget a new GL context: free the render context
  // with the old one before it goes.
  disconnect(contextGone_);
  contextGone_ = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
    if (engine_ != nullptr && render_ != nullptr) engine_->SuspendVideoOutput();
    FreeRenderContext();
  });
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
  mpv_render_context_set_update_callback(render_, &MpvVideoWidget::OnRenderUpdate, this);
  engine_->SetRenderPump([this] { PumpRender(); });
  // The framebuffer does not exist yet in here: nothing to pump into.
  initializing_ = true;
  engine_->ResumeVideoOutput();
  initializing_ = false;
}

void MpvVideoWidget::OnRenderUpdate(void* context) {
  // Runs on a thread of mpv: only post the repaint to the GUI thread.
  auto* widget = static_cast<MpvVideoWidget*>(context);
  QMetaObject::invokeMethod(widget, QOverload<>::of(&QWidget::update), Qt::QueuedConnection);
}

void MpvVideoWidget::FreeRenderContext() {
  if (render_ == nullptr) return;
  if (engine_ != nullptr) engine_->SetRenderPump(nullptr);
  makeCurrent();
  grabTarget_.reset();
  mpv_render_context_free(render_);
  render_ = nullptr;
  doneCurrent();
}

void MpvVideoWidget::resizeGL(int width, int height) {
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

void MpvVideoWidget::paintGL() {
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
    if (newFrame) ++framesDrawn_;
  } else {
    QOpenGLFunctions* gl = context()->functions();
    gl->glClearColor(0, 0, 0, 1);
    gl->glClear(GL_COLOR_BUFFER_BIT);
  }

  QPainter painter(this);
  const QRect picture = PictureRect();
  // A zoomed picture spills over the letterbox bars: keep them black.
  const QRegion bars = QRegion(rect()).subtracted(QRegion(picture));
  for (const QRect& bar : bars) painter.fillRect(bar, Qt::black);
  if (overlay_) overlay_(painter, picture);
  painter.end();
  if (video && newFrame) emit FrameDrawn();
}

void MpvVideoWidget::RenderPicture() {
  const qreal ratio = devicePixelRatioF();
  mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                     static_cast<int>(width() * ratio), static_cast<int>(height() * ratio), 0};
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
  if (render_ == nullptr || !isValid() || initializing_) return;
  if ((mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) == 0) return;
  makeCurrent();
  RenderPicture();
  doneCurrent();
  pumpedFrame_ = true;
  update();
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
  QOpenGLFunctions* gl = context()->functions();
  grabTarget_->bind();
  gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Blue, green, red, alpha bytes: QImage::Format_RGB32 in memory.
  gl->glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, grabBuffer_.data());
  grabTarget_->release();
  gl->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
  const MediaEngine::FrameCallback grabber = engine_->ActiveFrameGrabber();  // may detach itself
  grabber(grabBuffer_.data(), grabBuffer_.size(), w, h, stride);
}

void MpvVideoWidget::OnFrameSwapped() {
  if (!reportFirstFrame_ || firstFrameReported_ || framesDrawn_ == 0) return;
  firstFrameReported_ = true;
  std::fprintf(stderr, "first-frame %lld\n", MsSinceProcessStart());
  std::fflush(stderr);
  QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                            Qt::QueuedConnection);
}

}  // namespace tandomo
