#pragma once
// "Edit Font" of the playlist window: the font dialog with a colour button
// beside it, so that the list's text colour is chosen with its font.

#include <QColor>
#include <QDialog>
#include <QFont>

#include <functional>
#include <optional>

#include "ui/language_follower.h"

class QFontDialog;
class QPushButton;

namespace tandomo {

struct PlaylistFontChoice {
  QFont font;
  QColor colour;
};

class PlaylistFontDialog : public QDialog, public LanguageFollower {
  Q_OBJECT

 public:
  // Picks a colour starting from the given one; nullopt when cancelled.
  using ColourChooser = std::function<std::optional<QColor>(const QColor&, QWidget* parent)>;

  PlaylistFontDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

  // The colour button opens this chooser (a colour dialog by default).
  void SetColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }
  PlaylistFontChoice Choice() const;
  QPushButton* colourButton() const { return colourButton_; }
  QFontDialog* fontDialog() const { return fonts_; }
  QPushButton* cancelButton() const { return cancel_; }

  void ApplyTexts() override;

 private:
  void ChooseColour();
  void ShowColour();

  QFontDialog* fonts_;
  QPushButton* colourButton_;
  QPushButton* cancel_;
  QColor colour_;
  ColourChooser chooseColour_;
};

// Runs the dialog; nullopt when it was cancelled.
std::optional<PlaylistFontChoice> ChoosePlaylistFont(const QFont& font, const QColor& colour,
                                                     QWidget* parent);

}  // namespace tandomo
