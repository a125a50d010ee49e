#pragma once
// A Wayland compositor of the test's own: weston on its headless backend with
// the GL renderer (llvmpipe without a GPU), or on its X11 backend for a real
// pointer, its socket in a fresh 0700 runtime folder. While it lives, WAYLAND_DISPLAY names the
// socket by its full path (so a test that points XDG_RUNTIME_DIR elsewhere still reaches it) and
// XDG_RUNTIME_DIR names the folder; the old values come back and weston ends
// when it goes. QT_QPA_PLATFORM is the caller's: set it to "wayland" before
// the application is made.
//
// Screenshot() takes the whole output through weston's screenshooter, which
// weston 10 allows only with its debug protocol on: that is why weston runs
// with --debug here.

#include <sys/types.h>

#include <string>

namespace tandomo::test {

class PrivateWeston {
 public:
  struct Options {
    int Width = 1280;
    int Height = 1024;
    // Weston's X11 backend in a window on the X server of $DISPLAY (a
    // PrivateDisplay without a window manager) instead of headless: its
    // seat then has the X server's pointer and keyboard, which xdotool
    // drives (the output lies at the X screen's top left, one to one).
    bool OnXServer = false;
  };
  PrivateWeston() : PrivateWeston(Options{}) {}
  explicit PrivateWeston(Options options);
  ~PrivateWeston();
  PrivateWeston(const PrivateWeston&) = delete;
  PrivateWeston& operator=(const PrivateWeston&) = delete;

  // False when weston or its screenshooter is missing or weston did not come
  // up; why() then says which.
  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  // The socket's full path, as WAYLAND_DISPLAY holds it.
  const std::string& socket() const { return socket_; }
  const std::string& runtimeDir() const { return runtimeDir_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes a PNG of the whole output (width() x height()) to pngPath. False
  // with *why set when the screenshooter failed or wrote nothing.
  bool Screenshot(const std::string& pngPath, std::string* why = nullptr) const;

  // weston's log so far (for a failing test's message).
  std::string Log() const;

  // The compositor that runs now (the last one made that came up and has not
  // gone yet), or null.
  static const PrivateWeston* Current();

 private:
  pid_t weston_ = -1;
  const PrivateWeston* previous_ = nullptr;
  std::string runtimeDir_;
  std::string socket_;
  std::string oldWaylandDisplay_;
  std::string oldRuntimeDir_;
  bool hadWaylandDisplay_ = false;
  bool hadRuntimeDir_ = false;
  int width_ = 0;
  int height_ = 0;
  bool ok_ = false;
  std::string why_;
};

}  // namespace tandomo::test
