#pragma once
// The preferred languages on the options dialog's subtitle page: an ordered
// list of language codes for the audio and one for the subtitles ("rus,
// ukr"). A change is taken when the field is left or Enter is pressed.

#include <QObject>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QWidget;

namespace tandomo {

class LanguagePreferenceFields : public QObject {
 public:
  // The fields go onto page, in the free space right of the colour boxes.
  explicit LanguagePreferenceFields(QWidget* page);

  void SetTexts(const std::string& audio, const std::string& subtitles);
  void SetOnChange(std::function<void(const std::string& audio, const std::string& subtitles)> f) {
    onChange_ = std::move(f);
  }
  void ApplyLanguage(int languageIndex);

  QLineEdit* audioEdit() const { return audio_; }
  QLineEdit* subtitlesEdit() const { return subtitles_; }

 private:
  void Changed();

  QLabel* audioLabel_;
  QLabel* subtitlesLabel_;
  QLineEdit* audio_;
  QLineEdit* subtitles_;
  std::function<void(const std::string&, const std::string&)> onChange_;
};

}  // namespace tandomo
