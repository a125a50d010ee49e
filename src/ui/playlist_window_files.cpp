// The playlist window's files: what it takes in (files, folders, drops, a
// playlist file) and gives out (a playlist file), and the standard dialogs
// that choose them.

#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMimeData>
#include <QUrl>

#include "core/playlist/directory_scan.h"
#include "core/playlist/m4u_format.h"
#include "core/playlist/playlist_file_save.h"
#include "core/playlist/stream_address.h"
#include "core/text/media_texts.h"
#include "core/text/ui_text_catalogue.h"
#include "ui/add_progress_dialog.h"
#include "ui/playlist_load_progress.h"
#include "ui/playlist_model.h"
#include "ui/playlist_window.h"
#include "ui/text_display.h"

namespace tandomo {
namespace {

// Qt separates name filters with ";;". ChooseMediaFiles splits this text at that mark into one
// list entry per filter, and the first piece, the video files, is the one preselected.
const char* const kMediaFilter =
    "All video files (*.mpg *.avi *.mpeg *.mov *.divx *.mp4 *.rm *.asf *.wmv);;"
    "All files (*);;Mpeg (*.mpg *.mpeg *.mpe);;Video For Windows (*.avi *.wmv *.asf);;"
    "QuickTime (*.mov);;Real Media (*.rm)";
const char* const kPlaylistFilter = "Video Lists(*.m4u) (*.m4u)";

// The open-list dialog offers every form it reads, the save dialog the two
// it writes.
QStringList LoadListFilters() {
  // The texts are looked up again each time the load dialog opens, and the caller joins the four
  // entries with ";;" for Qt.
  return {QString::fromUtf8(MediaTextNow(MediaText::ListFilterAll)), kPlaylistFilter,
          QString::fromUtf8(MediaTextNow(MediaText::ListFilterOther)),
          QStringLiteral("All files (*)")};
}
const char* const kPlaylistDialogTitle = "Choose Play List";

// Qt's static file dialogs return an empty string on Cancel. That becomes nullopt here, so callers
// have a single test for "nothing chosen" and otherwise receive file-system bytes.
std::optional<std::string> ChosenPath(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return ToFileBytes(path);
}

}  // namespace

// Each function captures parent as a plain pointer and opens its dialog only when called, so
// parent has to outlive the returned struct's use.
PlaylistDialogs StandardPlaylistDialogs(QWidget* parent) {
  PlaylistDialogs d;
  d.ChooseMediaFiles = [parent] {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(QString());
    dialog.setNameFilters(QString(kMediaFilter).split(";;"));
    dialog.selectNameFilter(QString(kMediaFilter).split(";;").first());
    // Adds hidden files to what the dialog already lists, keeping its other filter flags.
    dialog.setFilter(dialog.filter() | QDir::Hidden);
    std::vector<std::string> paths;
    if (dialog.exec() == QDialog::Accepted) {
      for (const QString& f : dialog.selectedFiles()) paths.push_back(ToFileBytes(f));
    }
    return paths;
  };
  d.ChooseFolder = [parent] {
    return ChosenPath(QFileDialog::getExistingDirectory(
        parent, QStringLiteral("Choose directory to search for video files")));
  };
  d.ChoosePlaylistToLoad = [parent] {
    return ChosenPath(QFileDialog::getOpenFileName(parent, kPlaylistDialogTitle, QString(),
                                                   LoadListFilters().join(";;")));
  };
  d.ChoosePlaylistToSave = [parent] {
    const QString m3u8 = QString::fromUtf8(MediaTextNow(MediaText::ListFilterM3u8));
    QString selected;
    QString name = QFileDialog::getSaveFileName(parent, kPlaylistDialogTitle, QString(),
                                                QString(kPlaylistFilter) + ";;" + m3u8, &selected);
    // The filter text doubles as the key: selected is compared with the same m3u8 string that was
    // offered. With that filter, "films" becomes "films.m3u8" while "films.M3U8" stays as typed;
    // with the other filter the name passes on unchanged.
    if (!name.isEmpty() && selected == m3u8 && !name.endsWith(".m3u8", Qt::CaseInsensitive))
      name += QStringLiteral(".m3u8");
    return ChosenPath(name);
  };
  d.ChooseFont = [parent](const QFont& font, const QColor& colour) {
    return ChoosePlaylistFont(font, colour, parent);
  };
  d.AskAddress = [parent](const std::string& prefill) -> std::optional<std::string> {
    bool ok = false;
    QString title = QString::fromStdString(Texts().Text(Msg::TextOpenAddressItem));
    // The title reuses the menu item's text, without the ellipsis character (U+2026) that belongs
    // to the menu.
    title.remove(QChar(0x2026));
    const QString text = QInputDialog::getText(
        parent, title, QString::fromStdString(Texts().Text(Msg::TextOpenAddressPrompt)),
        QLineEdit::Normal, QString::fromStdString(prefill), &ok);
    // Cancel and an entry of blanks alone both count as no address.
    if (!ok || text.trimmed().isEmpty()) return std::nullopt;
    return text.trimmed().toStdString();
  };
  return d;
}

// Additions.

void TForm2::AddFolderFromDialog() {
  if (busy_ || !dialogs_.ChooseFolder) return;
  if (auto folder = dialogs_.ChooseFolder()) AddFolder(*folder);
}

// busy_ is tested here as well as before the dialog, because this method can also be called
// directly. While it is set, the other additions return at once.
void TForm2::AddFolder(const std::string& path) {
  if (busy_) return;
  busy_ = true;
  AddProgress progress(this, progressDelayMs_);
  // The callback hands the answer of progress.Update back to the scan and syncs the model, so rows
  // show up while the scan is still running.
  const Status status =
      ScanDirectory(playlist_, path, [this, &progress](size_t found, size_t added) {
        const bool go = progress.Update(found, added);
        model_->Sync();
        return go;
      });
  busy_ = false;
  AfterRowsChanged();
  ShowError(status);
}

void TForm2::AddDroppedPaths(const std::vector<std::string>& paths) {
  if (busy_ || paths.empty()) return;
  busy_ = true;
  Status status;
  {
    // The inner block destroys the progress object before the rows are refreshed and an error is
    // shown.
    AddProgress progress(this, progressDelayMs_);
    for (const std::string& path : paths) {
      Result<int> added = playlist_.AddPath(path, [this, &progress](size_t found, size_t n) {
        const bool go = progress.Update(found, n);
        model_->Sync();
        return go;
      });
      // The first failure ends the whole batch; paths after it are not tried, and entries added by
      // earlier paths stay.
      if (!added) {
        status = added.status();
        break;
      }
      // Without this test, a cancel during one folder would still let the loop go on to the next
      // path.
      if (progress.Cancelled()) break;
    }
  }
  busy_ = false;
  AfterRowsChanged();
  ShowError(status);
  ResetPlayedFlags();
}

std::vector<std::string> DroppedPaths(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (!mime) return paths;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile()) {
      // A file of another host would become a path of this one.
      if (url.host().isEmpty() || url.host() == QLatin1String("localhost"))
        paths.push_back(ToFileBytes(url.toLocalFile()));
      continue;
    }
    // Any other scheme (ftp, smb, data, ...) is left out.
    std::string address = url.toString(QUrl::FullyEncoded).toStdString();
    if (IsStreamAddress(address)) paths.push_back(std::move(address));
  }
  return paths;
}

std::vector<std::string> PastedPaths(const QMimeData* mime) {
  std::vector<std::string> paths = DroppedPaths(mime);
  // Text is read only when the links gave nothing, since a file manager's copy often carries the
  // same files in both forms and they would be added twice.
  if (!paths.empty() || !mime || !mime->hasText()) return paths;
  for (const QString& line : mime->text().split('\n')) {
    // Trimming also removes the "\r" left by lines ending in "\r\n".
    const QString item = line.trimmed();
    if (IsStreamAddress(item.toStdString()))
      paths.push_back(item.toStdString());
    else if (item.startsWith('/'))
      paths.push_back(ToFileBytes(item));
  }
  return paths;
}

// Goes through AddDroppedPaths, so a paste gets the same busy check, progress and reset of played
// flags as a drop.
void TForm2::PasteFromClipboard() {
  const std::vector<std::string> paths = PastedPaths(QGuiApplication::clipboard()->mimeData());
  if (!paths.empty()) AddDroppedPaths(paths);
}

void TForm2::OpenAddressFromDialog() {
  if (busy_ || !dialogs_.AskAddress) return;
  const QString clip = QGuiApplication::clipboard()->text().trimmed();
  const std::string prefill = IsStreamAddress(clip.toStdString()) ? clip.toStdString() : "";
  const std::optional<std::string> address = dialogs_.AskAddress(prefill);
  if (!address) return;
  // Checked again although the prefill was, because the user can type anything over it.
  if (!IsStreamAddress(*address)) {
    prompter_.ShowMessage(FillText(Texts().Text(Msg::MsgNotAnAddress), {*address}));
    return;
  }
  // On success the result is the new entry's row, which PlayRow takes below.
  const Result<int> added = playlist_.AddFile(*address);
  AfterRowsChanged();
  if (!added) {
    ShowError(added.status());
    return;
  }
  ResetPlayedFlags();
  PlayRow(*added);
}

// A drag is accepted only if it holds a usable link; plain text, which a paste would read, is not
// taken here.
void TForm2::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedPaths(event->mimeData()).empty()) event->acceptProposedAction();
}

// The paths are copied into the queued call because the event's data does not outlast the drop.
// Passing this as context makes Qt discard the call if the window is destroyed first.
void TForm2::dropEvent(QDropEvent* event) {
  const std::vector<std::string> paths = DroppedPaths(event->mimeData());
  if (paths.empty()) return;
  event->acceptProposedAction();
  // The drop ends before the files are added.
  QMetaObject::invokeMethod(
      this, [this, paths] { AddDroppedPaths(paths); }, Qt::QueuedConnection);
}

void TForm2::AddFilesFromDialog() {
  if (busy_ || !dialogs_.ChooseMediaFiles) return;
  AddFiles(dialogs_.ChooseMediaFiles());
}

void TForm2::AddFiles(const std::vector<std::string>& paths) {
  if (busy_ || paths.empty()) return;
  busy_ = true;
  AddProgress progress(this, progressDelayMs_);
  Status status;
  size_t added = 0;
  for (size_t i = 0; i < paths.size(); ++i) {
    Result<int> index = playlist_.AddFile(paths[i]);
    if (!index) {
      status = index.status();
      break;
    }
    ++added;
    // The file is already in the list when a cancel is noticed: stopping at the third of ten
    // leaves three added.
    if (!progress.Update(i + 1, added)) break;
    model_->Sync();
  }
  busy_ = false;
  AfterRowsChanged();
  ShowError(status);
  ResetPlayedFlags();
}

void TForm2::LoadListFromDialog() {
  if (busy_ || !dialogs_.ChoosePlaylistToLoad) return;
  const auto name = dialogs_.ChoosePlaylistToLoad();
  if (!name) return;
  LoadList(*name);
}

// The old entries stay in place until the builder returns, then are replaced whatever the status:
// an error after 40 entries leaves those 40 and none of the old ones.
void TForm2::LoadList(const std::string& path) {
  if (busy_) return;
  busy_ = true;
  std::vector<PlaylistEntry> loaded;
  const Status status = BuildM4uEntriesWithProgress(this, progressDelayMs_, path, &loaded);
  playlist_.Clear();
  playlist_.Append(std::move(loaded));
  busy_ = false;
  AfterRowsChanged();
  ShowError(status);
  ResetPlayedFlags();
}

void TForm2::SaveListFromDialog() {
  if (!dialogs_.ChoosePlaylistToSave) return;
  const auto name = dialogs_.ChoosePlaylistToSave();
  if (!name) return;
  // ShowError receives every status, success included.
  ShowError(SaveListFile(ListNameForSave(*name), playlist_.Entries()));
}

}  // namespace tandomo
