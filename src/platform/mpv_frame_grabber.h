#pragma once
// The frame grabber of screenshot mode: mpv's software renderer in a thread
// of its own draws every new frame at the picture's native size and hands
// the pixels to the callback there, so that a slow GUI thread never holds up
// decoding. It takes the place of the video widget's OpenGL renderer (a
// handle has one renderer at a time): create it before the file loads.
//
// The software renderer ignores mpv's picture controls; the engine carries
// them as a video filter built from the same values (PictureControlsFilter).
//
// The video area's software drawing uses the same renderer for the screen:
// with Redraws::OnEveryUpdate it draws at the size it is given (the area's,
// letterboxed by mpv as the aspect mode says) also when mpv only asks for
// the picture again (paused, a changed zoom) and when Redraw is called.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/playback/media_engine.h"

struct mpv_handle;
struct mpv_render_context;

namespace tandomo {

class MpvFrameGrabber {
 public:
  enum class Redraws { NewFramesOnly, OnEveryUpdate };
  // Fails (Valid() false) when mpv gives no software renderer.
  MpvFrameGrabber(mpv_handle* mpv, MediaEngine::FrameCallback onFrame,
                  Redraws redraws = Redraws::NewFramesOnly);
  ~MpvFrameGrabber();
  MpvFrameGrabber(const MpvFrameGrabber&) = delete;
  MpvFrameGrabber& operator=(const MpvFrameGrabber&) = delete;

  bool Valid() const { return render_ != nullptr; }
  // The picture's native size, as the engine learns it (0 x 0 unknown).
  void SetPictureSize(int width, int height);
  // Draws the current picture once more (OnEveryUpdate only).
  void Redraw();
  // No more frames reach the callback after this returns.
  void StopFrames();

 private:
  static void OnUpdate(void* context);
  void Run();

  mpv_render_context* render_ = nullptr;
  MediaEngine::FrameCallback onFrame_;
  std::mutex mutex_;  // update_ and stop_
  std::condition_variable wake_;
  bool update_ = false;
  bool redraw_ = false;
  bool stop_ = false;
  Redraws redraws_;
  std::mutex deliverMutex_;  // held while the callback runs
  bool deliver_ = true;
  std::atomic<int> width_{0};
  std::atomic<int> height_{0};
  std::vector<uint8_t> storage_;
  std::thread thread_;
};

}  // namespace tandomo
