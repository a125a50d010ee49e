#pragma once
// The main window: the video area above the control strip (position bar,
// transport buttons, time labels, the O V K S P toggles, volume target
// buttons, volume bar and the title label), its layout for every client
// size, the toggles, two buttons for the playlist window and the options at
// the top right of the video, window dragging by the background and labels,
// and the hidden debug commands.
//
// The window shows state through plain setters and reports the user's
// actions through MainWindowCommands, which the application connects. The
// video area widget comes from outside (the mpv widget in the program, any
// widget in tests).

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/playback/playback_state.h"
#include "core/playback/player_view.h"
#include "core/settings/settings.h"
#include "core/ui_layout/main_window_layout.h"

class QLabel;
class QPainter;
class QSlider;
class QTimer;
class QAction;

namespace tandomo {

class PictureButton;
class SubtitleDisplay;
class TForm2;
class ToggleLabel;

struct MainWindowCommands {
  std::function<void()> Play;      // ImageButton8: play the selected entry
  std::function<void()> Pause;     // ImageButton9: pause / resume
  std::function<void()> Stop;      // ImageButton4
  std::function<void()> Next;      // ImageButton3
  std::function<void()> Previous;  // ImageButton2
  // ImageButton7 / ImageButton1; left empty, the playlist window's own
  // folder and file dialogs run.
  std::function<void()> AddFolder;
  std::function<void()> AddFiles;
  // DSTrackBar1 released at p (position-bar units).
  std::function<void(int p)> SeekToBar;
  std::function<void(int volume)> VolumeChanged;  // TrackBar1, 0..8000
  // 0: the video's volume, 1: the external audio's volume.
  std::function<void(int target)> SelectVolumeTarget;
  // The K toggle turned off: size the window to the video (ResizeAfterOpen).
  std::function<void()> ResizeAfterOpen;
  // Second button at the top right: the options dialog on its second page.
  std::function<void()> ShowProgramOptions;
  // Full screen (Part of the video window modes); IsFullScreen answers for it.
  std::function<void()> ToggleFullScreen;
  std::function<bool()> IsFullScreen;
  // The scrolling title starts again from the playlist caption.
  std::function<void()> ResetTitle;
  // After each layout (placing a docked playlist window).
  std::function<void()> AfterLayout;
  // After the O or V toggle renewed the window (drop targets, tray icon).
  std::function<void()> WindowRenewed;
  std::function<void(bool on)> DebugModeChanged;
  // Files dropped on the main window (the first is played).
  std::function<void(const std::vector<std::string>& paths)> DropFiles;
};

class TForm1 : public QWidget, public PlayerView {
  Q_OBJECT

 public:
  // videoArea becomes DSVideoWindowEx1, a child of this window.
  TForm1(QWidget* videoArea, Prompter& prompter, QWidget* parent = nullptr);
  ~TForm1() override;

  void SetCommands(MainWindowCommands commands) { commands_ = std::move(commands); }
  // The playlist window the P toggle shows and the playlist parts of
  // PlayerView go to. The application connects its visibilityChanged to
  // PlaylistVisibilityChanged and its stripToggled to ToggleStrip.
  void SetPlaylistWindow(TForm2* playlist);
  // KeepSize and the tracked client size; the player's sizing in the program.
  void AttachSizing(WindowSizing& sizing) { sizing_ = &sizing; }
  // The subtitle panel and label the layout sizes (painted by an overlay).
  void AttachSubtitles(SubtitleDisplay* subtitles) { subtitles_ = subtitles; }

  // Painters over the video frame, run in the order added.
  using OverlayPainter = std::function<void(QPainter& painter, const QRect& pictureRect)>;
  void AddOverlayPainter(OverlayPainter painter) { overlays_.push_back(std::move(painter)); }
  void PaintOverlays(QPainter& painter, const QRect& pictureRect) const;

  // Settings the window owns: tracked size (1, 2), KeepSize (3), volume (11).
  void Apply(const Settings& settings);
  void Collect(Settings& settings) const;
  void ApplyLanguage(int languageIndex);

  // State shown by the strip.
  void SetTimeText(const std::string& text);      // TimeShower
  void SetDurationText(const std::string& text);  // antLabel1 ("/" and the duration)
  // The transport shows the time labels while a file plays; a window too
  // narrow for them hides them again at its next resize.
  void SetTimeShowerVisible(bool visible);
  void SetDurationVisible(bool visible);
  void SetPositionBar(int max, int position);  // DSTrackBar1, position-bar units
  int PositionBarPosition() const;
  int PositionBarMax() const;
  void SetVolumeBar(int volume);  // 0..8000, without reporting VolumeChanged
  void SetVolumeTarget(int target);
  void SetTitleText(const std::string& text);  // Label1
  void SetDesktopModeActive(bool on) { desktopModeActive_ = on; }
  void SetPlaylistDocked(bool docked) { playlistDocked_ = docked; }
  void SetScreenshotMode(bool on);
  void SetStillPicture(const QImage& picture);
  void SetVideoSize(int width, int height);  // for fitting the still picture

  // Layout and toggles.
  void LayoutMainWindow();
  void SetStripVisible(bool visible);
  void ToggleStrip();
  bool StripVisible() const { return stripVisible_; }
  void ClickO();
  void ClickV();
  void ClickK();
  void ClickS();
  void ClickP();
  bool OnTop() const { return onTop_; }
  bool Frameless() const { return frameless_; }
  bool KeepSize() const { return sizing_->KeepSize; }
  bool Shuffle() const { return shuffle_; }
  bool DebugMode() const { return debugMode_; }
  // The playlist window was shown or hidden by any means.
  void PlaylistVisibilityChanged(bool visible);

  // Window dragging by the background and labels; the video's own move
  // handler ends a drag and shares the last cursor position.
  bool WindowDragActive() const { return windowDragActive_; }
  void EndWindowDrag() { windowDragActive_ = false; }
  QPoint LastCursorPos() const { return lastCursorPos_; }
  void SetLastCursorPos(QPoint pos) { lastCursorPos_ = pos; }
  // Where the program cannot move its windows (Wayland) a drag is handed to
  // the compositor at the press instead.
  void SetDragByCompositor(bool on) { dragByCompositor_ = on; }
  bool DragByCompositor() const { return dragByCompositor_; }
  // Moves the window by (dx, dy), or hands the drag to the compositor.
  void MoveBy(QPoint delta);

  // Hidden debug commands (also on their shortcuts).
  void DebugShowSize();
  void DebugToggleMode();
  void DebugShowFontSize();
  void DebugShowFontFormula();

  // Controls, for the input handlers and tests.
  QWidget* videoArea() const { return video_; }
  QSlider* positionBar() const { return positionBar_; }
  QSlider* volumeBar() const { return volumeBar_; }
  ToggleLabel* toggle(QChar letter) const;
  PictureButton* stripButton(StripButton button) const;
  QWidget* stripWidget(StripButton button) const;
  QLabel* titleLabel() const { return title_; }
  QWidget* volumeTargetButton(int target) const { return volumeTargets_[target ? 1 : 0]; }
  PictureButton* captionButton(int index) const { return captionButtons_[index ? 1 : 0]; }
  QLabel* stillPicture() const { return still_; }
  QSize clientSize() const { return size(); }

  // PlayerView.
  int VolumeBarPosition() const override;
  void SetPlaylistCaption(const std::string& displayName) override;
  void ResetTitle() override;
  void SelectOnlyRow(int index) override;
  bool IsFullScreen() const override;
  void ToggleFullScreen() override;
  bool DesktopModeActive() const override { return desktopModeActive_; }
  void FitSubtitlePanelWidth() override;
  void SizeMainWindow(int width, int height) override;
  void SetClientSize(int width, int height) override;
  void RunResizeHandling() override;
  void SetSubtitleText(const std::string& text) override;
  // The filters window as the open routine sees it (set by the application).
  struct FiltersWindowHooks {
    std::function<bool()> Visible;
    std::function<void()> Release;
    std::function<void()> Fill;
  };
  void SetFiltersWindowHooks(FiltersWindowHooks hooks) { filtersHooks_ = std::move(hooks); }
  bool FiltersWindowVisible() const override {
    return filtersHooks_.Visible && filtersHooks_.Visible();
  }
  void ReleaseFilterSnapshot() override {
    if (filtersHooks_.Release) filtersHooks_.Release();
  }
  void FillFiltersWindow() override {
    if (filtersHooks_.Fill) filtersHooks_.Fill();
  }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  FiltersWindowHooks filtersHooks_;
  void BuildStrip();
  void BuildCaptionButtons();
  void StartCaptionButtonWatch();
  bool VideoHasNativeWindow() const;
  void BuildDebugActions();
  void ApplyLayout(const MainLayout& layout);
  void ShowStripControlsThatFit();
  void PlaceCaptionButtons();
  void UpdateCaptionButtons();
  void RenewWindow(Qt::WindowType flag, bool on);
  void TrackClientSize();
  void DragMove(QPoint cursor);
  void DragPress(QPoint cursor);
  bool IsDragSource(QObject* watched) const;
  void Run(const std::function<void()>& command) const {
    if (command) command();
  }

  Prompter& prompter_;
  MainWindowCommands commands_;
  TForm2* playlist_ = nullptr;
  WindowSizing ownSizing_;
  WindowSizing* sizing_ = &ownSizing_;
  SubtitleDisplay* subtitles_ = nullptr;
  std::vector<OverlayPainter> overlays_;

  QWidget* video_;
  QLabel* still_;
  QSlider* positionBar_;
  QSlider* volumeBar_;
  std::array<QWidget*, kStripButtonCount> strip_{};
  std::array<ToggleLabel*, 5> toggles_{};  // P S V K O
  std::array<QWidget*, 2> volumeTargets_{};
  std::array<PictureButton*, 2> captionButtons_{};
  QLabel* title_;
  QTimer* captionButtonTimer_;

  bool stripVisible_ = true;
  bool onTop_ = false;
  bool frameless_ = false;
  bool shuffle_ = false;
  bool debugMode_ = false;
  bool desktopModeActive_ = false;
  bool playlistDocked_ = false;
  bool screenshotMode_ = false;
  bool resizeSuspended_ = false;
  int volumeTarget_ = 0;
  int videoWidth_ = 0;
  int videoHeight_ = 0;
  bool windowDragActive_ = false;
  bool dragByCompositor_ = false;
  QPoint lastCursorPos_;
  std::string playlistCaption_;
  std::array<std::string, kStripButtonCount> hints_{};
};

}  // namespace tandomo
