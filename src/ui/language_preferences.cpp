/*
 * Builds two labelled edit fields on a given page and hands both texts to a callback whenever
 * editing of either one finishes. SetTexts does not reach the callback, since Qt sends
 * editingFinished only for Enter or a lost focus.
 */
#include "ui/language_preferences.h"

#include <QLabel>
#include <QLineEdit>

#include "core/text/media_texts.h"

namespace tandomo {

namespace {

// Right of the colour boxes, above the bold and italic buttons.
constexpr int kLeft = 330;
constexpr int kWidth = 140;

}  // namespace

// The page is parent to this object, the labels and the edits, so it deletes them all and the raw
// pointers need no clean-up here.
LanguagePreferenceFields::LanguagePreferenceFields(QWidget* page)
    : QObject(page),
      audioLabel_(new QLabel(page)),
      subtitlesLabel_(new QLabel(page)),
      audio_(new QLineEdit(page)),
      subtitles_(new QLineEdit(page)) {
  audio_->setObjectName("AudioLanguages");
  subtitles_->setObjectName("SubtitleLanguages");
  for (QLabel* label : {audioLabel_, subtitlesLabel_}) label->setWordWrap(true);
  audioLabel_->setGeometry(kLeft, 84, kWidth, 17);
  audio_->setGeometry(kLeft, 102, kWidth, 21);
  subtitlesLabel_->setGeometry(kLeft, 130, kWidth, 17);
  subtitles_->setGeometry(kLeft, 148, kWidth, 21);
  for (QLineEdit* edit : {audio_, subtitles_})
    connect(edit, &QLineEdit::editingFinished, this, [this] { Changed(); });
  ApplyLanguage(-1);
}

void LanguagePreferenceFields::SetTexts(const std::string& audio, const std::string& subtitles) {
  audio_->setText(QString::fromStdString(audio));
  subtitles_->setText(QString::fromStdString(subtitles));
}

void LanguagePreferenceFields::ApplyLanguage(int languageIndex) {
  audioLabel_->setText(QString::fromUtf8(MediaTextFor(MediaText::PreferredAudio, languageIndex)));
  subtitlesLabel_->setText(
      QString::fromUtf8(MediaTextFor(MediaText::PreferredSubtitles, languageIndex)));
  const QString hint = QString::fromUtf8(MediaTextFor(MediaText::PreferredHint, languageIndex));
  audio_->setToolTip(hint);
  subtitles_->setToolTip(hint);
}

// Both texts go out even when one field changed, just as typed: nothing is trimmed or checked.
// With no callback set, the edit simply stays in its field.
void LanguagePreferenceFields::Changed() {
  if (onChange_) onChange_(audio_->text().toStdString(), subtitles_->text().toStdString());
}

}  // namespace tandomo
