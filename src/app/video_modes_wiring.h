#pragma once
// The video window's modes wired to the windows, the engine and the store:
// full screen, aspect and zoom, desktop mode and desktop change, screenshot
// mode with its frame picture, copies and saves. Every menu, key, gesture and
// remote code reaches a mode through one of the commands here; the close
// steps undo what is still changed.

#include <QImage>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "core/common/result.h"
#include "core/modes/desktop_mode.h"
#include "core/modes/screenshot_mode.h"
#include "core/modes/video_window_modes.h"
#include "core/playback/media_engine.h"
#include "core/store/key_value_store.h"
#include "ui/frame_image.h"
#include "ui/screenshot_notice.h"

class QActionGroup;
class QLabel;

namespace tandomo {

class MpvEngine;
class MpvVideoWidget;
class Player;
class Playlist;
class ScreenSaverInhibitor;
class SubtitleDisplay;
class TForm1;
class TForm2;
class TVideoHostWindow;
enum class PlaylistCommand;

struct VideoModesParts {
  TForm1& main;
  TForm2& playlistWindow;
  MpvEngine& engine;
  MpvVideoWidget& video;
  Player& player;
  Playlist& playlist;
  SubtitleDisplay& subtitles;
  // "Extended BS Mode" as it holds for this run.
  std::function<bool()> extendedDesktopMode;
  // Shows the error of a failed save.
  std::function<void(const std::string& message)> showError;
  // The store of the system colours a desktop mode changes and gives back.
  KeyValueStore store;
  // Whether a window can be kept below all others (not under Wayland); left
  // empty, it can.
  std::function<bool()> desktopBackground = {};
};

class VideoModesWiring : public QObject {
  Q_OBJECT

 public:
  explicit VideoModesWiring(VideoModesParts parts);
  ~VideoModesWiring() override;

  // Commands.
  void ToggleFullScreen();
  void LeaveFullScreenAtClose();
  bool IsFullScreen() const;
  void SetAspectMode(AspectMode mode);
  void ZoomIn(int limit = kZoomLimitMenus);
  void ZoomOut();
  void SedButton1Click();  // desktop mode on / off
  void NormalPlayback();   // desktop mode off when it is on
  void Desktopchange1Click();
  void Screenshotmode1Click();
  void LeaveScreenshotModeAtClose();
  // Right-button double click: the frame picture onto the clipboard.
  void CopyFrameToClipboard();
  // The frame picture as the next numbered BMP beside the video; the error
  // is also shown.
  Status SaveFrame();
  // The one-shot start timer (first argument "-bs" enters desktop mode).
  void Timer6Timer(const std::string& firstArgument);
  // Close steps: the window colour back, desktop change undone. Then the
  // video area goes back into the main window and the grabber is detached.
  void CloseSteps();
  void Release();
  // A playlist window command of these modes; false for any other.
  bool HandlePlaylistCommand(PlaylistCommand command);

  // State, for the other parts.
  bool DesktopModeActive() const { return desktop_->DesktopModeActive(); }
  bool DesktopChangeActive() const { return desktop_->DesktopChangeActive(); }
  bool ScreenshotModeOn() const { return screenshot_->On(); }
  const FrameImage& frameImage() const { return frame_; }
  TVideoHostWindow* desktopWindow() const { return desktopHost_.get(); }
  TVideoHostWindow* fullScreenWindow() const { return fullHost_.get(); }
  QLabel* noticeLabel() const { return notice_->label(); }
  SystemSettings& systemSettings() { return *system_; }

 private:
  DesktopModeHooks DesktopHooks();
  FullScreenHooks FullHooks();
  ScreenshotHooks ShotHooks();
  void ApplySystemColours();
  void SetNotice(const std::string& text);
  void OnFrame(const uint8_t* pixels, int width, int height, int stride);
  void ShowLatestFrame();
  // Out of the main window in screenshot mode (full screen, the desktop) the
  // video area shows the grabbed frames itself: latest, the newest of them.
  void ShowFramesInVideoArea(const QImage& latest);

  VideoModesParts parts_;
  std::unique_ptr<SystemSettings> system_;
  std::unique_ptr<DesktopModes> desktop_;
  std::unique_ptr<FullScreenToggle> full_;
  std::unique_ptr<ScreenshotMode> screenshot_;
  std::unique_ptr<TVideoHostWindow> desktopHost_;
  std::unique_ptr<TVideoHostWindow> fullHost_;
  std::unique_ptr<ScreenSaverInhibitor> inhibitor_;
  QActionGroup* aspectGroup_ = nullptr;
  std::unique_ptr<ScreenshotNotice> notice_;
  FrameImage frame_;
  std::atomic<bool> framePosted_{false};
  QTimer saverPoll_;
};

}  // namespace tandomo
