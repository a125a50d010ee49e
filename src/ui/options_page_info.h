#pragma once
// The information page: the heading, the help text, the version label and
// the two buttons that open the home page and a mail to the author.

#include <functional>
#include <string>

#include "ui/options_page.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tandomo {

// The addresses the two buttons open; settings of the build.
std::string HomePageAddress();
std::string AuthorMailAddress();  // with its "mailto:"

// The help text of the page (English only).
const char* OptionsHelpText();

class OptionsInfoPage : public OptionsPage {
 public:
  explicit OptionsInfoPage(QWidget* parent = nullptr);
  // Opens an address with the desktop's default handler.
  void SetOpenAddress(std::function<void(const std::string&)> open) { open_ = std::move(open); }
  void ApplyLanguage(int languageIndex);
  // A note on the session (what it does not let the program do), shown once
  // at the top of the help text in the language applied; off by default.
  void SetSessionNote(bool shown);
  // Where yt-dlp was found ("" when it was not): the line below the buttons.
  void SetYtDlpPath(const std::string& path);

  QLabel* heading() const { return heading_; }
  QLabel* versionLabel() const { return version_; }
  QPlainTextEdit* helpText() const { return help_; }
  QPushButton* homePageButton() const { return home_; }
  QPushButton* mailButton() const { return mail_; }
  QLabel* ytDlpLabel() const { return ytDlp_; }

 private:
  void FillHelp();

  std::function<void(const std::string&)> open_;
  bool sessionNote_ = false;
  QLabel* heading_;
  QLabel* version_;
  QPlainTextEdit* help_;
  QPushButton* home_;
  QPushButton* mail_;
  QLabel* ytDlp_;
  std::string ytDlpPath_;
  int languageIndex_ = -1;
};

}  // namespace tandomo
