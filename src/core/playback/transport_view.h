#pragma once
// What the transport needs of the windows: the time labels, the volume bar
// and its two target buttons, the speed menu item, the playlist window's
// position scroll bar and selection, and the pictures over the video. The
// main and playlist windows implement it; tests record the calls.

#include <string>

#include "core/playback/transport_osd.h"

namespace tandomo {

// Which graph the volume bar drives: the video's (ColoredSpdBtn1, aqua) or
// the external audio track's (ColoredSpdBtn2, lime). One button is down.
enum class VolumeTarget { Video, Audio };

class TransportView {
 public:
  virtual ~TransportView() = default;

  // Time labels: TimeShower (the current time) and antLabel1 ("/" and the
  // duration).
  virtual void SetTimeShowerText(const std::string& text) = 0;
  virtual void SetDurationText(const std::string& text) = 0;

  // The volume bar, 0..8000. Setting it never runs the bar's change handler;
  // a change by the user calls Transport::VolumeBarChanged.
  virtual int VolumeBarPosition() const = 0;
  virtual void SetVolumeBarPosition(int position) = 0;
  // Presses the button of target (the other one comes up).
  virtual void SetVolumeTargetButton(VolumeTarget target) = 0;

  // The playlist menu's speed item ("Speed (100%)" at start).
  virtual void SetSpeedCaption(const std::string& caption) = 0;

  // The playlist window's position scroll bar.
  virtual void SetPlaylistPositionBar(int max, int position) = 0;
  virtual void SetPlaylistPositionBarPosition(int position) = 0;

  // The playlist window: the lowest selected row (-1 when none), the marker
  // that keeps a row from being dragged right after it was played.
  virtual int FirstSelectedRow() const = 0;
  virtual void MarkJustPlayed() = 0;
  virtual void BringMainWindowToFront() = 0;

  virtual bool ScreenshotModeOn() const = 0;
  virtual bool IsFullScreen() const = 0;

  // Pictures over the video: pictures is what is to be seen now.
  virtual void ShowOsd(const OsdPictures& pictures) = 0;
  // Erases everything drawn over the video.
  virtual void RepaintVideoBackground() = 0;
};

}  // namespace tandomo
