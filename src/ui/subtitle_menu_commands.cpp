/*
 * Carries out the subtitle menu commands on a shared SubtitleDisplay: they toggle its panel, or
 * ask through a hook for a text or file and apply the answer. Further hooks then let the window
 * follow the change. A command whose dialog hook is not set does nothing, and the notifying hooks
 * are tested before each call.
 */
#include "ui/subtitle_menu_commands.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

#include <sys/stat.h>

#include "core/common/prompter.h"
#include "core/common/text_codec.h"
#include "core/subtitles/subtitle_commands.h"

namespace tandomo {

namespace {

// False for an empty path, a failed stat and a folder. stat follows symbolic links, so a link to a
// regular file counts.
bool IsExistingFile(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "Name|*.a;*.b|..." as the Qt dialog writes its filters.
QStringList QtFilters(const char* filter) {
  // Parts are taken in pairs: "A|*.a;*.b|B|*.c" gives "A (*.a *.b)" and "B (*.c)". A last part
  // without a partner is dropped.
  const QStringList parts = QString::fromUtf8(filter).split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    filters << parts[i] + " (" + patterns + ")";
  }
  return filters;
}

}  // namespace

// Replaces just the two dialog hooks in its copy; the others are returned as they came.
SubtitleMenuHooks StandardSubtitleDialogs(QWidget* parent, SubtitleMenuHooks hooks) {
  hooks.AskText = [parent](const std::string& title, const std::string& text) {
    bool ok = false;
    const QString answer =
        QInputDialog::getText(parent, QString::fromStdString(title), QString(), QLineEdit::Normal,
                              QString::fromStdString(text), &ok);
    return ok ? answer.toStdString() : text;
  };
  hooks.ChooseSubtitleFile = [parent](const std::string& start) -> std::optional<std::string> {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = QtFilters(kSubtitleDialogFilter);
    dialog.setNameFilters(filters);
    // value() gives an empty string for an index outside the list, where operator[] would require
    // a valid one.
    dialog.selectNameFilter(filters.value(kSubtitleDialogStartFilter));
    if (!start.empty()) dialog.selectFile(QString::fromStdString(start));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().front()).toStdString();
  };
  return hooks;
}

void SubtitleMenuCommands::SubsEnabled1Click() {
  display_.Panel.Visible = !display_.Panel.Visible;
  if (hooks_.PanelChanged) hooks_.PanelChanged(display_.Panel.Visible);
}

void SubtitleMenuCommands::SubShift1Click() {
  if (!hooks_.AskText) return;
  const std::string answer = hooks_.AskText("Change Subs shift", ShownTimeShift(display_));
  // A text that is no integer changes nothing; the cue stays where it is.
  (void)ApplyShownTimeShift(display_, answer);
}

void SubtitleMenuCommands::SubFontShift1Click() {
  if (!hooks_.AskText) return;
  const std::string answer =
      hooks_.AskText("Change Subs font shift", std::to_string(display_.FontShift));
  // The window is laid out again only if the answer was accepted as a font shift.
  if (ApplyFontShift(display_, answer) && hooks_.Relayout) hooks_.Relayout();
}

// True also when no media is open or the dialog is cancelled; only a raised error gives false.
bool SubtitleMenuCommands::LoadSubtitleFromMenu() {
  if (!hooks_.MediaOpen || !hooks_.MediaOpen() || !hooks_.ChooseSubtitleFile) return true;
  // A current file that no longer exists is not offered, so the dialog starts without a name.
  const std::string start =
      IsExistingFile(display_.CurrentSubtitleFile) ? display_.CurrentSubtitleFile : std::string();
  const std::optional<std::string> chosen = hooks_.ChooseSubtitleFile(start);
  if (!chosen) return true;
  const EngineTime position = hooks_.Position ? hooks_.Position() : 0;
  const SubtitleLoadResult result = LoadChosenSubtitle(display_, *chosen, position);
  switch (result.kind) {
    case SubtitleLoadResult::Kind::Completed:
      break;
    case SubtitleLoadResult::Kind::Reported:
      // A silent result skips only the message; the timer and panel steps below still run.
      if (!result.silent) prompter_.ShowMessage(DisplayText(result.message));
      break;
    case SubtitleLoadResult::Kind::Raised:
      prompter_.ShowMessage(DisplayText(result.message));
      // The panel state is passed on after an error too, but the return leaves Timer7 unstarted.
      if (hooks_.PanelChanged) hooks_.PanelChanged(display_.Panel.Visible);
      return false;
  }
  if (display_.Timer7Enabled() && hooks_.StartTimer7) hooks_.StartTimer7();
  if (hooks_.PanelChanged) hooks_.PanelChanged(display_.Panel.Visible);
  return true;
}

}  // namespace tandomo
