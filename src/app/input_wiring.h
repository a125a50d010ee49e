#pragma once
// The keyboard, the mouse on the video and the remote, connected to the
// windows and the transport: the application-wide hook, the gesture
// handlers, the remote sources and their timer.

#include <memory>
#include <string>

#include "platform/lirc_source.h"
#include "platform/remote_library_source.h"
#include "ui/hot_key_hook.h"
#include "ui/player_input_actions.h"
#include "ui/remote_poller.h"
#include "ui/video_gesture_filter.h"

class QWidget;

namespace tandomo {

class InputWiring {
 public:
  // videoSurface: the video area; the still picture of screenshot mode is
  // taken from the main window. programFolder: where the remote library is
  // looked for first.
  InputWiring(TForm1& main, TForm2& playlistWindow, Transport& transport,
              SubtitleDisplay& subtitles, const std::string& programFolder);

  // The actions of other features, filled by the application.
  InputSlots& inputSlots() { return actions_.inputSlots(); }
  // Attach and detach of the hook (the options dialog, the editor).
  void SetHookAttached(bool attached) { hook_.SetHookAttached(attached); }
  HotKeyHook& hook() { return hook_; }

 private:
  PlayerInputActions actions_;
  HotKeyHook hook_;
  VideoGestureFilter gestures_;
  RemoteLibrarySource library_;
  LircSource lirc_;
  RemotePoller remote_;
};

}  // namespace tandomo
