/*
 * Makes small still pictures of a video file on a worker thread, using an mpv handle of its own.
 * SetFile and Request only record the newest wish under mutex_ and wake the thread; Run takes the
 * wish, loads the file if needed, seeks, grabs a frame, stores it in the cache and then calls
 * done_. The lock is not held during mpv's work, so callers do not wait for decoding. A counter
 * raised on each change of file ties a picture to its file, and one finished too late is kept out
 * of the cache.
 */
#include "platform/preview_maker.h"

#include <mpv/client.h>

#include <chrono>
#include <clocale>
#include <cstring>

namespace tandomo {

namespace {

// The format must match as well as the key, so a value of another type counts as missing. The 0
// returned then fails Grab's size checks.
int64_t NodeInt(const mpv_node& map, const char* key) {
  for (int i = 0; i < map.u.list->num; ++i)
    if (std::strcmp(map.u.list->keys[i], key) == 0 &&
        map.u.list->values[i].format == MPV_FORMAT_INT64)
      return map.u.list->values[i].u.int64;
  return 0;
}

// The array still belongs to the node and dies with mpv_free_node_contents, so the pixels must be
// copied before that call.
const mpv_byte_array* NodeBytes(const mpv_node& map, const char* key) {
  for (int i = 0; i < map.u.list->num; ++i)
    if (std::strcmp(map.u.list->keys[i], key) == 0 &&
        map.u.list->values[i].format == MPV_FORMAT_BYTE_ARRAY)
      return map.u.list->values[i].u.ba;
  return nullptr;
}

}  // namespace

PreviewMaker::PreviewMaker(std::function<void(int, const QImage&)> done) : done_(std::move(done)) {
  std::setlocale(LC_NUMERIC, "C");  // libmpv refuses another
  // Started last because Run may begin at once: the locale must be in place before mpv_create, and
  // thread_ is declared last so that the other members are already constructed.
  thread_ = std::thread([this] { Run(); });
}

PreviewMaker::~PreviewMaker() {
  {
    // The thread may be storing mpv_ at this moment. If it is still null here, no wakeup is
    // needed: WaitFor checks stop_ before each wait.
    std::lock_guard lock(mutex_);
    stop_ = true;
    // A wait for mpv's events ends at once.
    if (mpv_ != nullptr) mpv_wakeup(mpv_);
  }
  wake_.notify_all();
  thread_.join();
  // Only after the join is the thread certain to be done with the handle.
  if (mpv_ != nullptr) mpv_terminate_destroy(mpv_);
}

mpv_handle* PreviewMaker::CreateHandle() {
  mpv_handle* mpv = mpv_create();
  if (mpv == nullptr) return nullptr;
  // These are set before mpv_initialize, as some take effect only then. The width in the vf entry
  // repeats kPreviewWidth as text, so the two must change together; h=-2 keeps the aspect ratio
  // with an even height.
  const std::pair<const char*, const char*> options[] = {
      {"config", "no"},
      {"terminal", "no"},
      {"vo", "null"},
      {"ao", "null"},
      {"aid", "no"},
      {"sid", "no"},
      {"pause", "yes"},
      {"idle", "yes"},
      {"keep-open", "always"},
      {"hwdec", "no"},
      {"hr-seek", "yes"},
      {"cache", "no"},
      {"vd-lavc-threads", "1"},
      {"load-scripts", "no"},
      {"ytdl", "no"},
      {"input-default-bindings", "no"},
      {"resume-playback", "no"},
      {"vf", "scale=w=160:h=-2"},
  };
  for (const auto& [name, value] : options) mpv_set_option_string(mpv, name, value);
  if (mpv_initialize(mpv) < 0) {
    mpv_terminate_destroy(mpv);
    return nullptr;
  }
  return mpv;
}

void PreviewMaker::SetFile(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    if (path == wantedFile_) return;
    wantedFile_ = path;
    ++fileGeneration_;
    // Drops a wish meant for the old file. Request never stores a negative number, so -1 can stand
    // for no wish.
    wantedPosition_ = -1;
    cache_.clear();
    cacheOrder_.clear();
  }
  wake_.notify_all();
}

void PreviewMaker::Request(int position) {
  // Positions count tenths of a second: 1234 becomes 1230, the cache key, and Run later seeks to
  // second 123.
  const int second = position < 0 ? 0 : position / 10 * 10;
  QImage kept;
  {
    std::lock_guard lock(mutex_);
    if (wantedFile_.empty()) return;
    if (const auto it = cache_.find(second); it != cache_.end()) {
      kept = it->second;
      ++stats_.FromCache;
    } else {
      wantedPosition_ = second;
    }
  }
  if (!kept.isNull()) {
    // Called with the lock released, so the callback may call Request again. kept is a QImage of
    // its own and outlives an eviction from the cache.
    if (done_) done_(second, kept);
    return;
  }
  wake_.notify_all();
}

PreviewMaker::Stats PreviewMaker::stats() const {
  std::lock_guard lock(mutex_);
  return stats_;
}

void PreviewMaker::SetBeforeEachPicture(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  beforeEachPicture_ = std::move(hook);
}

bool PreviewMaker::WaitFor(int eventId, double timeoutSeconds) {
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  while (std::chrono::steady_clock::now() < until) {
    {
      std::lock_guard lock(mutex_);
      if (stop_) return false;
    }
    // Waits a quarter of a second at most, so stop_ and the deadline are looked at even when mpv
    // sends nothing. Events other than the ones tested here are discarded.
    const mpv_event* event = mpv_wait_event(mpv_, 0.25);
    if (event->event_id == eventId) return true;
    // The end of the file before (a new load replaces it) is not this one's.
    if (event->event_id == MPV_EVENT_END_FILE &&
        static_cast<const mpv_event_end_file*>(event->data)->reason == MPV_END_FILE_REASON_ERROR)
      return false;
  }
  return false;
}

bool PreviewMaker::LoadFile(const std::string& path) {
  if (path.empty()) {
    const char* stop[] = {"stop", nullptr};
    mpv_command(mpv_, stop);
    return false;
  }
  const char* load[] = {"loadfile", path.c_str(), nullptr};
  if (mpv_command(mpv_, load) < 0) return false;
  // loadfile only starts the opening; the restart event tells that playback is ready at the first
  // position.
  return WaitFor(MPV_EVENT_PLAYBACK_RESTART, 10);
}

QImage PreviewMaker::Grab() {
  mpv_node result;
  const char* command[] = {"screenshot-raw", "video", nullptr};
  if (mpv_command_ret(mpv_, command, &result) < 0) return {};
  QImage picture;
  if (result.format == MPV_FORMAT_NODE_MAP) {
    // The checks below keep QImage from reading past the buffer: a 160 by 90 picture with a stride
    // of 640 needs at least 57600 bytes. The copy is needed because the node's memory is freed
    // before the return.
    const int64_t w = NodeInt(result, "w");
    const int64_t h = NodeInt(result, "h");
    const int64_t stride = NodeInt(result, "stride");
    const mpv_byte_array* data = NodeBytes(result, "data");
    // bgr0: QImage's RGB32 order on a little-endian machine.
    if (w > 0 && h > 0 && stride >= w * 4 && data != nullptr &&
        static_cast<int64_t>(data->size) >= stride * h)
      picture = QImage(static_cast<const uchar*>(data->data), static_cast<int>(w),
                       static_cast<int>(h), static_cast<qsizetype>(stride), QImage::Format_RGB32)
                    .copy();
  }
  mpv_free_node_contents(&result);
  return picture;
}

// Each round handles one wish. A failure at any step goes back to waiting without calling done_,
// so such a request gets no answer.
void PreviewMaker::Run() {
  // Nothing is made before the first picture is wanted: the handle, and each
  // file's opening in it, cost nothing to a viewer who never hovers.
  uint64_t loadedGeneration = 0;
  bool loaded = false;
  bool created = false;
  while (true) {
    std::string file;
    uint64_t generation = 0;
    int position = -1;
    std::function<void()> before;
    {
      std::unique_lock lock(mutex_);
      // A change of file alone wakes the thread only if a file is loaded, since otherwise there is
      // nothing to let go.
      wake_.wait(lock, [&] {
        return stop_ || wantedPosition_ >= 0 || (loaded && fileGeneration_ != loadedGeneration);
      });
      if (stop_) return;
      file = wantedFile_;
      generation = fileGeneration_;
      position = wantedPosition_;
      // Taking the wish frees the slot for the next one: if 100, 200 and 300 arrive during one
      // grab, only 300 is made afterwards.
      wantedPosition_ = -1;
      before = beforeEachPicture_;
    }
    if (!created) {
      // Set before the attempt, so a failed creation is not repeated; mpv_ then stays null and
      // later wishes are dropped.
      created = true;
      mpv_handle* mpv = CreateHandle();
      std::lock_guard lock(mutex_);
      mpv_ = mpv;
    }
    if (mpv_ == nullptr) continue;
    if (generation != loadedGeneration) {
      // Another file: the one before is let go at once, the new one opened
      // when a picture of it is wanted.
      if (position < 0) {
        const char* stop[] = {"stop", nullptr};
        mpv_command(mpv_, stop);
        loaded = false;
        loadedGeneration = generation;
        continue;
      }
      loaded = LoadFile(file);
      // Noted even when the load failed, so a file that cannot be opened is not tried again until
      // SetFile names another.
      loadedGeneration = generation;
    }
    if (!loaded || position < 0) continue;
    if (before) before();
    const auto start = std::chrono::steady_clock::now();
    const std::string seconds = std::to_string(position / 10);
    // The keyframes flag makes the seek fast, but the picture may come from a keyframe near the
    // second asked for.
    const char* seek[] = {"seek", seconds.c_str(), "absolute+keyframes", nullptr};
    if (mpv_command(mpv_, seek) < 0 || !WaitFor(MPV_EVENT_PLAYBACK_RESTART, 5)) continue;
    QImage picture = Grab();
    if (picture.isNull()) continue;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    {
      std::lock_guard lock(mutex_);
      if (generation != fileGeneration_) continue;  // another file came meanwhile
      cache_[position] = picture;
      cacheOrder_.push_back(position);
      // Eviction goes by age, not by use: the 121st entry pushes out the front one, and a hit in
      // Request does not renew an entry.
      if (cacheOrder_.size() > kPreviewCacheSize) {
        cache_.erase(cacheOrder_.front());
        cacheOrder_.pop_front();
      }
      ++stats_.Made;
      stats_.MakeMsTotal += ms;
    }
    if (done_) done_(position, picture);
  }
}

}  // namespace tandomo
