#pragma once
// Preview pictures of the position bar's hover: a second libmpv handle of
// its own (no sound, no window, pictures scaled down to kPreviewWidth) on a
// thread of its own seeks the open file to the time asked for and takes
// that picture; the handle and the file's opening in it wait for the first
// picture wanted. Request never waits: it leaves the newest wish for the
// thread (an older one not yet begun is dropped) and returns; pictures are
// kept per second of the file, kPreviewCacheSize of them, and a kept one is
// handed back at once. The playing engine is never touched.

#include <QImage>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>

struct mpv_handle;

namespace tandomo {

inline constexpr int kPreviewWidth = 160;
inline constexpr size_t kPreviewCacheSize = 120;

class PreviewMaker {
 public:
  // done: called with the position asked for (position-bar units, rounded
  // down to the second) and its picture; on the maker's thread for a new
  // picture, on the caller's for a kept one.
  explicit PreviewMaker(std::function<void(int position, const QImage& picture)> done);
  ~PreviewMaker();
  PreviewMaker(const PreviewMaker&) = delete;
  PreviewMaker& operator=(const PreviewMaker&) = delete;

  // The file the pictures come from ("" none); the kept pictures go.
  void SetFile(const std::string& path);
  void Request(int position);

  struct Stats {
    int Made = 0;            // pictures made by the thread
    int FromCache = 0;       // requests answered from the kept pictures
    double MakeMsTotal = 0;  // the thread's time for the pictures made
  };
  Stats stats() const;

  // Tests: run on the maker's thread before each picture is made.
  void SetBeforeEachPicture(std::function<void()> hook);

 private:
  void Run();
  static mpv_handle* CreateHandle();
  bool LoadFile(const std::string& path);
  bool WaitFor(int eventId, double timeoutSeconds);
  QImage Grab();

  std::function<void(int, const QImage&)> done_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::string wantedFile_;
  uint64_t fileGeneration_ = 0;
  int wantedPosition_ = -1;
  std::map<int, QImage> cache_;
  std::list<int> cacheOrder_;  // oldest first
  Stats stats_;
  std::function<void()> beforeEachPicture_;
  mpv_handle* mpv_ = nullptr;  // set by the thread (under mutex_), then its own
  std::thread thread_;
};

}  // namespace tandomo
