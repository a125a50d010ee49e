/*
 * Connects the rules of full screen, desktop mode and screenshot mode to the real windows, player
 * and engine through sets of hooks that capture this. A command goes to a rule object, which calls
 * back through its hooks to move the one video widget between the main window and a host window.
 * Grabbed frames take another path: OnFrame stores the pixels and queues ShowLatestFrame, which
 * shows the newest one. The hooks and the grabber borrow this object, so Release has to detach and
 * give back before the members go.
 */
#include "app/video_modes_wiring.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QScrollBar>

#include <filesystem>

#include "app/video_host_steps.h"
#include "core/modes/frame_files.h"
#include "core/playback/player.h"
#include "core/playlist/playlist.h"
#include "core/playlist/stream_address.h"
#include "core/store/key_value_store.h"
#include "core/subtitles/subtitle_display.h"
#include "core/text/ui_text_catalogue.h"
#include "core/text/window_texts.h"
#include "platform/mpv_engine.h"
#include "platform/mpv_video_widget.h"
#include "platform/screen_saver_inhibitor.h"
#include "ui/main_window.h"
#include "ui/playlist_delegate.h"
#include "ui/playlist_window.h"
#include "ui/screenshot_notice.h"
#include "ui/text_display.h"
#include "ui/video_host_window.h"

namespace tandomo {

namespace {

// The lowest byte is red, then green, then blue: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0,
// 0, 255). Bits above the lower 24 are dropped.
QColor ToColour(uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

}  // namespace

VideoModesWiring::VideoModesWiring(VideoModesParts parts) : parts_(std::move(parts)) {
  system_ = std::make_unique<StoreSystemSettings>([store = parts_.store] { return store; },
                                                  [this] { ApplySystemColours(); });
  // DesktopModes is built on *system_ and FullScreenToggle on *desktop_, so this order has to
  // stay. The header declares the members in the same order, which makes C++ destroy the users
  // before what they use.
  desktop_ = std::make_unique<DesktopModes>(*system_, DesktopHooks());
  full_ = std::make_unique<FullScreenToggle>(*desktop_, FullHooks());
  screenshot_ = std::make_unique<ScreenshotMode>(ShotHooks());
  desktopHost_ =
      std::make_unique<TVideoHostWindow>(TVideoHostWindow::Kind::Desktop, PlatformVideoHostSteps());
  fullHost_ = std::make_unique<TVideoHostWindow>(TVideoHostWindow::Kind::FullScreen,
                                                 PlatformVideoHostSteps());
  inhibitor_ = std::make_unique<ScreenSaverInhibitor>();

  notice_ = std::make_unique<ScreenshotNotice>(parts_.main);

  // Aspect: radio items of one group, LetterBox ticked at start.
  aspectGroup_ = new QActionGroup(&parts_.playlistWindow);
  // An exclusive group unticks the other items by itself, so SetAspectMode ticks just the new one.
  aspectGroup_->setExclusive(true);
  for (WindowText item : {WindowText::Stetch1, WindowText::LetterBox1, WindowText::Crop1}) {
    if (QAction* action = parts_.playlistWindow.menuAction(item)) {
      action->setCheckable(true);
      aspectGroup_->addAction(action);
    }
  }
  if (QAction* letterBox = parts_.playlistWindow.menuAction(WindowText::LetterBox1))
    letterBox->setChecked(true);
  // These two stay out of the group because each is a switch of its own; the TickDesktopMode and
  // TickDesktopChange hooks set their ticks.
  for (WindowText item : {WindowText::BS1, WindowText::Desktopchange1}) {
    if (QAction* action = parts_.playlistWindow.menuAction(item)) action->setCheckable(true);
  }

  // The screen saver is held off while the file plays full screen.
  saverPoll_.setInterval(1000);
  // Polling catches a pause or an end of playback in full screen without a signal from the engine;
  // the screen saver's state follows at the next tick, a second later at most. Entering and
  // leaving full screen do not wait for it.
  connect(&saverPoll_, &QTimer::timeout, this, [this] {
    inhibitor_->SetInhibited(IsFullScreen() && parts_.engine.State() == EngineState::Playing);
  });
  saverPoll_.start();
}

// Release runs in the body, while the members still exist; otherwise the grabber would keep a
// callback into a dead object and the hosts could go while still holding the borrowed video
// widget.
VideoModesWiring::~VideoModesWiring() { Release(); }

DesktopModeHooks VideoModesWiring::DesktopHooks() {
  DesktopModeHooks h;
  h.MainWindowMinimised = [this] { return parts_.main.isMinimized(); };
  h.ApplicationMinimised = [] {
    return QGuiApplication::applicationState() == Qt::ApplicationHidden;
  };
  // An unset function counts as no here, whereas an unset desktopBackground counts as yes.
  h.ExtendedDesktopMode = [this] {
    return parts_.extendedDesktopMode && parts_.extendedDesktopMode();
  };
  h.IsDesktopPlayback = [this] { return desktopHost_->Holds(); };
  h.LeaveDesktopPlayback = [this] {
    desktopHost_->GiveBack();
    ShowFramesInVideoArea(QImage());
  };
  h.EnterDesktopPlayback = [this] {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Take comes before the frame is shown, because ShowFramesInVideoArea goes by the widget's
    // current parent and draws nothing while that is the main window. Without a screen the host
    // gets 640 by 480.
    desktopHost_->Take(&parts_.video, screen ? screen->geometry() : QRect(0, 0, 640, 480));
    ShowFramesInVideoArea(frame_.Picture());
    // The subtitles go along: the panel is placed over the desktop picture.
    parts_.main.LayoutMainWindow();
  };
  h.ShowMainWindowLaidOut = [this] {
    parts_.main.show();
    parts_.main.RunResizeHandling();
  };
  h.HideMainWindow = [this] { parts_.main.hide(); };
  h.GivePlaylistMinimiseBox = [this] {
    TForm2& window = parts_.playlistWindow;
    if (window.windowFlags() & Qt::WindowMinimizeButtonHint) return;
    // Qt hides a window when its flags change, so the visibility is read first and the window
    // shown again afterwards. The early return above spares a window that has the button already
    // from that.
    const bool visible = window.isVisible();
    window.setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    if (visible) window.show();
  };
  h.PaintPlaylistList = [this](uint32_t colour) {
    TForm2& window = parts_.playlistWindow;
    window.delegate()->SetBackground(ToColour(colour));
    // Nothing shows through the colour key here: the rows are written so
    // that they can be read on it.
    window.delegate()->SetKeepTextReadable(colour == kColourKey);
    QPalette pal = window.list()->palette();
    pal.setColor(QPalette::Base, ToColour(colour));
    window.list()->setPalette(pal);
    // Item views paint on their viewport, so the repaint is asked for there.
    window.list()->viewport()->update();
  };
  h.TickDesktopMode = [this](bool on) {
    parts_.main.SetDesktopModeActive(on);
    if (QAction* action = parts_.playlistWindow.menuAction(WindowText::BS1)) action->setChecked(on);
  };
  h.TickDesktopChange = [this](bool on) {
    if (QAction* action = parts_.playlistWindow.menuAction(WindowText::Desktopchange1))
      action->setChecked(on);
  };
  h.HidePlaylistWindow = [this] { parts_.playlistWindow.hide(); };
  h.DesktopBackgroundAvailable = [this] {
    return !parts_.desktopBackground || parts_.desktopBackground();
  };
  h.RefuseDesktopMode = [this] {
    if (parts_.showError) parts_.showError(Texts().Text(Msg::MsgDesktopModeNeedsX11));
  };
  return h;
}

FullScreenHooks VideoModesWiring::FullHooks() {
  FullScreenHooks h;
  h.HasCurrentFile = [this] { return !parts_.player.state().CurrentFilePath.empty(); };
  h.IsFullScreen = [this] { return fullHost_->Holds(); };
  h.OnTop = [this] { return parts_.main.OnTop(); };
  h.ToggleOnTop = [this] { parts_.main.ClickO(); };
  h.LeaveFullScreen = [this] {
    fullHost_->GiveBack();
    ShowFramesInVideoArea(QImage());
    // Let go at once instead of at the next poll.
    inhibitor_->SetInhibited(false);
  };
  h.RunResizeHandling = [this] { parts_.main.RunResizeHandling(); };
  h.EnterFullScreen = [this] {
    // The monitor that holds the main window.
    const QScreen* screen = parts_.main.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    fullHost_->Take(&parts_.video, screen ? screen->geometry() : QRect(0, 0, 640, 480));
    ShowFramesInVideoArea(frame_.Picture());
    // A file that is paused on entry does not hold the screen saver off; once it plays, the poll
    // does.
    if (parts_.engine.State() == EngineState::Playing) inhibitor_->SetInhibited(true);
  };
  h.LayoutSubtitlesForScreen = [this] {
    // This is the host window's screen, so the result fits only after EnterFullScreen has placed
    // that window.
    const QScreen* screen = fullHost_->screen();
    if (screen == nullptr) return;
    const int w = screen->geometry().width();
    const int h = screen->geometry().height();
    parts_.subtitles.Panel.Width = w;
    // The inner h is the screen height, not the hooks. Widening w first makes the product 64 bits
    // wide, so that a large screen cannot overflow an int; 1920 by 1080 gives 2073600.
    parts_.subtitles.LayoutSubtitlePanel(h, static_cast<int64_t>(w) * h);
  };
  return h;
}

ScreenshotHooks VideoModesWiring::ShotHooks() {
  ScreenshotHooks h;
  h.SetNotice = [this](const std::string& text) { SetNotice(text); };
  h.ModeOnText = [] { return Texts().Text(Msg::MsgScreenshotModeOn); };
  h.DesktopBlocked = [this] {
    return desktop_->DesktopModeActive() || desktop_->DesktopChangeActive();
  };
  h.HasCurrentEntry = [this] {
    return parts_.playlist.IsValidIndex(parts_.playlist.CurrentIndex());
  };
  h.CurrentBarPosition = [this] { return parts_.playlistWindow.scrollBar()->value(); };
  h.SetPendingStartPosition = [this](int p) { parts_.player.state().PendingStartPosition = p; };
  h.UnloadMedia = [this] { parts_.engine.UnloadMedia(); };
  h.SetGrabberAttached = [this](bool attach) {
    if (attach) {
      // The callback captures this, so the grabber must be detached before this object ends. The
      // buffer size is ignored; OnFrame works from height and stride.
      parts_.engine.AttachFrameGrabber(
          [this](const uint8_t* buffer, size_t, int width, int height, int stride) {
            OnFrame(buffer, width, height, stride);
          });
    } else {
      parts_.engine.DetachFrameGrabber();
    }
  };
  h.ReopenCurrentEntry = [this] {
    const int index = parts_.playlist.CurrentIndex();
    parts_.player.OpenMedia(parts_.playlist.FilePathAt(index), parts_.player.RowText(index));
  };
  h.TickMenuItem = [this](bool on) { parts_.playlistWindow.SetScreenshotModeChecked(on); };
  h.ShowFramePicture = [this](bool on) {
    // In the main window the video area lies at one pixel under the frame
    // picture (the layout's); in full screen and on the desktop it shows the
    // grabbed frames itself.
    ShowFramesInVideoArea(on ? frame_.Picture() : QImage());
    parts_.main.SetScreenshotMode(on);
    notice_->SetShown(on);
  };
  h.LayoutMainWindow = [this] { parts_.main.LayoutMainWindow(); };
  return h;
}

void VideoModesWiring::SetNotice(const std::string& text) { notice_->SetText(text); }

void VideoModesWiring::ApplySystemColours() {
  // The window background colour is the base of our windows' lists and
  // edits; the desktop colour and the wallpaper have nothing of ours to show on.
  QPalette pal = QApplication::palette();
  // Only the Base role of a copy is replaced, so the other colours of the application palette stay
  // as they are.
  pal.setColor(QPalette::Base, ToColour(system_->ReadColour(kSystemColourWindow)));
  QApplication::setPalette(pal);
}

void VideoModesWiring::OnFrame(const uint8_t* pixels, int width, int height, int stride) {
  // The frame is stored before the flag is tested, so a call that is already queued finds it.
  frame_.Store(pixels, width, height, stride);
  // At most one call waits at a time. If three frames arrive before the event loop gets to it, the
  // first queues the call, the other two return here, and the third is what gets shown.
  if (framePosted_.exchange(true)) return;
  // Queued, so the widgets are touched from this object's thread and not from the caller's. Qt
  // drops a call still waiting when this object is destroyed.
  QMetaObject::invokeMethod(this, &VideoModesWiring::ShowLatestFrame, Qt::QueuedConnection);
}

void VideoModesWiring::ShowLatestFrame() {
  // Cleared before the picture is read: a frame arriving from here on queues a new call. Cleared
  // afterwards, a frame stored in between could stay unshown until the next one came.
  framePosted_ = false;
  // The mode may have been switched off while this call was waiting in the queue.
  if (!screenshot_->On()) return;
  const QImage picture = frame_.Picture();
  if (picture.isNull()) return;
  parts_.main.SetVideoSize(picture.width(), picture.height());
  // The layout runs again only when the frame differs in size from the picture in place, for
  // example when 1280 by 720 becomes 1920 by 1080. It has to be tested before the new picture is
  // set and after SetVideoSize, so the layout can use the new size.
  if (parts_.main.stillPicture()->pixmap().size() != picture.size()) parts_.main.LayoutMainWindow();
  parts_.main.SetStillPicture(picture);
  ShowFramesInVideoArea(picture);
}

void VideoModesWiring::ShowFramesInVideoArea(const QImage& latest) {
  // In the main window the frame picture shows them; there the video area
  // lies under it and draws none.
  const bool away = parts_.video.parentWidget() != &parts_.main;
  const bool grabbing = screenshot_ && screenshot_->On() && parts_.engine.SoftwareGrabberActive();
  // A null image takes the still picture away, so callers may pass a frame in any state and leave
  // the decision to the two conditions above.
  parts_.video.SetStillPicture(away && grabbing ? latest : QImage());
}

void VideoModesWiring::ToggleFullScreen() { full_->ToggleFullScreen(); }
void VideoModesWiring::LeaveFullScreenAtClose() { full_->LeaveAtClose(); }

bool VideoModesWiring::IsFullScreen() const { return fullHost_->Holds(); }

void VideoModesWiring::SetAspectMode(AspectMode mode) {
  parts_.engine.SetAspectMode(mode);
  const WindowText item = mode == AspectMode::Stretched ? WindowText::Stetch1
                          : mode == AspectMode::Crop    ? WindowText::Crop1
                                                        : WindowText::LetterBox1;
  // Setting the tick by code does not emit triggered, so a handler on that signal is not run a
  // second time.
  if (QAction* action = parts_.playlistWindow.menuAction(item)) action->setChecked(true);
  // Asks for a repaint even if no new frame is due, as when paused.
  parts_.video.update();
}

void VideoModesWiring::ZoomIn(int limit) {
  // The present zoom is read back from the engine, so there is no second copy here that could
  // differ from it.
  parts_.engine.SetDigitalZoom(StepZoom(parts_.engine.GetDigitalZoom(), +1, limit));
  parts_.video.update();
}

void VideoModesWiring::ZoomOut() {
  parts_.engine.SetDigitalZoom(StepZoom(parts_.engine.GetDigitalZoom(), -1, kZoomLimitRemote));
  parts_.video.update();
}

// Goes through full_, which knows both modes, and not straight to desktop_ as NormalPlayback does.
void VideoModesWiring::SedButton1Click() { full_->ToggleDesktopMode(); }

void VideoModesWiring::NormalPlayback() {
  // The click is a toggle; without the test it would switch desktop mode on when it is off.
  if (desktop_->DesktopModeActive()) desktop_->SedButton1Click();
}

void VideoModesWiring::Desktopchange1Click() { desktop_->Desktopchange1Click(); }

void VideoModesWiring::Screenshotmode1Click() { screenshot_->Screenshotmode1Click(); }
void VideoModesWiring::LeaveScreenshotModeAtClose() { screenshot_->LeaveAtClose(); }

void VideoModesWiring::CopyFrameToClipboard() {
  if (!screenshot_->On()) return;
  const QImage picture = frame_.Picture();
  // With no picture the clipboard keeps what it holds.
  if (picture.isNull()) return;
  QGuiApplication::clipboard()->setImage(picture);
}

Status VideoModesWiring::SaveFrame() {
  // Ok is also the answer when there is nothing to save, so it does not prove that a file was
  // written.
  if (!screenshot_->On()) return Status::Ok();
  // Frames go beside the video file; a stream has no folder for them.
  if (IsStreamAddress(parts_.player.state().CurrentFilePath)) return Status::Ok();
  const FramePictureName name =
      NextFramePictureName(parts_.player.state().CurrentFilePath, [](const std::string& path) {
        // The overload with an error code does not throw; a path that cannot be checked counts as
        // not there.
        std::error_code ec;
        return std::filesystem::exists(path, ec);
      });
  // The image is lent for the length of the call, so the file is written inside it. The row length
  // goes along because image rows can be longer than their pixels need.
  const Status saved = frame_.Read([&](const QImage& image) {
    return SaveBmp24(name.Path, image.constBits(), image.width(), image.height(),
                     static_cast<int>(image.bytesPerLine()));
  });
  if (saved.ok()) {
    // The notice names the picture only once it has been written. A failure is shown here and
    // returned too, so a caller need not show it again.
    screenshot_->FrameSaved(name.Notice);
  } else if (parts_.showError) {
    parts_.showError(saved.message());
  }
  return saved;
}

void VideoModesWiring::Timer6Timer(const std::string& firstArgument) {
  desktop_->Timer6Timer(firstArgument);
}

void VideoModesWiring::CloseSteps() { desktop_->CloseSteps(); }

void VideoModesWiring::Release() {
  // The grabber goes first, so no further frames come in while the video widget moves back. The
  // destructor calls this as well, so every step has to bear running twice.
  parts_.engine.DetachFrameGrabber();
  if (fullHost_) fullHost_->GiveBack();
  if (desktopHost_) desktopHost_->GiveBack();
  if (inhibitor_) inhibitor_->SetInhibited(false);
}

// False tells the caller that the command is not one of these and is still to be handled. Higher
// zoom from here stops at ZoomIn's default limit, kZoomLimitMenus.
bool VideoModesWiring::HandlePlaylistCommand(PlaylistCommand command) {
  switch (command) {
    case PlaylistCommand::FullScreen:
      ToggleFullScreen();
      return true;
    case PlaylistCommand::DesktopMode:
      SedButton1Click();
      return true;
    case PlaylistCommand::DesktopChange:
      Desktopchange1Click();
      return true;
    case PlaylistCommand::ScreenshotMode:
      Screenshotmode1Click();
      return true;
    case PlaylistCommand::AspectStretch:
      SetAspectMode(AspectMode::Stretched);
      return true;
    case PlaylistCommand::AspectLetterBox:
      SetAspectMode(AspectMode::LetterBox);
      return true;
    case PlaylistCommand::AspectCrop:
      SetAspectMode(AspectMode::Crop);
      return true;
    case PlaylistCommand::ZoomHigher:
      ZoomIn();
      return true;
    case PlaylistCommand::ZoomLower:
      ZoomOut();
      return true;
    default:
      return false;
  }
}

}  // namespace tandomo
