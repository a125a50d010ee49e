#pragma once
// The playlist window: a tool bar duplicating the transport buttons and
// opening the auxiliary windows, the position bar, the "MCV" check box and
// the list of the Playlist with its popup menu. The caption shows the display
// name of the current file with its position and duration.
//
// The window owns the list's editing (drag, delete, delete from disk, sort,
// clear, font) and the playlist dialogs; playback and the other windows are
// reached through PlaylistWindowCommands, which the application connects.

#include <QFont>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/playback/playback_state.h"
#include "core/playlist/playlist.h"
#include "core/settings/settings.h"
#include "core/text/window_texts.h"
#include "core/ui_layout/playlist_rows.h"
#include "core/ui_layout/playlist_window_layout.h"
#include "ui/playlist_font_dialog.h"

class QAction;
class QMimeData;
class QCheckBox;
class QListView;
class QMenu;
class QScrollBar;
class QTimer;

namespace tandomo {

class PlaylistDelegate;
class PlaylistModel;

// Actions of the tool bar and the popup menu that belong to other parts of
// the program.
enum class PlaylistCommand {
  PlayFile,  // "Play File", the play button and Enter
  Previous,
  Pause,
  Next,
  FullScreen,
  DesktopMode,  // the desktop button and "BS (Desktop Mode)"
  DesktopChange,
  Options,        // "?": options dialog on its first page
  Filters,        // filters window
  ColourControl,  // "CC"
  SubsEnabled,
  SubShift,
  LoadSubtitleFile,
  SubFontShift,
  ScreenshotMode,
  SpeedUp,
  SpeedDown,
  AspectStretch,
  AspectLetterBox,
  AspectCrop,
  ZoomHigher,
  ZoomLower,
  LastFileAndPosition,
};

struct PlaylistWindowCommands {
  std::function<void(PlaylistCommand)> Command;
  // Double-click on a row: open path with the row text as display name.
  std::function<void(const std::string& path, const std::string& displayName)> OpenFile;
  // Bring the main window to the front (after a double-click).
  std::function<void()> RaiseMainWindow;
  // ScrollBar1 moved by hand (tenths of a second).
  std::function<void(int position)> Seek;
  // The caption changed; the scrolling title is rebuilt from it.
  std::function<void()> CaptionChanged;
  // "FileName Editor" and "AviTag Editor" for a row.
  std::function<void(int row)> FileNameEditor;
  std::function<void(int row)> AviTagEditor;
  // Stop playback and empty the engine so that a file can be deleted.
  std::function<void()> ReleaseFile;
  // The close box hid the window.
  std::function<void()> SaveAll;
  // The first paint: the auto playlist is restored (before the row height).
  std::function<void()> FirstPaint;
};

// The dialogs the window opens; tests replace them.
struct PlaylistDialogs {
  std::function<std::vector<std::string>()> ChooseMediaFiles;  // OpenDialog1
  std::function<std::optional<std::string>()> ChooseFolder;
  std::function<std::optional<std::string>()> ChoosePlaylistToLoad;
  std::function<std::optional<std::string>()> ChoosePlaylistToSave;
  // "Edit Font": the list's font and text colour.
  std::function<std::optional<PlaylistFontChoice>(const QFont&, const QColor&)> ChooseFont;
  // "Open address": the address typed, starting from the text given.
  std::function<std::optional<std::string>(const std::string&)> AskAddress;
};
PlaylistDialogs StandardPlaylistDialogs(QWidget* parent);

// The local files of a drop, as file-system bytes, and the network addresses
// among its links (each kept as it was given).
std::vector<std::string> DroppedPaths(const QMimeData* mime);
// What a paste adds: the drop's files and addresses, or else the lines of its
// text that are addresses or absolute paths.
std::vector<std::string> PastedPaths(const QMimeData* mime);

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  TForm2(Playlist& playlist, Prompter& prompter, QWidget* parent = nullptr);
  ~TForm2() override;

  void SetCommands(PlaylistWindowCommands commands) { commands_ = std::move(commands); }
  void SetDialogs(PlaylistDialogs dialogs) { dialogs_ = std::move(dialogs); }
  void SetDiskOperations(DiskOperations ops) { diskOps_ = std::move(ops); }
  // The player's state: the playing file is drawn in red and followed by
  // CurrentIndex; the caption uses its display name.
  void SetPlaybackState(const PlaybackState* state);
  void SetDocked(bool docked) { docked_ = docked; }
  // The delay before the add progress dialog appears.
  void SetProgressDelayMs(int ms) { progressDelayMs_ = ms; }

  // Settings the window owns: width (17), font colour and font (18-24).
  void Apply(const Settings& settings);
  void Collect(Settings& settings) const;
  void ApplyLanguage(int languageIndex);
  // The copy step of a language change: the transport buttons' hints.
  void CopyTransportHints(const std::string& previous, const std::string& next,
                          const std::string& play, const std::string& pause,
                          const std::string& addFolder, const std::string& addFiles);
  // The initial caption: the main window's caption, " - Tandomo v6.175".
  void SetInitialCaption(const std::string& mainCaption);
  // Draws the rows again (the red one follows the file that plays).
  void RepaintRows();
  void SetCaption(const std::string& text);
  std::string CaptionText() const;
  void SetPlaylistScrollBar(int max, int position);
  void SetSpeedCaption(const std::string& caption);
  void SetScreenshotModeChecked(bool on);
  void SetSubtitlesChecked(bool on);
  void SetStripChecked(bool on);  // "MCV" without toggling the strip
  void SetOnTop(bool on);
  void SetFrameless(bool on);

  // The playlist changed outside the window (files added, entries removed).
  void PlaylistChanged();
  Playlist& playlist() const { return playlist_; }
  std::vector<int> SelectedRows() const;
  void SelectOnlyRow(int index);
  void SetSelectedRows(const std::vector<int>& rows);
  void ResetPlayedFlags();

  // User actions.
  void AddFolderFromDialog();
  void AddFilesFromDialog();
  void AddFiles(const std::vector<std::string>& paths);
  void AddFolder(const std::string& path);
  // Paths dropped on the window: AddPath for each in order, then the played
  // flags are reset. Nothing starts playing.
  void AddDroppedPaths(const std::vector<std::string>& paths);
  // Ctrl+V in the list: adds the clipboard's files and addresses.
  void PasteFromClipboard();
  // "Open address…": asks for an address (the clipboard's when it holds
  // one), appends it and plays it.
  void OpenAddressFromDialog();
  // The menu item of it, also offered by the tray menu.
  QAction* openAddressAction() const { return openAddressAction_; }
  void LoadListFromDialog();
  // Replaces the list by the entries of the playlist file path, built on a
  // worker thread while the add progress shows; an error or Cancel keeps the
  // entries built before it.
  void LoadList(const std::string& path);
  void SaveListFromDialog();
  void DeleteSelectedRows();
  void DeleteFromHdd();  // for PopupRow
  void SortList();
  void ClearList();
  void EditFont();
  void PlayRow(int row);  // what a double-click on row does
  // "Play File" ran: the press and move that follow do not drag.
  void MarkJustPlayed() { drag_.Played(); }
  void OpenPopupMenuAt(QPoint listPos, bool popup = true);
  int PopupRow() const { return popupRow_; }
  const RowDrag& drag() const { return drag_; }
  void LayoutToolBar();
  void UpdateRowHeight();

  // Controls, for tests.
  QListView* list() const { return list_; }
  QScrollBar* scrollBar() const { return scrollBar_; }
  QCheckBox* stripCheckBox() const { return checkBox_; }
  QWidget* toolBarControl(ToolBarControl control) const;
  QMenu* popupMenu() const { return menu_; }
  QAction* menuAction(WindowText item) const;
  PlaylistModel* model() const { return model_; }
  PlaylistDelegate* delegate() const { return delegate_; }
  QTimer* rowHeightTimer() const { return timer1_; }
  const QFont& playlistFont() const { return listFont_; }
  // The list's font size in points (the screen-layout cycle enlarges it).
  void SetPlaylistFontPointSize(int points);

 signals:
  void visibilityChanged(bool visible);
  void stripToggled();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildToolBar();
  void BuildMenu();
  void Run(PlaylistCommand command) const {
    if (commands_.Command) commands_.Command(command);
  }
  void OnScrollBarChanged(int value);
  void AfterRowsChanged();
  void ShowError(const Status& status);
  bool FirstPaintStep();
  void NoteFirstPaint();
  int RowAt(QPoint viewportPos) const;

  Playlist& playlist_;
  Prompter& prompter_;
  PlaylistWindowCommands commands_;
  PlaylistDialogs dialogs_;
  DiskOperations diskOps_;
  const PlaybackState* state_ = nullptr;

  QWidget* toolBar_;
  std::array<QWidget*, kToolBarControlCount> controls_{};
  QCheckBox* checkBox_;
  QScrollBar* scrollBar_;
  QListView* list_;
  PlaylistModel* model_;
  PlaylistDelegate* delegate_;
  QMenu* menu_;
  std::array<QAction*, kWindowTextCount> actions_{};
  QAction* openAddressAction_ = nullptr;
  QAction* speedMenu_ = nullptr;
  QTimer* timer1_;  // one-shot: the rows' height follows a font change
  QTimer* syncTimer_;
  QFont listFont_;
  int32_t fontColor_ = -2147483640;

  RowDrag drag_;
  int popupRow_ = -1;
  bool firstPaintDone_ = false;
  bool docked_ = false;
  bool busy_ = false;  // an addition is running
  bool settingScrollBar_ = false;
  int progressDelayMs_ = 500;
};

}  // namespace tandomo
