#pragma once
// The pictures of the windows' buttons: the icon theme's picture when the
// theme has one, else our own drawing, made for every scale the screens use
// so that they stay crisp at 1x and 2x.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace tandomo {

enum class ButtonPicture {
  AddFolder,
  AddFiles,
  Previous,
  Play,
  Pause,
  Stop,
  Next,
  DeleteRows,
  LoadList,
  SaveList,
  DesktopMode,
  FullScreen,
  PlaylistWindow,  // show or hide the playlist window
  Options,         // the options dialog
};

// Our drawing of picture at size (logical pixels) and devicePixelRatio.
QPixmap DrawButtonPicture(ButtonPicture picture, QSize size, qreal devicePixelRatio,
                          const QColor& ink);

// The theme's icon, or a QIcon holding our drawing at 1x and 2x.
QIcon ButtonIcon(ButtonPicture picture, QSize size, const QColor& ink);

}  // namespace tandomo
