/*
 * Draws mpv's pictures into memory on a separate thread. mpv's update callback, Redraw and the
 * destructor set flags under mutex_ and wake Run, which draws into one reused buffer and passes
 * the pixels to the callback on that same thread. The flags merge: several wakes before Run looks
 * make one pass. Delivery has its own lock, deliverMutex_, so that a slow callback does not block
 * mpv's update callback.
 */
#include "platform/mpv_frame_grabber.h"

#include <mpv/render.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace tandomo {

MpvFrameGrabber::MpvFrameGrabber(mpv_handle* mpv, MediaEngine::FrameCallback onFrame,
                                 Redraws redraws)
    : onFrame_(std::move(onFrame)), redraws_(redraws) {
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
      {MPV_RENDER_PARAM_INVALID, nullptr},
  };
  if (mpv_render_context_create(&render_, mpv, params) < 0) {
    render_ = nullptr;
    return;
  }
  mpv_render_context_set_update_callback(render_, &MpvFrameGrabber::OnUpdate, this);
  thread_ = std::thread([this] { Run(); });
}

MpvFrameGrabber::~MpvFrameGrabber() {
  if (render_ == nullptr) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  // Only after the join, as Run uses the context until it ends.
  mpv_render_context_free(render_);
}

void MpvFrameGrabber::SetPictureSize(int width, int height) {
  width_ = width;
  height_ = height;
  wake_.notify_one();
}

void MpvFrameGrabber::Redraw() {
  if (redraws_ != Redraws::OnEveryUpdate) return;
  {
    std::lock_guard lock(mutex_);
    redraw_ = true;
  }
  wake_.notify_one();
}

void MpvFrameGrabber::StopFrames() {
  std::lock_guard lock(deliverMutex_);  // a callback running now ends first
  deliver_ = false;
}

void MpvFrameGrabber::OnUpdate(void* context) {
  // A thread of mpv: only wake the grabber's thread.
  auto* grabber = static_cast<MpvFrameGrabber*>(context);
  {
    std::lock_guard lock(grabber->mutex_);
    grabber->update_ = true;
  }
  grabber->wake_.notify_one();
}

void MpvFrameGrabber::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return update_ || redraw_ || stop_; });
    if (stop_) return;
    const bool asked = update_ || redraw_;
    update_ = false;
    redraw_ = false;
    lock.unlock();
    // The mpv call stands first in the ||, so it runs on each pass, whichever mode is set.
    const bool frame = (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) != 0 ||
                       (redraws_ == Redraws::OnEveryUpdate && asked);
    int size[2] = {width_, height_};
    if (frame && redraws_ == Redraws::NewFramesOnly && (size[0] <= 0 || size[1] <= 0)) {
      // The first frame can come before the engine has read the size.
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(500),
                     [this] { return stop_ || (width_ > 0 && height_ > 0); });
      if (stop_) return;
      lock.unlock();
      size[0] = width_;
      size[1] = height_;
    }
    if (frame && size[0] > 0 && size[1] > 0) {
      // 64-byte aligned rows and start, as the software renderer wants them.
      size_t stride = (static_cast<size_t>(size[0]) * 4 + 63) & ~size_t{63};
      const size_t bytes = stride * static_cast<size_t>(size[1]);
      if (storage_.size() < bytes + 64) storage_.resize(bytes + 64);
      auto address = reinterpret_cast<uintptr_t>(storage_.data());
      // The spare 64 bytes make room for this shift: an address 16 past a boundary moves by 48, an
      // aligned one by 0.
      uint8_t* pixels = storage_.data() + ((64 - address % 64) % 64);
      char format[] = "bgr0";
      mpv_render_param params[] = {
          {MPV_RENDER_PARAM_SW_SIZE, size},      {MPV_RENDER_PARAM_SW_FORMAT, format},
          {MPV_RENDER_PARAM_SW_STRIDE, &stride}, {MPV_RENDER_PARAM_SW_POINTER, pixels},
          {MPV_RENDER_PARAM_INVALID, nullptr},
      };
      const bool drawn = mpv_render_context_render(render_, params) >= 0;
      // The lock is held through the callback, so the callback must not call StopFrames. The
      // buffer is reused for the next frame, so the pixels are valid only during the call.
      std::lock_guard deliver(deliverMutex_);
      if (drawn && deliver_ && onFrame_)
        onFrame_(pixels, bytes, size[0], size[1], static_cast<int>(stride));
    }
    lock.lock();
  }
}

}  // namespace tandomo
