#pragma once
// The texts of the options dialog and of the file-name and tag editor, in
// their design form and in Ukrainian and Russian, as data (UTF-8). The
// windows show them; applying a language assigns the forms of language 0
// (Russian) or 1 (Ukrainian), any other index assigns nothing.

#include <optional>
#include <string>

namespace tandomo {

// The options dialog: tab captions and the labels beside its controls.
enum class OptionsText {
  ProgramTab,           // TabControl1, second tab
  SubtitleTab,          // third tab
  InfoHeading,          // TransparentLabel8
  ContinueOnStart,      // TransparentLabel9, CheckBox8
  ScrollInTaskbar,      // TransparentLabel18, CheckBox10
  ExtendedBs,           // TransparentLabel22, CheckBox11
  AutoSave,             // TransparentLabel10, CheckBox9
  Period,               // TransparentLabel11, Edit4
  Language,             // TransparentLabel17
  ExtAudioShift,        // TransparentLabel20, Edit8
  ExtAudioFile,         // TransparentLabel21, EditBtn6
  PlaylistFont,         // TransparentLabel4, EditBtn2
  AssociateWith,        // TransparentLabel5
  SubtitleFile,         // TransparentLabel2, EditBtn1
  SubtitleTimeShift,    // TransparentLabel1, Edit2
  SubtitleFontShift,    // TransparentLabel3, Edit3
  SubtitleFontColor,    // TransparentLabel12, EditBtn3
  SubtitleGlowColor,    // TransparentLabel13, EditBtn4
  SubtitleShadowColor,  // TransparentLabel14, EditBtn5
  ShadowX,              // TransparentLabel15, Edit5
  ShadowY,              // TransparentLabel16, Edit6
  GlowX,                // TransparentLabel23, Edit9
  GlowY,                // TransparentLabel24, Edit10
};
inline constexpr int kOptionsTextCount = 23;

// The editor's captions.
enum class EditorText {
  ArtistLabel,  // Label1
  TitleLabel,   // Label2
  YearLabel,    // Label3
  SaveExit,     // DsFancyButton1 ("&&" shows as "&")
  Restore,      // Label6
  Exit,         // DsFancyButton2
};
inline constexpr int kEditorTextCount = 6;

struct TextForms {
  const char* Design;
  const char* Ukrainian;
  const char* Russian;
};
const TextForms& TextFormsOf(OptionsText id);
const TextForms& TextFormsOf(EditorText id);

std::optional<std::string> LanguageText(OptionsText id, int languageIndex);
std::optional<std::string> LanguageText(EditorText id, int languageIndex);

// The left edges of the editor's "Exit" and "Restore" buttons, which move
// with the language; nothing for an index other than 0 and 1.
struct EditorButtonPositions {
  int ExitLeft;
  int RestoreLeft;
};
inline constexpr EditorButtonPositions kEditorDesignPositions = {184, 104};
std::optional<EditorButtonPositions> EditorPositionsFor(int languageIndex);

// The items of the language list, in index order.
inline constexpr const char* kLanguageItems[] = {"Русский", "Українська"};

}  // namespace tandomo
