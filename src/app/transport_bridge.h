#pragma once
// The transport's view of the windows: the main window's strip and pictures
// over the video, the playlist window's bar, menu item and selection.

#include "core/playback/transport_osd.h"
#include "core/playback/transport_view.h"

namespace tandomo {

class TForm1;
class TForm2;

class TransportBridge : public TransportView {
 public:
  TransportBridge(TForm1& main, TForm2& playlistWindow);

  void SetTimeShowerText(const std::string& text) override;
  void SetDurationText(const std::string& text) override;
  int VolumeBarPosition() const override;
  void SetVolumeBarPosition(int position) override;
  void SetVolumeTargetButton(VolumeTarget target) override;
  void SetSpeedCaption(const std::string& caption) override;
  void SetPlaylistPositionBar(int max, int position) override;
  void SetPlaylistPositionBarPosition(int position) override;
  int FirstSelectedRow() const override;
  void MarkJustPlayed() override;
  void BringMainWindowToFront() override;
  bool ScreenshotModeOn() const override { return screenshotMode_; }
  bool IsFullScreen() const override;
  void ShowOsd(const OsdPictures& pictures) override;
  void RepaintVideoBackground() override;

  // What is drawn over the video now.
  const OsdPictures& Pictures() const { return pictures_; }
  void SetScreenshotMode(bool on) { screenshotMode_ = on; }

 private:
  TForm1& main_;
  TForm2& playlistWindow_;
  OsdPictures pictures_;
  int playlistBarMax_ = 0;
  bool screenshotMode_ = false;
};

}  // namespace tandomo
