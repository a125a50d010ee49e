/*
 * Fills the hook tables of the options dialog, its pages, the tag editor and the subtitle menu
 * with lambdas that reach the player, the settings and the store through one kept context.
 * Construction builds the subtitle commands and then connects both dialogs; StartupPass follows as
 * a separate step. The editor's hooks share resumePosition_, which carries the playing position
 * from the release of a file to its reopening. Nearly all the lambdas hold this, so the object
 * must outlive their use.
 */
#include "app/dialogs_wiring.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "app/subtitle_loading.h"
#include "core/settings/registry_settings.h"
#include "core/store/key_value_store.h"
#include "core/subtitles/subtitle_encoding.h"
#include "core/text/ui_text_catalogue.h"
#include "platform/yt_dlp.h"
#include "ui/filters_window.h"
#include "ui/language_change.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/playlist_window.h"
#include "ui/tag_editor_window.h"

namespace tandomo {

// The context is taken by value, so a callback set in the caller's copy afterwards is not seen
// here. Subtitles, Prompts, Options and Editor are dereferenced during construction and must be
// set by then.
DialogsWiring::DialogsWiring(DialogsContext context) : c_(std::move(context)) {
  SubtitleMenuHooks hooks;
  hooks.MediaOpen = [this] { return !c_.Playback->state().CurrentFilePath.empty(); };
  hooks.Position = [this] { return c_.Engine->GetCurrentPosition(); };
  hooks.Relayout = [this] { c_.Main->LayoutMainWindow(); };
  hooks.PanelChanged = [this](bool visible) {
    c_.PlaylistWindow->SetSubtitlesChecked(visible);
    if (c_.RepaintVideo) c_.RepaintVideo();
  };
  hooks.StartTimer7 = c_.StartTimer7;
  subtitleCommands_ = std::make_unique<SubtitleMenuCommands>(
      *c_.Subtitles, *c_.Prompts, StandardSubtitleDialogs(c_.PlaylistWindow, std::move(hooks)));
  ConnectOptions();
  ConnectEditor();
}

// A plain switch shared by the options dialog and the editor: calls are not counted, so the last
// one decides.
void DialogsWiring::EnableOtherWindows(bool enabled) {
  c_.Main->setEnabled(enabled);
  c_.PlaylistWindow->setEnabled(enabled);
}

void DialogsWiring::ConnectOptions() {
  TForm5& options = *c_.Options;
  OptionsHooks hooks;
  hooks.HotKeys = [this](bool attached) {
    if (c_.HotKeys) c_.HotKeys(attached);
  };
  hooks.EnableOtherWindows = [this](bool enabled) { EnableOtherWindows(enabled); };
  hooks.ReadOptions = [this] {
    const Settings& s = *c_.Values;
    ProgramOptions o;
    o.ContinueOnStart = s.ContinueOnStart;
    o.TaskbarScroll = s.TaskbarScroll;
    o.ExtendedDesktopMode = s.ExtendedDesktopMode;
    o.AutoSaveEnabled = s.AutoSaveEnabled;
    o.AutoSavePeriodMs = s.AutoSavePeriodMs;
    o.SkipSeconds = s.SkipSeconds;
    // The shift and the file come live from the transport's external audio, not from the settings.
    o.ExternalAudioShiftMs = c_.Controls->externalAudio().AudioShiftMs();
    o.ExternalAudioFile = c_.Controls->externalAudio().ExternalAudioPath();
    return o;
  };
  // The auto-save period and the skip seconds are not copied here, because the program page's
  // hooks store them as soon as they change. The timer is therefore given the period already in
  // the settings.
  hooks.WriteOptions = [this](const ProgramOptions& o) {
    Settings& s = *c_.Values;
    s.ContinueOnStart = o.ContinueOnStart;
    s.TaskbarScroll = o.TaskbarScroll;
    s.ExtendedDesktopMode = o.ExtendedDesktopMode;
    s.AutoSaveEnabled = o.AutoSaveEnabled;
    if (c_.AutoSave) c_.AutoSave(s.AutoSaveEnabled, s.AutoSavePeriodMs);
  };
  // The sign turns on the way: a shift of 250 ms from the dialog is passed on as -250.
  hooks.ExternalAudioShiftChanged = [this](int32_t shiftMs) {
    c_.Controls->externalAudio().ApplyShiftOption(-shiftMs);
  };
  hooks.PlaylistFontName = [this] {
    return c_.PlaylistWindow->playlistFont().family().toStdString();
  };
  hooks.ReadAssociations = c_.ReadAssociations;
  hooks.WriteAssociations = c_.WriteAssociations;
  options.SetHooks(std::move(hooks));

  ProgramPageHooks page;
  // Takes effect at once, without waiting for WriteOptions; the timer is told the stored on or off
  // state along with the new period.
  page.AutoSavePeriodChanged = [this](int32_t ms) {
    c_.Values->AutoSavePeriodMs = ms;
    if (c_.AutoSave) c_.AutoSave(c_.Values->AutoSaveEnabled, ms);
  };
  page.SkipSecondsChanged = [this](int32_t seconds) { c_.Values->SkipSeconds = seconds; };
  page.LanguageChanged = [this](int) { LanguageChange(); };
  page.ChooseExternalAudio = [this] {
    const QString file = QFileDialog::getOpenFileName(
        c_.Options, QString(), QString(), QStringLiteral("Audio Files (*.mp3 *.wav *.wma)"));
    // A cancelled dialog gives an empty name: nothing is marked, and the path kept so far is
    // returned.
    if (!file.isEmpty())
      c_.Controls->externalAudio().MarkExternalAudio(QFile::encodeName(file).toStdString());
    return c_.Controls->externalAudio().ExternalAudioPath();
  };
  page.EditPlaylistFont = [this] {
    c_.PlaylistWindow->EditFont();
    return c_.PlaylistWindow->playlistFont().family().toStdString();
  };
  options.programPage()->SetHooks(std::move(page));

  SubtitlePageHooks subs;
  subs.ResyncCues = [this] { c_.Subtitles->ResyncCues(c_.Engine->GetCurrentPosition()); };
  subs.Relayout = [this] { c_.Main->LayoutMainWindow(); };
  subs.LoadFromMenu = [this] { (void)subtitleCommands_->LoadSubtitleFromMenu(); };
  subs.LabelChanged = [this] {
    if (c_.RepaintVideo) c_.RepaintVideo();
  };
  subs.ChooseColour = [this](const QColor& start) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(start, c_.Options);
    // QColorDialog answers a cancel with an invalid colour, which is passed on as no choice.
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  subs.ForceEncoding = [this](std::optional<TextEncoding> forced) {
    const Status written =
        c_.Store->WriteString(RegistryRoot::ClassesRoot, kProgramKey, kSubtitleEncodingValue,
                              forced ? EncodingName(*forced) : "");
    if (!written.ok() && c_.Prompts) c_.Prompts->ShowMessage(written.message());
  };
  options.subtitlePage()->SetHooks(std::move(subs));
  options.infoPage()->SetOpenAddress([](const std::string& address) {
    // The desktop's handler opens it; the outcome is not examined.
    (void)QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
  });
  options.infoPage()->SetYtDlpPath(YtDlpPath());
}

void DialogsWiring::ConnectEditor() {
  EditorHooks hooks;
  hooks.HotKeys = [this](bool attached) {
    if (c_.HotKeys) c_.HotKeys(attached);
  };
  hooks.EnableOtherWindows = [this](bool enabled) { EnableOtherWindows(enabled); };
  hooks.IsPlaying = [this](const std::string& path) {
    // The empty path is ruled out first: CurrentFilePath is empty when no file is open, and two
    // empty texts would count as playing.
    return !path.empty() && c_.Playback->state().CurrentFilePath == path;
  };
  hooks.ReleaseFile = [this](bool hideFilters) {
    // Read before the unload, after which the bar may no longer hold the file's position. Reopen
    // hands it to ReopenAt.
    resumePosition_ = c_.Bar->Position();
    c_.Engine->UnloadMedia();
    if (hideFilters) c_.Filters->hide();
  };
  hooks.Reopen = [this](int index) {
    // An index that no longer fits the list ends the step before the current index or the player
    // is touched.
    if (!c_.List->IsValidIndex(index)) return;
    c_.List->SetCurrentIndex(index);
    const PlaylistEntry& entry = c_.List->At(index);
    // A failure that carries no message is passed over silently.
    if (Status opened = c_.Controls->ReopenAt(entry.FilePath, entry.DisplayName, resumePosition_);
        !opened && !opened.message().empty())
      c_.Prompts->ShowMessage(opened.message());
  };
  hooks.EntriesChanged = [this] { c_.PlaylistWindow->PlaylistChanged(); };
  c_.Editor->SetHooks(std::move(hooks));
}

void DialogsWiring::LanguageChange() {
  LanguageWindows windows;
  windows.Main = c_.Main;
  windows.PlaylistWindow = c_.PlaylistWindow;
  windows.Options = c_.Options;
  windows.Editor = c_.Editor;
  windows.SetTrayText = c_.SetTrayText;
  windows.ApplyTrayLanguage = c_.ApplyTrayLanguage;
  // The qualified name is needed: inside the class, the plain name would find this method. A
  // negative result leaves the stored index as it was.
  if (const int index = tandomo::LanguageChange(windows); index >= 0)
    c_.Values->LanguageIndex = index;
}

void DialogsWiring::StartupPass() {
  // The subtitle page shows the forced encoding before any file has loaded,
  // and every file loaded by any way gets its encoding decided.
  PrepareSubtitleDisplay(*c_.Subtitles, *c_.Store);
  // Relies on the hooks set by the constructor, as the dialog's steps may call them.
  c_.Options->RunShowAndHideOnce();
  c_.Options->programPage()->SetLanguageIndex(c_.Values->LanguageIndex);
}

}  // namespace tandomo
