#include "ui/window_fonts.h"

#include <QStringList>

namespace tandomo {

void InstallFontSubstitutes() {
  // The lambda runs on the first call, when the static is initialised; later calls skip it.
  static const bool installed = [] {
    QFont::insertSubstitutions("Comic Sans MS", {"Comic Neue", "DejaVu Sans", "Liberation Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Century Gothic", {"URW Gothic", "DejaVu Sans", "Liberation Sans"});
    return true;
  }();
  (void)installed;
}

QFont MainWindowFont() {
  InstallFontSubstitutes();
  QFont font("MS Sans Serif");
  font.setPixelSize(13);
  font.setBold(true);
  return font;
}

QFont PlaylistFontFrom(const Settings& s) {
  InstallFontSubstitutes();
  QFont font(QString::fromStdString(s.PlaylistFontName));
  // A stored size of zero or less becomes 12 points.
  font.setPointSize(s.PlaylistFontSize > 0 ? s.PlaylistFontSize : 12);
  font.setBold(s.PlaylistFontBold);
  font.setItalic(s.PlaylistFontItalic);
  font.setUnderline(s.PlaylistFontUnderline);
  font.setStrikeOut(s.PlaylistFontStrikeOut);
  return font;
}

void StorePlaylistFont(const QFont& font, Settings& s) {
  s.PlaylistFontName = font.family().toStdString();
  // A font sized in pixels reports -1 points; the stored size then stays.
  if (font.pointSize() > 0) s.PlaylistFontSize = font.pointSize();
  s.PlaylistFontBold = font.bold();
  s.PlaylistFontItalic = font.italic();
  s.PlaylistFontUnderline = font.underline();
  s.PlaylistFontStrikeOut = font.strikeOut();
}

}  // namespace tandomo
