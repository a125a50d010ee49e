#pragma once
// The frame picture of screenshot mode: the last grabbed frame at the
// video's own size. Written by the grabber's thread and read by the GUI
// thread, each under the same lock.

#include <QImage>
#include <QMutex>

#include <atomic>
#include <cstdint>

namespace tandomo {

class FrameImage {
 public:
  // Copies one frame (32-bit pixels, Format_RGB32 order) in.
  void Store(const uint8_t* pixels, int width, int height, int stride);
  // A copy of the picture (null before the first frame).
  QImage Picture() const;
  // Runs reader with the picture while holding the lock.
  template <class F>
  auto Read(F&& reader) const {
    QMutexLocker lock(&mutex_);
    return reader(image_);
  }
  uint64_t FramesStored() const { return frames_; }

 private:
  mutable QMutex mutex_;
  QImage image_;
  std::atomic<uint64_t> frames_{0};
};

}  // namespace tandomo
