/*
 * Runs one window in two layouts over the same five edits: one renames a playlist entry's file
 * from the typed artist, title and year, the other writes or restores its AVI tag. Info1Click and
 * AVITagEditor1Click read the file, record the entry in the edited... fields, fill the edits and
 * end in OpenEditor, which disables the other windows. SaveAndExit picks the save by layout_. A
 * save makes its checks first, then frees the file with FileInUseStep, changes it, replaces the
 * playlist entry and reopens playback it interrupted. Closing ends in hideEvent, which gives back
 * the windows and the hot keys.
 */
#include "ui/tag_editor_window.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "core/playlist/stream_address.h"
#include "core/tags/default_tag_comment.h"
#include "core/tags/edited_text.h"
#include "core/tags/file_name_split.h"
#include "core/tags/name_editor.h"
#include "core/tags/tag_backup.h"
#include "core/tags/tag_text_check.h"
#include "core/text/dialog_texts.h"
#include "core/text/ui_text_catalogue.h"
#include "ui/label_button.h"

namespace tandomo {

namespace {

// The widest controls end at 225 (8 + 217 or 48 + 177), which leaves 8 pixels free on the right.
constexpr int kClientWidth = 233;
// What the window manager's title bar takes beside the title: the window
// menu's icon, up to three buttons and the frame's ends.
constexpr int kTitleBarRoom = 100;
const QColor kSkyBlue(166, 202, 240);

// Texts and names as bytes of the file or the catalogue: shown as the
// playlist shows them, every byte kept.
QString Shown(const std::string& bytes) { return QString::fromStdString(EditableText(bytes)); }
// Qt hands the text over as UTF-8; the saves convert it to the file's encoding where they need to.
std::string Typed(const QLineEdit* edit) { return edit->text().toStdString(); }

// A field that is not editable also leaves the tab order and takes no click focus. Both layouts
// call this for edits 4 and 5, since those change between display and input.
void SetEditLook(QLineEdit* edit, int left, int top, int width, bool editable) {
  edit->setGeometry(left, top, width, 21);
  edit->setReadOnly(!editable);
  edit->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, editable ? QColor(Qt::white) : kSkyBlue);
  edit->setPalette(p);
}

}  // namespace

TForm6::TForm6(Playlist& playlist, Prompter& prompter, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      playlist_(playlist),
      prompter_(prompter) {
  setObjectName("TForm6");
  // The small face the layout's positions were made for.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  // The last two captions are empty because labels 4 and 5 mean something else in each layout;
  // FormHide and FormShow set them.
  const char* const labelCaptions[] = {"Artist", "Title", "Year", "", ""};
  for (size_t i = 0; i < edits_.size(); ++i) {
    edits_[i] = new QLineEdit(this);
    edits_[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
    labels_[i] = new QLabel(QString::fromUtf8(labelCaptions[i]), this);
    labels_[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
  }
  for (int i = 0; i < 3; ++i) {
    // The top of 0 does not last: the layouts move these rows and keep only their x.
    SetEditLook(edits_[static_cast<size_t>(i)], 48, 0, 177, true);
    labels_[static_cast<size_t>(i)]->move(1, 0);
    // The layout is tested because in the tag layout edit 4 holds the comment, which a name
    // preview would overwrite.
    connect(edits_[static_cast<size_t>(i)], &QLineEdit::textChanged, this, [this] {
      if (layout_ == Layout::FileName) Edit1Change();
    });
  }
  save_ = new LabelButton(this);
  save_->setObjectName("DsFancyButton1");
  save_->SetCaption(QString::fromUtf8(TextFormsOf(EditorText::SaveExit).Design));
  save_->SetAction([this] { SaveAndExit(); });
  exit_ = new LabelButton(this);
  exit_->setObjectName("DsFancyButton2");
  exit_->SetCaption(QString::fromUtf8(TextFormsOf(EditorText::Exit).Design));
  exit_->SetAction([this] { DsFancyButton2Click(); });
  restore_ = new LabelButton(this);
  restore_->setObjectName("Label6");
  restore_->SetCaption(QString::fromUtf8(TextFormsOf(EditorText::Restore).Design));
  restore_->SetAction([this] { Label6Click(); });
  save_->move(8, 152);
  exit_->move(kEditorDesignPositions.ExitLeft, 152);
  restore_->move(kEditorDesignPositions.RestoreLeft, 152);
  // Needs every control to exist already, as it moves all of them.
  FormHide();
}

// Sets up the file-name layout; the window itself is neither shown nor hidden here. Edits 4 and 5
// show the new and the old name and are read-only, so a new name comes only from the fields below
// them.
void TForm6::FormHide() {
  layout_ = Layout::FileName;
  setWindowTitle(Shown(Texts().Text(Msg::TextFileNameEditor)));
  FitToTitle(182);
  labels_[4]->setText(Shown(Texts().Text(Msg::TextOldName)));
  labels_[4]->adjustSize();
  labels_[4]->move(72, 0);
  SetEditLook(edits_[4], 8, 16, 217, false);
  labels_[3]->setText(Shown(Texts().Text(Msg::TextNewName)));
  labels_[3]->adjustSize();
  labels_[3]->move(72, 40);
  SetEditLook(edits_[3], 8, 56, 217, false);
  const int tops[] = {80, 104, 128};
  for (size_t i = 0; i < 3; ++i) {
    labels_[i]->move(labels_[i]->x(), tops[i]);
    edits_[i]->move(edits_[i]->x(), tops[i]);
  }
  // Only y changes, so the x that ApplyLanguage gave a button survives a change of layout.
  for (LabelButton* button : {save_, exit_, restore_}) button->move(button->x(), 152);
  restore_->hide();
  setTabOrder(edits_[0], edits_[1]);
  setTabOrder(edits_[1], edits_[2]);
}

// Sets up the tag layout, in which edit 5 is the album and edit 4 the comment, both open to
// typing. It does not show the window; OpenEditor does.
void TForm6::FormShow() {
  layout_ = Layout::Tag;
  setWindowTitle(Shown(Texts().Text(Msg::TextAviTagEditor)));
  FitToTitle(162);
  labels_[4]->setText(Shown(Texts().Text(Msg::TextAlbum)));
  labels_[4]->adjustSize();
  labels_[4]->move(1, 56);
  SetEditLook(edits_[4], 48, 56, 177, true);
  labels_[3]->setText(Shown(Texts().Text(Msg::TextComment)));
  labels_[3]->adjustSize();
  labels_[3]->move(1, 104);
  SetEditLook(edits_[3], 48, 104, 177, true);
  const int tops[] = {8, 32, 80};
  for (size_t i = 0; i < 3; ++i) {
    labels_[i]->move(labels_[i]->x(), tops[i]);
    edits_[i]->move(edits_[i]->x(), tops[i]);
  }
  for (LabelButton* button : {save_, exit_, restore_}) button->move(button->x(), 128);
  restore_->show();
  // Follows the rows from top to bottom (8, 32, 56, 80, 104), which is not the order of the edits'
  // numbers.
  setTabOrder(edits_[0], edits_[1]);
  setTabOrder(edits_[1], edits_[4]);
  setTabOrder(edits_[4], edits_[2]);
  setTabOrder(edits_[2], edits_[3]);
}

// The window asks for no minimise and maximise buttons (it stands in for a
// modal dialog) and is widened where its title would not fit the title bar;
// the controls keep their places.
void TForm6::FitToTitle(int clientHeight) {
  // Title bars draw in about the size of the desktop's general font, bold.
  QFont title = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  title.setBold(true);
  // A title 160 pixels wide needs 260 and widens the window to that; one of 120 needs 220, so the
  // width stays 233.
  const int needed = QFontMetrics(title).horizontalAdvance(windowTitle()) + kTitleBarRoom;
  setFixedSize(std::max(kClientWidth, needed), clientHeight);
}

// Touches only the texts both layouts share. The window title and labels 4 and 5 are fetched anew
// whenever a layout is set up. A text the language lacks leaves the caption as it was.
void TForm6::ApplyLanguage(int languageIndex) {
  const std::pair<QLabel*, EditorText> labels[] = {{labels_[0], EditorText::ArtistLabel},
                                                   {labels_[1], EditorText::TitleLabel},
                                                   {labels_[2], EditorText::YearLabel}};
  for (const auto& [label, id] : labels) {
    if (auto text = LanguageText(id, languageIndex)) {
      label->setText(Shown(*text));
      label->adjustSize();
    }
  }
  const std::pair<LabelButton*, EditorText> buttons[] = {
      {save_, EditorText::SaveExit}, {restore_, EditorText::Restore}, {exit_, EditorText::Exit}};
  for (const auto& [button, id] : buttons) {
    if (auto text = LanguageText(id, languageIndex)) button->SetCaption(Shown(*text));
  }
  // Moves the buttons sideways only, since their y belongs to the layout shown.
  if (const auto positions = EditorPositionsFor(languageIndex)) {
    exit_->move(positions->ExitLeft, exit_->y());
    restore_->move(positions->RestoreLeft, restore_->y());
  }
}

// Rebuilds the preview in edit 4 from the artist, the title and the extension of the edited file.
// The year has no part in the name.
void TForm6::Edit1Change() {
  edits_[3]->setText(
      Shown(ArtistTitleName(Typed(edits_[0]), Typed(edits_[1]), EditableText(editedExt_))));
}

void TForm6::Info1Click(int row) {
  // An address has no file name to edit.
  if (!playlist_.IsValidIndex(row) || IsStreamAddress(playlist_.FilePathAt(row))) return;
  FormHide();
  const std::string path = playlist_.FilePathAt(row);
  const Result<NameFields> fields = FileNameEditorFields(path);
  if (!fields) {
    prompter_.ShowMessage(fields.error().message);
    return;
  }
  // The entry is recorded only after its name could be split, and before the edits are filled:
  // each setText that changes a text runs Edit1Change, which reads editedExt_.
  editedFolder_ = std::string(FolderPart(path));
  editedExt_ = std::string(ExtensionPart(path));
  editedPath_ = path;
  editedIndex_ = row;
  edits_[0]->setText(Shown(fields->Artist));
  edits_[1]->setText(Shown(fields->Title));
  edits_[2]->setText(Shown(fields->Year));
  // Needed although the edits are connected: textChanged stays silent when a text is set to what
  // it already was. Two files with equal artist and title but different extensions would otherwise
  // keep the first one's preview.
  Edit1Change();
  edits_[4]->setText(Shown(std::string(FileNamePart(path))));
  OpenEditor();
}

void TForm6::AVITagEditor1Click(int row) {
  // Nor a tag on the disk.
  if (!playlist_.IsValidIndex(row) || IsStreamAddress(playlist_.FilePathAt(row))) return;
  const std::string path = playlist_.FilePathAt(row);
  const Result<TagEdit> edit = TagEditorFields(path);
  if (!edit) {
    prompter_.ShowMessage(edit.error().message);
    return;
  }
  // Kept beside the shown fields, because TagToWrite compares the typed texts with what was read.
  readTag_ = edit->Read;
  const TAviTag* tag = &edit->Fields;
  editedPath_ = path;
  editedFolder_ = std::string(FolderPart(path));
  editedExt_ = std::string(ExtensionPart(path));
  editedIndex_ = row;
  // The tag layout first, so that the edits change no preview.
  FormShow();
  edits_[0]->setText(Shown(tag->Artist));
  edits_[1]->setText(Shown(tag->Title));
  edits_[2]->setText(Shown(tag->Year));
  edits_[3]->setText(Shown(tag->Comment));
  edits_[4]->setText(Shown(tag->Album));
  OpenEditor();
}

// Both menu commands end here once the fields are filled. open_ is what lets hideEvent undo the
// disabling done below, so each opening is matched by one return of the windows and hot keys.
void TForm6::OpenEditor() {
  open_ = true;
  show();
  raise();
  activateWindow();
  edits_[0]->setFocus();
  EnableOthers(false);
  if (hooks_.HotKeys) hooks_.HotKeys(false);
}

// Returns true when the save may go on: the file was writable, or the user agreed and it could be
// made so. A refusal or a failure leaves the editor open with its texts.
bool TForm6::MakeWritableStep() {
  if (!IsReadOnlyFile(editedPath_)) return true;
  if (!prompter_.AskYesNo(Texts().Text(Msg::MsgReadOnlyContinue))) return false;
  if (Status writable = MakeWritable(editedPath_); !writable) {
    prompter_.ShowMessage(writable.message());
    return false;
  }
  return true;
}

// Only the player's own playback holds a file in a way the player can let
// go of; another program's lock does not stop a rename or a write here, and
// stopping whatever plays would not lift it.
void TForm6::FileInUseStep(bool hideFilters) {
  // The answer is remembered because ReopenIfInUse asks for it after the file has been released.
  // With no IsPlaying hook the file counts as not in use.
  editedInUse_ = hooks_.IsPlaying && hooks_.IsPlaying(editedPath_);
  if (editedInUse_ && hooks_.ReleaseFile) hooks_.ReleaseFile(hideFilters);
}

// Opens by index, not by path, so after a rename the playlist entry must be replaced before this
// runs.
void TForm6::ReopenIfInUse() {
  if (editedInUse_ && hooks_.Reopen) hooks_.Reopen(editedIndex_);
}

// The common end of both saves. The entry views are told of the change before playback reopens,
// and close() then leads to hideEvent, which brings back the hot keys.
void TForm6::Finish() {
  if (hooks_.EntriesChanged) hooks_.EntriesChanged();
  EnableOthers(true);
  ReopenIfInUse();
  close();
}

void TForm6::SaveAndExit() {
  if (layout_ == Layout::FileName)
    DsFancyButton1Click();
  else
    Edit5Change();
}

// Renames in two passes: PlanArtistTitleRename only reports what would be refused,
// RenameToArtistTitle does the work and returns the new path. Until the rename succeeds, the
// playlist and editedPath_ keep the old path.
void TForm6::DsFancyButton1Click() {
  if (!MakeWritableStep()) return;
  // The new name keeps the encoding of the old one.
  const std::string_view oldName = FileNamePart(editedPath_);
  const Result<std::string> artistBytes = NameTextToWrite(oldName, Typed(edits_[0]));
  const Result<std::string> titleBytes = NameTextToWrite(oldName, Typed(edits_[1]));
  for (const Result<std::string>* bytes : {&artistBytes, &titleBytes}) {
    // Stops at the first text that cannot be written in the old name's encoding; the editor stays
    // open so that it can be changed.
    if (!*bytes) {
      prompter_.ShowMessage(bytes->error().message);
      return;
    }
  }
  const std::string& artist = *artistBytes;
  const std::string& title = *titleBytes;
  const std::string year = Typed(edits_[2]);
  // Every refusal comes before playback stops for the change.
  if (Result<std::string> plan = PlanArtistTitleRename(editedPath_, artist, title, year); !plan) {
    prompter_.ShowMessage(plan.error().message);
    return;
  }
  FileInUseStep(true);
  const Result<std::string> renamed = RenameToArtistTitle(editedPath_, artist, title, year);
  // A rename can still fail after a good plan. The playlist entry still has the old path, so
  // reopening by index resumes the old file.
  if (!renamed) {
    prompter_.ShowMessage(renamed.error().message);
    ReopenIfInUse();
    return;
  }
  // A failure here is reported but does not stop the rest, because the file on the disk already
  // has its new name.
  if (Status replaced = playlist_.ReplaceAt(editedIndex_, *renamed); !replaced)
    prompter_.ShowMessage(replaced.message());
  (void)playlist_.ResetPlayedFlags();
  editedPath_ = *renamed;
  Finish();
}

void TForm6::Edit5Change() {
  if (!MakeWritableStep()) return;
  // Filled by position, with the album before the year, so the edits are not in numeric order
  // here.
  TAviTag typed{Typed(edits_[0]), Typed(edits_[1]), Typed(edits_[4]), Typed(edits_[2]),
                Typed(edits_[3])};
  // A comment left empty is never written as such; the default one takes its place.
  if (typed.Comment.empty()) typed.Comment = kDefaultTagComment;
  // Texts left as they were keep their bytes; changed ones take the
  // encoding the tag already has.
  const Result<TAviTag> encoded = TagToWrite(readTag_, typed);
  if (!encoded) {
    prompter_.ShowMessage(encoded.error().message);
    return;
  }
  const TAviTag& tag = *encoded;
  // A tag the scan could not read back is refused before anything changes.
  if (Status texts = CheckTagTexts(tag); !texts) {
    prompter_.ShowMessage(texts.message());
    return;
  }
  FileInUseStep(true);
  // On failure the editor stays open for another try, and playback that was stopped for the write
  // is resumed.
  if (Status written = WriteTag(editedPath_, tag, backup_); !written) {
    prompter_.ShowMessage(written.code() == ErrorCode::TooLong ? Texts().Text(Msg::MsgTagTooLong)
                                                               : written.message());
    ReopenIfInUse();
    return;
  }
  // The path is the same; the entry is replaced because its tag has changed.
  if (Status replaced = playlist_.ReplaceAt(editedIndex_, editedPath_); !replaced)
    prompter_.ShowMessage(replaced.message());
  Finish();
}

// Works on the backup alone and ignores the typed texts. The owner check comes first, so a backup
// that does not belong to this file is refused before playback is interrupted.
void TForm6::Label6Click() {
  if (Status owner = CheckTagBackupOwner(editedPath_, backup_); !owner) {
    prompter_.ShowMessage(owner.message());
    return;
  }
  FileInUseStep(false);
  if (Status restored = RestoreTagBackup(editedPath_, backup_); !restored) {
    prompter_.ShowMessage(restored.message());
    ReopenIfInUse();
    return;
  }
  if (Status replaced = playlist_.ReplaceAt(editedIndex_, editedPath_); !replaced)
    prompter_.ShowMessage(replaced.message());
  // Leaves enabling the other windows to hideEvent, which close() triggers.
  if (hooks_.EntriesChanged) hooks_.EntriesChanged();
  ReopenIfInUse();
  close();
}

void TForm6::DsFancyButton2Click() { close(); }

// Escape closes without saving, like the exit button. A plain QWidget, unlike a QDialog, does not
// do this itself.
void TForm6::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TForm6::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A spontaneous hide comes from the window system, for instance on minimising, and the editor is
  // then still open. Clearing open_ keeps a later hide from switching the hot keys on twice.
  if (!open_ || event->spontaneous()) return;
  // However the window closes: the other windows and the hot keys come back.
  open_ = false;
  EnableOthers(true);
  if (hooks_.HotKeys) hooks_.HotKeys(true);
}

}  // namespace tandomo
