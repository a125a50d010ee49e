#include "ui/language_change.h"

#include <QAction>
#include <QApplication>

#include <optional>

#include "core/text/media_texts.h"
#include "core/text/ui_text_catalogue.h"
#include "ui/language_follower.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/playlist_window.h"
#include "ui/qt_translations.h"
#include "ui/tag_editor_window.h"

namespace tandomo {

namespace {

// These four sources are tooltips on the main window's strip; for others the result is empty and
// CopyTrayTexts looks in the playlist window's menu.
std::optional<StripButton> StripButtonOf(WindowText hint) {
  switch (hint) {
    case WindowText::MainPlayHint:
      return StripButton::Play;
    case WindowText::MainNextHint:
      return StripButton::Next;
    case WindowText::MainPauseHint:
      return StripButton::Pause;
    case WindowText::MainPreviousHint:
      return StripButton::Previous;
    default:
      return std::nullopt;
  }
}

void CopyTrayTexts(const LanguageWindows& w) {
  if (!w.SetTrayText) return;
  for (int step = 0; step < kCopiedTextCount; ++step) {
    const CopyRule& rule = CopyRuleOf(step);
    // The playlist window's hints are copied by the main window.
    if (rule.Target < CopiedText::TrayPlay) continue;
    const std::optional<StripButton> button = StripButtonOf(rule.Source);
    // Stays empty when the source is a menu item and there is no playlist window; the tray item is
    // then set to an empty text.
    QString text;
    if (button) {
      text = w.Main->stripWidget(*button)->toolTip();
    } else if (w.PlaylistWindow != nullptr) {
      text = w.PlaylistWindow->menuAction(rule.Source)->text();
    }
    w.SetTrayText(rule.Target, text.toStdString());
  }
}

}  // namespace

void ApplyTextsToOpenWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // LanguageFollower is not a QObject, so the cast is a dynamic_cast; windows that do not
    // implement it give null and are passed over.
    if (auto* follower = dynamic_cast<LanguageFollower*>(window)) follower->ApplyTexts();
  }
}

int LanguageChange(const LanguageWindows& w) {
  const int index = w.Options->programPage()->LanguageIndex();
  ApplyTextsLanguage(index);
  // Qt's own dialogs and buttons; without the translations installed they
  // stay English, as they were.
  (void)ApplyQtTranslations(index);
  ApplyMediaTextLanguage(index);
  // The main window sets its own texts and the playlist window's, then
  // copies the transport hints.
  w.Main->ApplyLanguage(index);
  if (w.ApplyTrayLanguage) w.ApplyTrayLanguage(index);
  CopyTrayTexts(w);
  w.Options->ApplyLanguage(index);
  w.Editor->ApplyLanguage(index);
  // The editor's captions that come from the message texts.
  if (w.Editor->layout() == TForm6::Layout::FileName)
    w.Editor->FormHide();
  else
    w.Editor->FormShow();
  ApplyTextsToOpenWindows();
  return index;
}

}  // namespace tandomo
