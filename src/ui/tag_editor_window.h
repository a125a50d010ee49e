#pragma once
// The file-name and tag editor for one playlist entry: the file-name layout
// renames the file to Artist(Title).ext and dates it from the year, the tag
// layout writes the AVI INFO tag and can put the last tag back. While it is
// shown the main and playlist windows are disabled and the hot keys are off,
// so it behaves as a modal dialog.

#include <QWidget>

#include <array>
#include <functional>
#include <string>

#include "core/common/prompter.h"
#include "core/playlist/playlist.h"
#include "core/tags/avi_tag.h"

class QLabel;
class QLineEdit;

namespace tandomo {

class LabelButton;

// What the editor needs of the rest of the program; each may be left unset.
struct EditorHooks {
  // The hot-key handler: false while the editor is shown, true again after.
  std::function<void(bool attached)> HotKeys;
  // Enables or disables the main and playlist windows.
  std::function<void(bool enabled)> EnableOtherWindows;
  // Whether the player has the file open.
  std::function<bool(const std::string& path)> IsPlaying;
  // Keeps the playback position for the reopen and empties the engine so
  // that the file is free; hideFilters for the two saves.
  std::function<void(bool hideFilters)> ReleaseFile;
  // Makes entry index the current one and opens it; playback goes on at the
  // position kept by ReleaseFile.
  std::function<void(int index)> Reopen;
  // An entry was rebuilt (its path or display name changed).
  std::function<void()> EntriesChanged;
};

class TForm6 : public QWidget {
  Q_OBJECT

 public:
  enum class Layout { FileName, Tag };

  TForm6(Playlist& playlist, Prompter& prompter, QWidget* parent = nullptr);

  void SetHooks(EditorHooks hooks) { hooks_ = std::move(hooks); }
  void SetBackupPaths(TagBackupPaths paths) { backup_ = std::move(paths); }

  // The menu commands for the entry at row.
  void Info1Click(int row);          // "FileName Editor": the name's artist and title
  void AVITagEditor1Click(int row);  // "AviTag Editor": the file's tag fields
  // The two layouts.
  void FormHide();
  void FormShow();
  // The buttons.
  void DsFancyButton1Click();  // save of the name layout: the file renamed after the fields
  void Edit5Change();          // save of the tag layout: the tag fields written
  void Label6Click();          // restore: the tag backed up before the last save
  void DsFancyButton2Click();  // exit: closes the editor
  // "Save&Exit" of the layout shown.
  void SaveAndExit();

  void ApplyLanguage(int languageIndex);

  Layout layout() const { return layout_; }
  const std::string& editedPath() const { return editedPath_; }
  int editedIndex() const { return editedIndex_; }
  bool editedInUse() const { return editedInUse_; }

  // Controls, for tests.
  QLineEdit* edit(int number) const { return edits_.at(static_cast<size_t>(number - 1)); }
  QLabel* label(int number) const { return labels_.at(static_cast<size_t>(number - 1)); }
  LabelButton* saveButton() const { return save_; }
  LabelButton* exitButton() const { return exit_; }
  LabelButton* restoreButton() const { return restore_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Edit1Change();  // artist or title typed: the new file name shown
  void FitToTitle(int clientHeight);
  void OpenEditor();
  bool MakeWritableStep();
  void FileInUseStep(bool hideFilters);
  void ReopenIfInUse();
  void Finish();
  void EnableOthers(bool enabled) const {
    if (hooks_.EnableOtherWindows) hooks_.EnableOtherWindows(enabled);
  }

  Playlist& playlist_;
  Prompter& prompter_;
  EditorHooks hooks_;
  TagBackupPaths backup_ = DefaultTagBackupPaths();

  std::array<QLineEdit*, 5> edits_{};
  std::array<QLabel*, 5> labels_{};
  LabelButton* save_;
  LabelButton* exit_;
  LabelButton* restore_;

  Layout layout_ = Layout::FileName;
  std::string editedPath_;
  TAviTag readTag_;  // the tag as the tag editor read it
  std::string editedFolder_;
  std::string editedExt_;
  int editedIndex_ = -1;
  bool editedInUse_ = false;
  bool open_ = false;  // shown by a menu command and not yet closed
};

}  // namespace tandomo
