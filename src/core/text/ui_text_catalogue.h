#pragma once
// The message texts that other parts of the program show, in their initial
// (English) form and in Russian (language 0) and Ukrainian (language 1). A text
// stays as it is until a language is applied; an index other than 0 or 1
// assigns nothing.

#include <array>
#include <initializer_list>
#include <optional>
#include <string>

namespace tandomo {

enum class Msg {
  MsgBadInputMessage,
  MsgCannotPlayRemove,
  MsgConfirmDeleteFromDisk,
  MsgDeleteFailed,
  MsgReadOnlyContinue,
  MsgEmptyDirectory,
  MsgCannotOpenFile,
  MsgNotAviNoTag,
  MsgNoWriteAccess,
  MsgBadFileNameChars,
  MsgTagTooLong,
  MsgBackupTagMissing,
  MsgBackupTagOtherFile,
  MsgBackupTagTorn,  // the two backup files do not belong together
  MsgScreenshotModeOn,
  TextAlbum,
  TextComment,
  TextAviTagEditor,
  TextFileNameEditor,
  TextOldName,
  TextNewName,
  // The editor's own refusals, beyond the texts above.
  MsgNameExists,         // followed by the path of the existing file
  MsgBadYear,            // followed by the year text
  MsgTagTextHasChunkId,  // followed by the word
  // Texts with places (%1, %2, ...) that FillText fills in.
  MsgCannotRename,        // %1 old path, %2 new path, %3 the system's reason
  MsgCannotRemoveFile,    // %1 path, %2 the system's reason
  MsgCannotReadFile,      // followed by the path
  MsgCannotCreateFolder,  // followed by the path
  MsgMimeAppsLeftAsIs,    // %1 path, %2 what was wrong with it
  MsgLineNotUnderstood,   // %1 line number
  // The filter settings page.
  TextProperties,
  TextSettings,
  TextClose,
  MsgStageNotRunning,
  // The subtitle options page: the encoding list's first choice.
  TextEncodingAuto,
  // The playlist font dialog.
  TextFont,
  TextColourButton,
  TextCancel,
  // The progress of adding a folder: %1 files found, %2 added.
  TextFoundAdded,
  // The tag files' failures: %1 the path, %2 the system's reason.
  MsgFileDoesNotExist,
  MsgFileChangedDuringTagWrite,
  MsgCannotOpenPath,
  MsgCannotOpenBecause,
  MsgCannotReadPath,
  MsgCannotReadBecause,
  MsgCannotWriteBecause,
  MsgTagRegionTruncated,  // after the path and ": "
  // The captions of the stages' settings pages and of their choices.
  StageFile,
  StageSizeInBytes,
  StageDemuxer,
  StageFormat,
  StageDuration,
  StageCodec,
  StageDecoder,
  StagePixelFormat,
  StageSize,
  StageFrameRate,
  StageBitRate,
  StageHwdecInUse,
  StageDroppedFrames,
  StageHwdec,
  StageFilter,
  StageLabel,
  StageEnabled,
  StageParameters,
  StageOutput,
  StagePictureSize,
  StageDeinterlacing,
  StageSampleFormat,
  StageSampleRate,
  StageChannels,
  StageDevice,
  StageAudioDevice,
  ChoiceHwdecOff,
  ChoiceHwdecAutoSafe,
  ChoiceHwdecAuto,
  ChoiceHwdecAutoCopy,
  ChoiceVaapiCopy,
  ChoiceOff,
  ChoiceOn,
  // The options dialog's window title (in the task bar; the dialog has no
  // caption bar).
  TextOptionsTitle,
  // The tag and name editors: a changed text the file's code page cannot
  // hold (followed by the text), and a backup that cannot be put back (%1
  // the backup's path).
  MsgTextNotInCodePage,
  MsgBackupTagDamaged,
  // Network addresses: %1 the address.
  MsgAddressCannotPlayRemove,
  MsgStreamLost,
  MsgPageNeedsYtDlp,
  MsgNotAnAddress,
  // The "Open address" item of the playlist and tray menus, its dialog, and
  // the options page's line on yt-dlp (%1 its path).
  TextOpenAddressItem,
  TextOpenAddressPrompt,
  TextYtDlpFound,
  TextYtDlpMissing,
  // A Wayland session: no window can lie below the others, and the windows'
  // places are the compositor's.
  MsgDesktopModeNeedsX11,
  TextDockingNeedsX11,
};
constexpr int kMessageCount = 93;

enum class Language { Russian = 0, Ukrainian = 1 };

struct MessageForms {
  const char* Initial;
  const char* Ukrainian;
  const char* Russian;
};
// The three forms of a text (UTF-8).
const MessageForms& MessageFormsOf(Msg id);
// The form of language 0 or 1; nothing for any other index.
std::optional<std::string> LanguageText(Msg id, int languageIndex);

class UiTextCatalogue {
 public:
  UiTextCatalogue();
  // Assigns the texts of language 0 (Russian) or 1 (Ukrainian); any other
  // index leaves every text as it is.
  void ApplyLanguage(int languageIndex);
  const std::string& Text(Msg id) const { return texts_[static_cast<size_t>(id)]; }

 private:
  std::array<std::string, kMessageCount> texts_;
};

// The text with %1, %2, ... replaced by the values in order; a place without
// a value, and any other "%", stays as it is. Values are not searched again.
std::string FillText(const std::string& pattern, std::initializer_list<std::string> values);

// The catalogue of this process. Parts that show a message read the text at
// the moment they show it.
const UiTextCatalogue& Texts();
// Switches the process's catalogue to language 0 or 1 (the stored setting,
// the options dialog's choice); any other index changes nothing.
void ApplyTextsLanguage(int languageIndex);

// The process's catalogue for the length of a scope (tests): the initial
// texts, then those of languageIndex (0 or 1; any other index keeps the
// initial ones); the catalogue before comes back at the end of the scope.
class ScopedTexts {
 public:
  explicit ScopedTexts(int languageIndex = -1);
  ~ScopedTexts();
  ScopedTexts(const ScopedTexts&) = delete;
  ScopedTexts& operator=(const ScopedTexts&) = delete;

 private:
  UiTextCatalogue before_;
};

}  // namespace tandomo
