/*
 * Keeps the latest frame in one buffer that is reused until the frame size changes. A frame with
 * unusable dimensions is dropped before the lock is taken and leaves the last picture and the
 * count as they were.
 */
#include "ui/frame_image.h"

#include <cstring>

namespace tandomo {

void FrameImage::Store(const uint8_t* pixels, int width, int height, int stride) {
  if (pixels == nullptr || width <= 0 || height <= 0 || stride < width * 4) return;
  QMutexLocker lock(&mutex_);
  if (image_.width() != width || image_.height() != height)
    image_ = QImage(width, height, QImage::Format_RGB32);
  const size_t row = static_cast<size_t>(width) * 4;
  // At a width of 640 a row is 2560 bytes. A stride of 2560 allows a single copy; with 2688 the
  // 128 padding bytes must be skipped row by row.
  if (static_cast<size_t>(image_.bytesPerLine()) == row && static_cast<size_t>(stride) == row) {
    std::memcpy(image_.bits(), pixels, row * static_cast<size_t>(height));  // in one move
  } else {
    for (int y = 0; y < height; ++y)
      std::memcpy(image_.scanLine(y), pixels + static_cast<size_t>(y) * static_cast<size_t>(stride),
                  row);
  }
  ++frames_;
}

QImage FrameImage::Picture() const {
  QMutexLocker lock(&mutex_);
  // A deep copy: with a shared one, the next Store would first have to duplicate the old pixels
  // when it writes.
  return image_.copy();
}

}  // namespace tandomo
