/*
 * Runs the playlist window: a tool bar, a list view over the shared playlist and a context menu.
 * Input from buttons, menu and keys ends either in a change to the playlist, after which the model
 * is reset, or in a command passed on through Run or the commands_ callbacks. Changes made
 * elsewhere are picked up by a timer that syncs the model. Deleting, sorting, clearing and
 * dragging rows are refused while busy_ is set. The first paint queues a one-time step that calls
 * FirstPaint, syncs the model and sets the row height.
 */
#include "ui/playlist_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include "core/common/text_codec.h"
#include "core/playlist/directory_scan.h"
#include "core/playlist/m4u_format.h"
#include "core/playlist/stream_address.h"
#include "core/text/ui_text_catalogue.h"
#include "core/ui_layout/position_caption.h"
#include "ui/add_progress_dialog.h"
#include "ui/picture_button.h"
#include "ui/playlist_delegate.h"
#include "ui/playlist_font_dialog.h"
#include "ui/playlist_load_progress.h"
#include "ui/playlist_model.h"
#include "ui/playlist_sort.h"
#include "ui/qt_colours.h"
#include "ui/text_display.h"
#include "ui/window_fonts.h"

namespace tandomo {

namespace {

// The aspect items and their short cuts (with Ctrl) while the list has the focus.
constexpr std::pair<WindowText, PlaylistCommand> kAspectShortcuts[] = {
    {WindowText::Stetch1, PlaylistCommand::AspectStretch},
    {WindowText::LetterBox1, PlaylistCommand::AspectLetterBox},
    {WindowText::Crop1, PlaylistCommand::AspectCrop}};

// L is the fallback, so a further entry in kAspectShortcuts needs its own case here, or it would
// share Ctrl+L with the letter box.
Qt::Key AspectShortcutKey(PlaylistCommand command) {
  return command == PlaylistCommand::AspectStretch ? Qt::Key_S
         : command == PlaylistCommand::AspectCrop  ? Qt::Key_C
                                                   : Qt::Key_L;
}

// A caption with a close box only.
constexpr Qt::WindowFlags kFramedFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

}  // namespace

TForm2::TForm2(Playlist& playlist, Prompter& prompter, QWidget* parent)
    : QWidget(parent, kFramedFlags),
      playlist_(playlist),
      prompter_(prompter),
      dialogs_(StandardPlaylistDialogs(this)),
      diskOps_(RealDiskOperations()) {
  InstallFontSubstitutes();
  setObjectName("TForm2");
  QFont font("Comic Sans MS");
  font.setPixelSize(16);
  setFont(font);
  // Default settings give the list a usable font until Apply brings the user's own.
  listFont_ = PlaylistFontFrom(Settings{});

  BuildToolBar();

  list_ = new QListView(this);
  list_->setObjectName("ListBox2");
  // Lets the view measure one row and use that for the rest, which fits because the delegate gives
  // every row the same height. UpdateRowHeight has to work around that kept size.
  list_->setUniformItemSizes(true);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setFont(listFont_);
  // The view takes ownership of neither its model nor its delegate, so both get this window as
  // their parent, which deletes them.
  model_ = new PlaylistModel(playlist_, this);
  delegate_ = new PlaylistDelegate(playlist_, this);
  delegate_->SetBackground(QColor::fromRgb(kPlaylistBackground));
  delegate_->SetFontColor(ToQColor(fontColor_));
  list_->setModel(model_);
  list_->setItemDelegate(delegate_);
  QPalette pal = list_->palette();
  // The same colour as the delegate's ground, so that the empty space below the last row looks
  // like the rows.
  pal.setColor(QPalette::Base, QColor::fromRgb(kPlaylistBackground));
  list_->setPalette(pal);
  // Without tracking, moves arrive only while a button is held; drag_ is told of the row under the
  // pointer before a press as well.
  list_->viewport()->setMouseTracking(true);
  // Mouse and paint events go to the viewport but keys go to the list itself, so eventFilter has
  // to watch both.
  list_->viewport()->installEventFilter(this);
  list_->installEventFilter(this);
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](QPoint pos) { OpenPopupMenuAt(pos); });

  BuildMenu();

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setSingleShot(true);
  timer1_->setInterval(kRowHeightTimerMs);
  connect(timer1_, &QTimer::timeout, this, [this] { UpdateRowHeight(); });

  // Changes of the playlist made elsewhere (an entry removed after a failed
  // open, files handed over) reach the list within a moment.
  syncTimer_ = new QTimer(this);
  syncTimer_->setInterval(200);
  connect(syncTimer_, &QTimer::timeout, this, [this] {
    // A reset in the middle of a busy operation would pull the rows from under it. The change is
    // not lost: the first tick after busy_ clears finds it.
    if (!busy_) model_->Sync();
  });
  syncTimer_->start();

  setMinimumSize(kPlaylistMinWidth, kPlaylistMinHeight);
  resize(kPlaylistDesignWidth, kPlaylistDesignHeight);
  move(kPlaylistDesignLeft, kPlaylistDesignTop);
  setAcceptDrops(true);
  drag_.Reset();
  // Qt holds back the resize event of a window not yet shown, so the first layout is done by hand.
  // It needs the tool bar, its controls, the scroll bar and the list, and so comes after they are
  // built.
  LayoutToolBar();
}

TForm2::~TForm2() = default;

void TForm2::BuildToolBar() {
  toolBar_ = new QWidget(this);
  toolBar_->setObjectName("ToolBar");
  toolBar_->setAutoFillBackground(true);
  QPalette pal = toolBar_->palette();
  pal.setColor(QPalette::Window, ToQColor(12632256));
  toolBar_->setPalette(pal);

  struct PictureSpec {
    ToolBarControl Control;
    ButtonPicture Picture;
    const char* Name;
  };
  const PictureSpec pictures[] = {
      {ToolBarControl::AddFolder, ButtonPicture::AddFolder, "ImageButton7"},
      {ToolBarControl::DeleteSelected, ButtonPicture::DeleteRows, "ImageButton4"},
      {ToolBarControl::LoadList, ButtonPicture::LoadList, "ImageButton6"},
      {ToolBarControl::SaveList, ButtonPicture::SaveList, "ImageButton5"},
      {ToolBarControl::DesktopMode, ButtonPicture::DesktopMode, "ImageButton11"},
      {ToolBarControl::AddFiles, ButtonPicture::AddFiles, "ImageButton1"},
      {ToolBarControl::Previous, ButtonPicture::Previous, "ImageButton2"},
      {ToolBarControl::Play, ButtonPicture::Play, "ImageButton8"},
      {ToolBarControl::Pause, ButtonPicture::Pause, "ImageButton9"},
      {ToolBarControl::Next, ButtonPicture::Next, "ImageButton3"},
      {ToolBarControl::FullScreen, ButtonPicture::FullScreen, "ImageButton10"},
  };
  for (const PictureSpec& spec : pictures) {
    auto* button = new PictureButton(spec.Picture, toolBar_);
    button->setObjectName(spec.Name);
    button->SetInk(QColor(40, 40, 40));
    // Stored by the control's enum value, not by its place in the table, so the tables can be
    // reordered freely while toolBarControl still finds the widget.
    controls_[static_cast<size_t>(spec.Control)] = button;
  }
  struct TextSpec {
    ToolBarControl Control;
    const char* Text;
    const char* Name;
  };
  const TextSpec texts[] = {{ToolBarControl::Options, "?", "DsFancyButton1"},
                            {ToolBarControl::Filters, "Filters", "DsFancyButton2"},
                            {ToolBarControl::ColourControl, "CC", "DsFancyButton4"}};
  QFont small("MS Sans Serif");
  small.setPixelSize(11);
  small.setBold(true);
  for (const TextSpec& spec : texts) {
    auto* button = new QPushButton(QString::fromUtf8(spec.Text), toolBar_);
    button->setObjectName(spec.Name);
    button->setFlat(true);
    button->setFont(small);
    // A click must not take the focus from the list, whose key handler would then stop getting its
    // keys.
    button->setFocusPolicy(Qt::NoFocus);
    controls_[static_cast<size_t>(spec.Control)] = button;
  }
  checkBox_ = new QCheckBox(QStringLiteral("MCV"), toolBar_);
  checkBox_->setObjectName("CheckBox1");
  checkBox_->setFont(small);
  checkBox_->setChecked(true);
  checkBox_->setFocusPolicy(Qt::NoFocus);
  controls_[static_cast<size_t>(ToolBarControl::StripCheckBox)] = checkBox_;
  // clicked comes from the user or from click(), not from setChecked, so a state set by the
  // program does not go out as stripToggled.
  connect(checkBox_, &QCheckBox::clicked, this, [this] { emit stripToggled(); });

  // Touches the entry of each control, so a control added to the enum needs its widget created
  // above before this loop runs.
  for (int i = 0; i < kToolBarControlCount; ++i) {
    const ToolBarSlot slot = ToolBarSlotOf(static_cast<ToolBarControl>(i));
    controls_[static_cast<size_t>(i)]->setGeometry(slot.Left, slot.Top, slot.Width, slot.Height);
  }

  auto onClick = [this](ToolBarControl c, std::function<void()> fn) {
    // The cast is unchecked, so only controls whose widget derives from QAbstractButton may be
    // passed here; the picture buttons, push buttons and the check box do.
    connect(static_cast<QAbstractButton*>(toolBarControl(c)), &QAbstractButton::clicked, this,
            std::move(fn));
  };
  onClick(ToolBarControl::AddFolder, [this] { AddFolderFromDialog(); });
  onClick(ToolBarControl::DeleteSelected, [this] { DeleteSelectedRows(); });
  onClick(ToolBarControl::LoadList, [this] { LoadListFromDialog(); });
  onClick(ToolBarControl::SaveList, [this] { SaveListFromDialog(); });
  onClick(ToolBarControl::DesktopMode, [this] { Run(PlaylistCommand::DesktopMode); });
  onClick(ToolBarControl::AddFiles, [this] { AddFilesFromDialog(); });
  onClick(ToolBarControl::Previous, [this] { Run(PlaylistCommand::Previous); });
  onClick(ToolBarControl::Play, [this] {
    // This button, the menu's Play item and the Enter key tell drag_ first and then run the
    // command; keep the three alike.
    drag_.Played();
    Run(PlaylistCommand::PlayFile);
  });
  onClick(ToolBarControl::Pause, [this] { Run(PlaylistCommand::Pause); });
  onClick(ToolBarControl::Next, [this] { Run(PlaylistCommand::Next); });
  onClick(ToolBarControl::FullScreen, [this] { Run(PlaylistCommand::FullScreen); });
  onClick(ToolBarControl::Options, [this] { Run(PlaylistCommand::Options); });
  onClick(ToolBarControl::Filters, [this] { Run(PlaylistCommand::Filters); });
  onClick(ToolBarControl::ColourControl, [this] { Run(PlaylistCommand::ColourControl); });

  scrollBar_ = new QScrollBar(Qt::Horizontal, toolBar_);
  scrollBar_->setObjectName("ScrollBar1");
  // With the range 0 to 0 the bar cannot move, so it cannot ask for a seek before
  // SetPlaylistScrollBar gives it a maximum.
  scrollBar_->setRange(0, 0);
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int v) { OnScrollBarChanged(v); });
}

// The add and submenu helpers file each action in actions_ under its text id, which is how
// ApplyLanguage and menuAction find it later. The speed menu and the address item stay outside
// that table and have members of their own, so their texts are set separately.
void TForm2::BuildMenu() {
  menu_ = new QMenu(this);
  auto add = [this](QMenu* menu, WindowText id, std::function<void()> fn) {
    QAction* action = menu->addAction(QString::fromUtf8(WindowTextFormsOf(id).Design));
    connect(action, &QAction::triggered, this, std::move(fn));
    actions_[static_cast<size_t>(id)] = action;
    return action;
  };
  auto command = [this](PlaylistCommand c) { return [this, c] { Run(c); }; };
  auto submenu = [this](WindowText id) {
    QMenu* sub = menu_->addMenu(QString::fromUtf8(WindowTextFormsOf(id).Design));
    actions_[static_cast<size_t>(id)] = sub->menuAction();
    return sub;
  };
  add(menu_, WindowText::Play1, [this] {
    drag_.Played();
    Run(PlaylistCommand::PlayFile);
  });
  // The row was fixed by OpenPopupMenuAt when the menu opened. It is checked at the click, since
  // there may have been no row under the pointer or the playlist may have shrunk since.
  add(menu_, WindowText::Info1, [this] {
    if (commands_.FileNameEditor && playlist_.IsValidIndex(popupRow_))
      commands_.FileNameEditor(popupRow_);
  });
  add(menu_, WindowText::AVITagEditor1, [this] {
    if (commands_.AviTagEditor && playlist_.IsValidIndex(popupRow_))
      commands_.AviTagEditor(popupRow_);
  });
  add(menu_, WindowText::Delete1, [this] { DeleteSelectedRows(); });
  QMenu* subs = submenu(WindowText::SubTitles1);
  // Qt flips the tick of a checkable item before it emits triggered, so the command runs with the
  // tick already changed.
  add(subs, WindowText::SubsEnabled1, command(PlaylistCommand::SubsEnabled))->setCheckable(true);
  add(subs, WindowText::SubShift1, command(PlaylistCommand::SubShift));
  add(subs, WindowText::LoadFile1, command(PlaylistCommand::LoadSubtitleFile));
  add(subs, WindowText::SubFontShift1, command(PlaylistCommand::SubFontShift));
  add(menu_, WindowText::Screenshotmode1, command(PlaylistCommand::ScreenshotMode))
      ->setCheckable(true);
  // A starting caption only; SetSpeedCaption replaces it through speedMenu_.
  QMenu* speed = menu_->addMenu(QStringLiteral("Speed (100%)"));
  speedMenu_ = speed->menuAction();
  // Ctrl+W and Ctrl+Q reach the list's key handler; the menu shows them.
  QAction* up = speed->addAction(QStringLiteral("Up"));
  up->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  // In widget context the shortcut belongs to the menu and not to the whole window, so a press in
  // the list is not taken as a shortcut and reaches eventFilter. With a window-wide context Qt
  // would catch the key before the list saw it.
  up->setShortcutContext(Qt::WidgetShortcut);
  connect(up, &QAction::triggered, this, command(PlaylistCommand::SpeedUp));
  QAction* down = speed->addAction(QStringLiteral("Down"));
  down->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  down->setShortcutContext(Qt::WidgetShortcut);
  connect(down, &QAction::triggered, this, command(PlaylistCommand::SpeedDown));
  QMenu* aspect = submenu(WindowText::Aspect1);
  // Ctrl+S, Ctrl+L and Ctrl+C likewise reach the list's key handler.
  for (const auto& [item, aspectCommand] : kAspectShortcuts) {
    QAction* action = add(aspect, item, command(aspectCommand));
    action->setShortcut(QKeySequence(Qt::CTRL | AspectShortcutKey(aspectCommand)));
    action->setShortcutContext(Qt::WidgetShortcut);
  }
  QMenu* zoom = submenu(WindowText::DigitalZoom1);
  add(zoom, WindowText::Up2, command(PlaylistCommand::ZoomHigher));
  add(zoom, WindowText::Lower1, command(PlaylistCommand::ZoomLower));
  add(menu_, WindowText::PFP1, command(PlaylistCommand::LastFileAndPosition));
  add(menu_, WindowText::BS1, command(PlaylistCommand::DesktopMode));
  add(menu_, WindowText::Desktopchange1, command(PlaylistCommand::DesktopChange));
  add(menu_, WindowText::DeleteFromHDD1, [this] { DeleteFromHdd(); });
  add(menu_, WindowText::Sort1, [this] { SortList(); });
  add(menu_, WindowText::Clear1, [this] { ClearList(); });
  add(menu_, WindowText::FontEdit1, [this] { EditFont(); });
  menu_->addSeparator();
  openAddressAction_ =
      menu_->addAction(QString::fromUtf8(MessageFormsOf(Msg::TextOpenAddressItem).Initial));
  openAddressAction_->setObjectName("OpenAddress");
  connect(openAddressAction_, &QAction::triggered, this, [this] { OpenAddressFromDialog(); });
}

QWidget* TForm2::toolBarControl(ToolBarControl control) const {
  return controls_[static_cast<size_t>(control)];
}

QAction* TForm2::menuAction(WindowText item) const { return actions_[static_cast<size_t>(item)]; }

// The pointer is kept here and in the delegate, so the state must outlive both or be replaced by
// null first. With null no row is marked as playing and the caption gets an empty name.
void TForm2::SetPlaybackState(const PlaybackState* state) {
  state_ = state;
  delegate_->SetPlaybackState(state);
}

// Settings and texts.

void TForm2::Apply(const Settings& settings) {
  // A stored width below the minimum is raised to it; the height stays as it is, because no height
  // is taken from the settings.
  resize(std::max(settings.PlaylistWidth, kPlaylistMinWidth), height());
  listFont_ = PlaylistFontFrom(settings);
  fontColor_ = settings.PlaylistFontColor;
  delegate_->SetFontColor(ToQColor(fontColor_));
  list_->setFont(listFont_);
  UpdateRowHeight();
}

void TForm2::SetPlaylistFontPointSize(int points) {
  // Zero or a negative size keeps the present font, as QFont takes only sizes above zero.
  if (points <= 0) return;
  listFont_.setPointSize(points);
  list_->setFont(listFont_);
}

void TForm2::Collect(Settings& settings) const {
  settings.PlaylistWidth = width();
  settings.PlaylistFontColor = fontColor_;
  // The name the user chose stays, whatever face stands in for it.
  StorePlaylistFont(listFont_, settings);
}

void TForm2::ApplyLanguage(int languageIndex) {
  for (int i = 0; i < kWindowTextCount; ++i) {
    QAction* action = actions_[static_cast<size_t>(i)];
    // The table has gaps for texts that are not menu items, such as the tool bar hints. An item
    // the language has no text for keeps the text it shows.
    if (!action) continue;
    if (auto text = LanguageText(static_cast<WindowText>(i), languageIndex)) {
      action->setText(QString::fromStdString(*text));
    }
  }
  if (auto text = LanguageText(Msg::TextOpenAddressItem, languageIndex))
    openAddressAction_->setText(QString::fromStdString(*text));
  const std::pair<ToolBarControl, WindowText> hints[] = {
      {ToolBarControl::DeleteSelected, WindowText::ListDeleteHint},
      {ToolBarControl::LoadList, WindowText::ListLoadHint},
      {ToolBarControl::SaveList, WindowText::ListSaveHint},
      {ToolBarControl::DesktopMode, WindowText::ListDesktopModeHint},
      {ToolBarControl::FullScreen, WindowText::ListFullScreenHint},
      {ToolBarControl::Options, WindowText::ListOptionsHint},
      {ToolBarControl::Filters, WindowText::ListFiltersHint},
      {ToolBarControl::ColourControl, WindowText::ListColourHint},
      {ToolBarControl::StripCheckBox, WindowText::ListStripHint},
  };
  for (const auto& [control, text] : hints) {
    if (auto t = LanguageText(text, languageIndex)) {
      // The texts break lines with CR LF.
      toolBarControl(control)->setToolTip(QString::fromStdString(*t).replace("\r\n", "\n"));
    }
  }
}

void TForm2::CopyTransportHints(const std::string& previous, const std::string& next,
                                const std::string& play, const std::string& pause,
                                const std::string& addFolder, const std::string& addFiles) {
  toolBarControl(ToolBarControl::Previous)->setToolTip(QString::fromStdString(previous));
  toolBarControl(ToolBarControl::Next)->setToolTip(QString::fromStdString(next));
  toolBarControl(ToolBarControl::Play)->setToolTip(QString::fromStdString(play));
  toolBarControl(ToolBarControl::Pause)->setToolTip(QString::fromStdString(pause));
  toolBarControl(ToolBarControl::AddFolder)->setToolTip(QString::fromStdString(addFolder));
  toolBarControl(ToolBarControl::AddFiles)->setToolTip(QString::fromStdString(addFiles));
}

void TForm2::SetInitialCaption(const std::string& mainCaption) {
  SetCaption(InitialPlaylistCaption(mainCaption));
}

void TForm2::RepaintRows() { list_->viewport()->update(); }

void TForm2::SetCaption(const std::string& text) {
  // The raw bytes are kept beside the decoded title, so CaptionText returns exactly what was set;
  // turning the title back into bytes could give something else.
  setProperty("captionBytes", QByteArray::fromStdString(text));
  setWindowTitle(ToDisplayText(text));
}

std::string TForm2::CaptionText() const {
  return property("captionBytes").toByteArray().toStdString();
}

void TForm2::SetPlaylistScrollBar(int max, int position) {
  // Both calls below can emit valueChanged: with the bar at 50, a new maximum of 30 clamps it to
  // 30 before setValue runs. The flag spans both, so the caption follows but no seek is sent;
  // otherwise each progress update would make playback seek to its own position.
  settingScrollBar_ = true;
  scrollBar_->setRange(0, std::max(0, max));
  scrollBar_->setValue(position);
  settingScrollBar_ = false;
}

// Runs for the user's moves and the program's alike. The caption is set before CaptionChanged is
// called, so the callback can read the new text with CaptionText.
void TForm2::OnScrollBarChanged(int value) {
  const std::string name = state_ ? state_->CurrentDisplayName : std::string();
  SetCaption(PositionCaption(name, value, scrollBar_->maximum()));
  if (commands_.CaptionChanged) commands_.CaptionChanged();
  if (!settingScrollBar_ && commands_.Seek) commands_.Seek(value);
}

void TForm2::SetSpeedCaption(const std::string& caption) {
  speedMenu_->setText(QString::fromStdString(caption));
}

// setChecked emits toggled but not triggered, and the menu's handlers listen to triggered, so
// setting the tick does not run the command again. The same holds for SetSubtitlesChecked.
void TForm2::SetScreenshotModeChecked(bool on) {
  menuAction(WindowText::Screenshotmode1)->setChecked(on);
}

void TForm2::SetSubtitlesChecked(bool on) { menuAction(WindowText::SubsEnabled1)->setChecked(on); }

void TForm2::SetStripChecked(bool on) {
  // Keeps a state set from outside from coming back as a change by the user; the signals are free
  // again when the method returns.
  const QSignalBlocker block(checkBox_);
  checkBox_->setChecked(on);
}

void TForm2::SetOnTop(bool on) {
  // Qt hides a window whose flags change, so the visibility is read beforehand and restored
  // afterwards; a window that was hidden stays hidden.
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (visible) show();
}

void TForm2::SetFrameless(bool on) {
  const bool visible = isVisible();
  // Qt drops the frameless hint while caption hints are customised, so the
  // caption hints go with the frame and come back with it.
  const Qt::WindowFlags onTop = windowFlags() & Qt::WindowStaysOnTopHint;
  // setWindowFlags replaces the whole set, so the on-top hint has to be read first and joined in
  // again, or going frameless would undo SetOnTop.
  setWindowFlags(onTop | (on ? Qt::Window | Qt::FramelessWindowHint : kFramedFlags));
  if (visible) show();
}

// Rows.

void TForm2::PlaylistChanged() { model_->Reset(); }

std::vector<int> TForm2::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows())
    rows.push_back(index.row());
  // The selection model promises no order: picking row 7 and then row 2 must still give 2, 7.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void TForm2::SelectOnlyRow(int index) {
  // The model may lag behind the playlist; syncing makes its rows match the index that is checked
  // against the playlist below. An index outside the playlist clears the selection.
  model_->Sync();
  if (!playlist_.IsValidIndex(index)) {
    list_->clearSelection();
    return;
  }
  const QModelIndex at = model_->index(index);
  list_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
  list_->scrollTo(at);
}

void TForm2::SetSelectedRows(const std::vector<int>& rows) {
  model_->Sync();
  // The rows are gathered and applied in one step, so the old selection is replaced once and not
  // row by row. Invalid rows are skipped, and an empty list deselects everything.
  QItemSelection selection;
  for (int row : rows) {
    if (playlist_.IsValidIndex(row)) selection.select(model_->index(row), model_->index(row));
  }
  list_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TForm2::ResetPlayedFlags() { ShowError(playlist_.ResetPlayedFlags()); }

void TForm2::ShowError(const Status& status) {
  // A cancelled operation was the user's own choice and needs no message; other failures are shown
  // with the status's text.
  if (!status && status.code() != ErrorCode::Cancelled) prompter_.ShowMessage(status.message());
}

// Resetting the model also drops the view's selection and current item, so a caller that wants to
// keep them must read them first and set them again afterwards.
void TForm2::AfterRowsChanged() {
  model_->Reset();
  list_->viewport()->update();
}

void TForm2::DeleteSelectedRows() {
  if (busy_) return;
  // The error is shown but does not end the method: the list is refreshed either way, so that it
  // shows whatever the playlist now holds.
  ShowError(DeleteRows(playlist_, SelectedRows()));
  AfterRowsChanged();
}

void TForm2::DeleteFromHdd() {
  if (busy_) return;
  // An address has no file on this disk to delete.
  if (IsStreamAddress(playlist_.FilePathAt(popupRow_))) return;
  if (!prompter_.AskYesNo(Texts().Text(Msg::MsgConfirmDeleteFromDisk))) return;
  const int row = popupRow_;
  if (!playlist_.IsValidIndex(row)) return;
  // A copy, so the path does not depend on the playlist's entry while ReleaseFile and the deletion
  // run.
  const std::string path = playlist_.FilePathAt(row);
  // The playlist changes only when the file is gone; the other two outcomes leave the row in place
  // and tell the user why.
  switch (DeleteFromDisk(path, diskOps_, commands_.ReleaseFile)) {
    case DiskDeleteOutcome::Deleted:
      // The row of the deleted file goes, and only that row: the selection
      // may hold rows whose files are still there.
      ShowError(DeleteRows(playlist_, {row}));
      AfterRowsChanged();
      break;
    case DiskDeleteOutcome::NoWriteAccess:
      prompter_.ShowMessage(Texts().Text(Msg::MsgNoWriteAccess));
      break;
    case DiskDeleteOutcome::Failed:
      prompter_.ShowMessage(Texts().Text(Msg::MsgDeleteFailed));
      break;
  }
}

void TForm2::SortList() {
  if (busy_) return;
  // The order lists old indices in their new sequence: the names b, a, c give 1, 0, 2, so the
  // entry at 1 comes first.
  ShowError(playlist_.Reorder(SortedRowOrder(playlist_.Entries())));
  AfterRowsChanged();
}

void TForm2::ClearList() {
  if (busy_) return;
  playlist_.Clear();
  AfterRowsChanged();
}

void TForm2::EditFont() {
  if (!dialogs_.ChooseFont) return;
  // An empty choice means the dialog was cancelled, and font, colour and row height stay as they
  // were.
  if (auto choice = dialogs_.ChooseFont(listFont_, ToQColor(fontColor_))) {
    listFont_ = choice->font;
    list_->setFont(listFont_);
    // A system colour stays as stored unless another colour was chosen.
    if (choice->colour != ToQColor(fontColor_)) fontColor_ = FromQColor(choice->colour);
    delegate_->SetFontColor(ToQColor(fontColor_));
    list_->viewport()->update();
    // The row height follows after the timer's interval. Starting a running timer begins its wait
    // anew, so several quick changes end in one UpdateRowHeight.
    timer1_->start();
  }
}

void TForm2::UpdateRowHeight() {
  // The delegate must know the new height before the layout below, which asks its sizeHint.
  delegate_->SetRowHeight(PlaylistRowHeight(QFontMetrics(listFont_).height()));
  // The view keeps the size of its first row while rows are uniform.
  list_->setUniformItemSizes(false);
  list_->setUniformItemSizes(true);
  list_->doItemsLayout();
  list_->viewport()->update();
}

// A double click below the last row arrives here as -1: drag_ is still told of it, but nothing
// opens. The current index is set before OpenFile, so the callback finds this row already current.
void TForm2::PlayRow(int row) {
  drag_.DoubleClicked();
  if (!playlist_.IsValidIndex(row)) return;
  playlist_.SetCurrentIndex(row);
  if (commands_.OpenFile)
    commands_.OpenFile(playlist_.FilePathAt(row), playlist_.At(row).DisplayName);
  if (commands_.RaiseMainWindow) commands_.RaiseMainWindow();
}

int TForm2::RowAt(QPoint viewportPos) const {
  const QModelIndex index = list_->indexAt(viewportPos);
  return index.isValid() ? index.row() : -1;
}

// Fixes the row the menu's items act on before the menu appears; with popup false only that is
// done. Qt reports the menu position of a scroll area in viewport coordinates, so it goes to RowAt
// as it is and is mapped only for the screen.
void TForm2::OpenPopupMenuAt(QPoint listPos, bool popup) {
  const bool inList = list_->viewport()->rect().contains(listPos);
  popupRow_ = PopupRowFor(inList, RowAt(listPos), playlist_.Count());
  if (popup) menu_->popup(list_->viewport()->mapToGlobal(listPos));
}

// Layout and events.

void TForm2::LayoutToolBar() {
  const int w = width();
  toolBar_->setGeometry(0, 0, w, kPlaylistToolBarHeight);
  // The controls keep the places BuildToolBar gave them; the width only decides which of them are
  // shown.
  for (int i = 0; i < kToolBarControlCount; ++i) {
    controls_[static_cast<size_t>(i)]->setVisible(
        ToolBarControlVisible(static_cast<ToolBarControl>(i), w));
  }
  scrollBar_->setGeometry(kPlaylistScrollBarLeft, kPlaylistScrollBarTop, PlaylistScrollBarWidth(w),
                          kPlaylistScrollBarHeight);
  // A window lower than the tool bar gives the list a height of 0 and not a negative one.
  list_->setGeometry(0, kPlaylistToolBarHeight, w, std::max(0, height() - kPlaylistToolBarHeight));
}

void TForm2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutToolBar();
}

void TForm2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  LayoutToolBar();
  emit visibilityChanged(true);
}

void TForm2::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A spontaneous hide comes from the window system, as when the window is minimised. The playlist
  // still counts as open then, so only a hide by the program is announced.
  if (!event->spontaneous()) emit visibilityChanged(false);
}

void TForm2::closeEvent(QCloseEvent* event) {
  event->accept();  // the window hides; it lives until the program ends
  hide();
  // For a visible window, hide has already sent visibilityChanged(false) by now, so SaveAll runs
  // with that change known to its listeners.
  if (commands_.SaveAll) commands_.SaveAll();
}

void TForm2::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  NoteFirstPaint();
}

// Called from the window's own paint and from the viewport's, whichever comes first. The flag is
// set before the step is queued, so a second paint in between cannot queue it again.
void TForm2::NoteFirstPaint() {
  if (firstPaintDone_) return;
  firstPaintDone_ = true;
  // Run after the paint: the restore may show messages.
  QMetaObject::invokeMethod(
      this, [this] { FirstPaintStep(); }, Qt::QueuedConnection);
}

bool TForm2::FirstPaintStep() {
  // A docked window keeps its place, as the shift would pull it away from where it was docked.
  if (!docked_) move(x() - kPlaylistFirstPaintShift, y() - kPlaylistFirstPaintShift);
  if (commands_.FirstPaint) commands_.FirstPaint();
  // FirstPaint may have filled the playlist, so the model is synced after it, and the rows are
  // laid out last, when they are there.
  model_->Sync();
  UpdateRowHeight();
  return true;
}

// Returning true swallows the event, false lets the watched widget handle it as usual. Keys are
// taken from the list, mouse and paint events from its viewport.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete) {
      DeleteSelectedRows();
      return true;
    }
    // The modifiers must be exactly Ctrl, here and in the tests below, so Ctrl+Shift+V goes on to
    // the list.
    if (key->modifiers() == Qt::ControlModifier && key->key() == Qt::Key_V) {
      PasteFromClipboard();
      return true;
    }
    if (key->modifiers() == Qt::ControlModifier &&
        (key->key() == Qt::Key_W || key->key() == Qt::Key_Q)) {
      Run(key->key() == Qt::Key_W ? PlaylistCommand::SpeedUp : PlaylistCommand::SpeedDown);
      return true;
    }
    if (key->modifiers() == Qt::ControlModifier) {
      // Ctrl+C is the aspect's, not the list's copy.
      for (const auto& [item, aspectCommand] : kAspectShortcuts) {
        if (key->key() != AspectShortcutKey(aspectCommand)) continue;
        Run(aspectCommand);
        return true;
      }
    }
    // Return is the main key and Enter the one on the keypad; modifiers are not looked at.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      drag_.Played();
      Run(PlaylistCommand::PlayFile);
      return true;
    }
    // The remaining keys stay with the list, which needs them for moving and selecting.
    return false;
  }
  if (watched != list_->viewport()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint:
      NoteFirstPaint();
      return false;
    // Qt sends press, release, double click, release: the second press never comes as
    // MouseButtonPress. That is why drag_ is told of it here, after PlayRow has reported the
    // double click.
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      PlayRow(RowAt(mouse->position().toPoint()));
      // The press that comes with the double-click.
      drag_.Pressed(true);
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      drag_.Pressed(mouse->button() == Qt::LeftButton);
      return false;
    }
    case QEvent::MouseMove: {
      if (busy_) return false;
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Read before Moved runs, because a swap is between this row and the one now under the
      // pointer: dragging from row 3 to row 4 leads to RowsSwapped(3, 4).
      const int before = drag_.HoverRow();
      const bool dragging = drag_.DragActive();
      const int row = RowAt(mouse->position().toPoint());
      const int current = playlist_.CurrentIndex();
      const std::uint64_t revision = playlist_.Revision();
      ShowError(drag_.Moved(playlist_, row));
      // The revision shows whether Moved changed the playlist. Without a change the model and the
      // selection are left alone, so moving within one row costs no repaint of the rows.
      if (playlist_.Revision() != revision) {
        model_->RowsSwapped(before, row);
        // The dragged row stays the selected one.
        list_->selectionModel()->setCurrentIndex(model_->index(row),
                                                 QItemSelectionModel::ClearAndSelect);
        (void)current;
      }
      // While dragging rows the view must not extend a selection.
      return dragging && drag_.DragActive() && (mouse->buttons() & Qt::LeftButton);
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) drag_.Released();
      return false;
    }
    default:
      return false;
  }
}

}  // namespace tandomo
