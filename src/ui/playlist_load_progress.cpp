/*
 * Builds playlist entries on a worker thread while a local event loop keeps the windows alive and
 * a timer feeds the progress. The threads share two atomics, one counting the entries built and
 * one asking the worker to stop.
 */
#include "ui/playlist_load_progress.h"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <thread>

#include "core/playlist/playlist_file_load.h"
#include "ui/add_progress_dialog.h"

namespace tandomo {

Status BuildM4uEntriesWithProgress(QWidget* parent, int progressDelayMs, const std::string& path,
                                   std::vector<PlaylistEntry>* entries) {
  std::atomic<bool> cancel{false};
  std::atomic<std::size_t> built{0};
  Status status;
  QEventLoop loop;
  AddProgress progress(parent, progressDelayMs);
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    const std::size_t n = built.load(std::memory_order_relaxed);
    // A refused update only asks the worker to stop; the loop runs on until the worker queues its
    // quit.
    if (!progress.Update(n, n)) cancel.store(true);
  });
  {
    // The jthread joins at the end of this block, so status is read only after the worker has
    // finished writing it.
    std::jthread worker([&] {
      status = BuildPlaylistFileEntries(path, entries, &cancel, &built);
      // Queued, so that it ends the loop also when it comes before exec.
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    tick.start(30);
    loop.exec();
  }
  return status;
}

}  // namespace tandomo
