#pragma once
// The message texts that other parts of the program show, in their initial
// (English) form and in Russian (language 0) and Ukrainian (language 1). A text
// stays as it is until a language is applied; an index other than 0 or 1
// assigns nothing.

#include <array>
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
};
constexpr int kMessageCount = 23;

enum class Language { Russian = 0, Ukrainian = 1 };

struct MessageForms {
  const char* Initial;
  const char* Ukrainian;
  const char* Russian;
};
// The three forms of a text (UTF-8).
const MessageForms& MessageFormsOf(Msg id);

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

// The catalogue of this process. Parts that show a message read the text at
// the moment they show it.
UiTextCatalogue& Texts();

}  // namespace tandomo
