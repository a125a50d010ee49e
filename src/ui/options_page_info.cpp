/*
 * Builds the information page and keeps its translated parts in step with three stored values: the
 * language index, the yt-dlp path and the session note switch. Each setter stores its value and
 * then rebuilds the text that depends on it, so the setters may come in different orders and the
 * page still ends up the same. The buttons open nothing themselves: they pass an address to the
 * function given to SetOpenAddress.
 */
#include "ui/options_page_info.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/settings/settings.h"
#include "core/text/dialog_texts.h"
#include "core/text/ui_text_catalogue.h"

#ifndef TANDOMO_HOME_PAGE
// Used only when the build does not define the address. A definition from the build has to be a
// quoted string, since it is returned as a std::string.
#define TANDOMO_HOME_PAGE "https://tandomo.example.org/"
#endif
#ifndef TANDOMO_AUTHOR_MAIL
// The bare mail address, because AuthorMailAddress puts the "mailto:" in front.
#define TANDOMO_AUTHOR_MAIL "quillonxx@tandomo.example.org"
#endif

namespace tandomo {

std::string HomePageAddress() { return TANDOMO_HOME_PAGE; }
// The first part is made a std::string because two string literals cannot be joined with +.
std::string AuthorMailAddress() { return std::string("mailto:") + TANDOMO_AUTHOR_MAIL; }

// One literal made of adjacent pieces, valid for the whole run. A piece that does not end in \n
// continues on the same line of the page, so a new entry needs its own \n.
const char* OptionsHelpText() {
  return "Tandomo comes with ABSOLUTELY NO WARRANTY of any kind. You use it at your own risk.\n"
         "\n"
         "HOT KEYS (while the main or playlist window is active)\n"
         "Space - pause / resume\n"
         "Up / Down - previous / next file (not in the list itself)\n"
         "Left / Right - seek back / forward\n"
         "Numeric + / - - volume up / down\n"
         "Esc - leave full screen\n"
         "Ctrl+[ / Ctrl+] - subtitles 0.1 s earlier / later\n"
         "Ctrl+A / Ctrl+S - digital zoom higher / lower\n"
         "Ctrl+Z - back to the last file and its position\n"
         "F2 - show / hide the control strip (MCV)\n"
         "F3 - show / hide the playlist\n"
         "F4 - stop\n"
         "F5 - colour control window\n"
         "F6 - window frame on / off\n"
         "F7 - filters window\n"
         "F8 - add files\n"
         "F9 - playlist font\n"
         "F11 - keep the window size\n"
         "F12 - skip the time set in \"Skip Time (sec)\" (negative: back)\n"
         "F10 - next audio track; Ctrl+F10 - next subtitle track (and off)\n"
         "Page Down / Page Up - next / previous chapter (not in the list itself)\n"
         "The playlist's popup menu and the tray menu list the file's audio tracks, subtitle "
         "tracks and chapters; the Subtitle Options page holds the preferred languages.\n"
         "In the playlist: Ctrl+W / Ctrl+Q speed up / down, Ctrl+S stretch, Ctrl+L letterbox, "
         "Ctrl+C crop.\n"
         "\n"
         "MOUSE ON THE VIDEO\n"
         "Click - pause / resume; double click - full screen on / off.\n"
         "Wheel - the volume, or with a mouse button held the previous / next file or the "
         "digital zoom.\n"
         "Dragging with the buttons held seeks, moves the window or sets the volume. The main "
         "window can also be dragged by its background and its labels, this window by its "
         "pages.\n"
         "\n"
         "TRAY ICON\n"
         "Right click - the tray menu: play, pause, previous and next file, show or hide the "
         "playlist, minimize or restore, stick the playlist, desktop mode, desktop change, "
         "screenshot mode and exit.\n"
         "\n"
         "ASSOCIATIONS (Program Options page, written when this window closes)\n"
         "AviFile, MpegFile, MovFile, RmFile - open .avi, .mpeg and .mpg, .mov, .rm files with "
         "Tandomo from the file manager.\n"
         "Directory - a \"Play Directory in Tandomo\" entry for folders.\n"
         "m4u playlists - open .m4u playlists with Tandomo.\n"
         "Path Update - write the player's current path into the associations at every "
         "start.\n";
}

OptionsInfoPage::OptionsInfoPage(QWidget* parent) : OptionsPage(parent) {
  setObjectName("Panel1");
  heading_ = MakePageLabel(this, TextFormsOf(OptionsText::InfoHeading).Design, 48, 8);
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  // Measured after the font is set, since bold text needs more room than the size MakePageLabel
  // started from.
  heading_->adjustSize();
  help_ = new QPlainTextEdit(this);
  help_->setObjectName("Memo1");
  help_->setReadOnly(true);
  help_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  help_->setGeometry(48, 30, 401, 177);
  // Needs help_ to exist already; the note is still off, so this shows the help text alone.
  FillHelp();
  version_ = MakePageLabel(this, "", 48, 214);
  version_->setText(QStringLiteral("Version ") + QString::fromUtf8(kProgramVersion));
  version_->adjustSize();
  home_ = new QPushButton(QStringLiteral("HomePage (rus)"), this);
  home_->setGeometry(48, 240, 140, 25);
  mail_ = new QPushButton(QStringLiteral("Mail to QuillonXX"), this);
  mail_->setGeometry(200, 240, 140, 25);
  ytDlp_ = MakePageLabel(this, "", 160, 214);
  // An empty path gives the label its "missing" text until a caller reports a path. languageIndex_
  // is still -1 here.
  SetYtDlpPath({});
  connect(home_, &QPushButton::clicked, this, [this] {
    // open_ is tested at the click, so the function may be set after the page is built; until then
    // a click does nothing.
    if (open_) open_(HomePageAddress());
  });
  connect(mail_, &QPushButton::clicked, this, [this] {
    if (open_) open_(AuthorMailAddress());
  });
}

void OptionsInfoPage::SetYtDlpPath(const std::string& path) {
  // The path is kept so that ApplyLanguage can build the line again in another language.
  ytDlpPath_ = path;
  const Msg id = path.empty() ? Msg::TextYtDlpMissing : Msg::TextYtDlpFound;
  // Where LanguageText has no text for the index, the message's Initial form is used, so the label
  // still gets a pattern to fill.
  const std::string pattern = LanguageText(id, languageIndex_).value_or(MessageFormsOf(id).Initial);
  ytDlp_->setText(QString::fromStdString(FillText(pattern, {path})));
  ytDlp_->adjustSize();
}

void OptionsInfoPage::ApplyLanguage(int languageIndex) {
  // Stored before the calls below, because SetYtDlpPath and FillHelp read the index from the
  // field.
  languageIndex_ = languageIndex;
  SetYtDlpPath(ytDlpPath_);
  if (auto text = LanguageText(OptionsText::InfoHeading, languageIndex)) {
    heading_->setText(QString::fromStdString(*text));
    heading_->adjustSize();
  }
  // The help text itself is not translated, so only a shown note calls for a refill. Skipping it
  // otherwise leaves the reader's place in the text alone.
  if (sessionNote_) FillHelp();
}

void OptionsInfoPage::SetSessionNote(bool shown) {
  // An unchanged switch returns early, as a refill would replace the whole text and reset its
  // cursor.
  if (sessionNote_ == shown) return;
  sessionNote_ = shown;
  FillHelp();
}

// Builds the text from the start each time instead of editing what is shown, so switching the note
// on twice or changing the language cannot leave two notes. The note comes first, then a blank
// line, then the help.
void OptionsInfoPage::FillHelp() {
  QString text = QString::fromUtf8(OptionsHelpText());
  if (sessionNote_) {
    const std::string note = LanguageText(Msg::TextDockingNeedsX11, languageIndex_)
                                 .value_or(MessageFormsOf(Msg::TextDockingNeedsX11).Initial);
    text = QString::fromStdString(note) + QStringLiteral("\n\n") + text;
  }
  help_->setPlainText(text);
}

}  // namespace tandomo
