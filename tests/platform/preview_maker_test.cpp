// The hover's preview pictures: made on a thread of their own from a
// second libmpv handle, kept per second, never waited for by the caller.

#include "platform/preview_maker.h"

#include <gtest/gtest.h>

#include <QColor>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "support/qt/qt_test_app.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::MediaPath;
using test::WaitFor;

constexpr int kLimitMs = 20'000;

struct Received {
  std::mutex mutex;
  std::vector<std::pair<int, QImage>> pictures;
  std::vector<std::thread::id> threads;
  size_t Count() {
    std::lock_guard lock(mutex);
    return pictures.size();
  }
};

TEST(PreviewMaker, MakesSmallPicturesOffTheCallersThreadAndKeepsThem) {
  test::EnsureQtApplication();
  Received received;
  PreviewMaker maker([&](int position, const QImage& picture) {
    std::lock_guard lock(received.mutex);
    received.pictures.emplace_back(position, picture);
    received.threads.push_back(std::this_thread::get_id());
  });
  maker.SetFile(MediaPath("long.avi"));
  // Held on its thread: Request returns all the same, and the picture comes
  // once the thread goes on.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> holding = false;
  maker.SetBeforeEachPicture([&] {
    holding = true;
    released.wait();
  });
  maker.Request(57);  // 5.7 s: the picture of second 5
  ASSERT_TRUE(WaitFor([&] { return holding.load(); }, kLimitMs));
  EXPECT_EQ(received.Count(), 0u);
  release.set_value();
  ASSERT_TRUE(WaitFor([&] { return received.Count() == 1; }, kLimitMs));
  {
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.pictures[0].first, 50);
    EXPECT_EQ(received.pictures[0].second.width(), kPreviewWidth);
    EXPECT_EQ(received.pictures[0].second.height(), 120);
    EXPECT_NE(received.threads[0], std::this_thread::get_id());
  }
  // The same second again: the kept picture, at once, on this thread.
  maker.Request(52);
  ASSERT_EQ(received.Count(), 2u);
  {
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.threads[1], std::this_thread::get_id());
    EXPECT_EQ(received.pictures[1].second, received.pictures[0].second);
  }
  EXPECT_EQ(maker.stats().Made, 1);
  EXPECT_EQ(maker.stats().FromCache, 1);
  // Another second is another picture (the test picture moves with time).
  maker.Request(100);
  ASSERT_TRUE(WaitFor([&] { return received.Count() == 3; }, kLimitMs));
  {
    std::lock_guard lock(received.mutex);
    EXPECT_EQ(received.pictures[2].first, 100);
    EXPECT_NE(received.pictures[2].second, received.pictures[0].second);
  }
  // A new file drops the kept pictures.
  maker.SetFile(MediaPath("video.mp4"));
  maker.Request(10);
  ASSERT_TRUE(WaitFor([&] { return received.Count() == 4; }, kLimitMs));
  EXPECT_EQ(maker.stats().FromCache, 1);
}

TEST(PreviewMaker, AFileThatCannotBePlayedGivesNoPicturesAndNoHang) {
  test::EnsureQtApplication();
  std::atomic<int> pictures = 0;
  {
    PreviewMaker maker([&](int, const QImage&) { ++pictures; });
    maker.SetFile(MediaPath("notmedia.avi"));
    maker.Request(10);
    maker.SetFile("");
    maker.Request(20);
  }  // the destructor ends the thread
  EXPECT_EQ(pictures.load(), 0);
}

}  // namespace
}  // namespace tandomo
