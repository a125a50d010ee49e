/*
 * Builds button icons from simple shapes painted on transparent pixmaps, which serve as the
 * fallback for the icon theme. ButtonIcon asks DrawButtonPicture for a normal and a faded pixmap
 * at each ratio, and that function prepares the pixmap and leaves the shapes to Paint. The
 * drawings are made on each call, even when the theme then supplies the icon. Coordinates in Paint
 * are fractions of a centred square, so the shapes keep their proportions in a box of any form.
 */
#include "ui/button_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tandomo {
namespace {

// A new ButtonPicture needs a name here and a case in Paint. Neither switch has a default, and
// without its case Paint leaves the pixmap transparent.
const char* ThemeName(ButtonPicture picture) {
  switch (picture) {
    case ButtonPicture::AddFolder:
      return "folder-open";
    case ButtonPicture::AddFiles:
      return "list-add";
    case ButtonPicture::Previous:
      return "media-skip-backward";
    case ButtonPicture::Play:
      return "media-playback-start";
    case ButtonPicture::Pause:
      return "media-playback-pause";
    case ButtonPicture::Stop:
      return "media-playback-stop";
    case ButtonPicture::Next:
      return "media-skip-forward";
    case ButtonPicture::DeleteRows:
      return "list-remove";
    case ButtonPicture::LoadList:
      return "document-open";
    case ButtonPicture::SaveList:
      return "document-save";
    case ButtonPicture::DesktopMode:
      return "user-desktop";
    case ButtonPicture::FullScreen:
      return "view-fullscreen";
    case ButtonPicture::PlaylistWindow:
      return "view-list-details";
    case ButtonPicture::Options:
      return "preferences-system";
  }
  return "";
}

// The upright edge is on the side away from the tip, which sits at half height. With top 0.15 and
// bottom 0.85 the tip is at 0.5.
QPolygonF Triangle(qreal left, qreal top, qreal right, qreal bottom, bool pointsRight) {
  const qreal mid = (top + bottom) / 2;
  if (pointsRight) return QPolygonF({{left, top}, {right, mid}, {left, bottom}});
  return QPolygonF({{right, top}, {left, mid}, {right, bottom}});
}

// Draws into a w x h box of logical pixels.
void Paint(QPainter& p, ButtonPicture picture, qreal w, qreal h, const QColor& ink) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  // The largest square that fits, centred. A 40 x 24 box gives s = 24, x0 = 8 and y0 = 0, so
  // X(0.5) is 20, the middle of the box.
  const qreal s = std::min(w, h);
  const qreal x0 = (w - s) / 2;
  const qreal y0 = (h - s) / 2;
  auto X = [&](qreal f) { return x0 + f * s; };
  auto Y = [&](qreal f) { return y0 + f * s; };
  switch (picture) {
    case ButtonPicture::Play:
      p.drawPolygon(Triangle(X(0.25), Y(0.15), X(0.85), Y(0.85), true));
      break;
    case ButtonPicture::Pause:
      p.drawRect(QRectF(X(0.22), Y(0.18), s * 0.2, s * 0.64));
      p.drawRect(QRectF(X(0.58), Y(0.18), s * 0.2, s * 0.64));
      break;
    case ButtonPicture::Stop:
      p.drawRect(QRectF(X(0.2), Y(0.2), s * 0.6, s * 0.6));
      break;
    case ButtonPicture::Next:
      // The tip ends at 0.7, exactly where the bar starts. Previous is the mirror image: its bar
      // ends at 0.3, where its triangle begins, so change the two together.
      p.drawPolygon(Triangle(X(0.12), Y(0.18), X(0.7), Y(0.82), true));
      p.drawRect(QRectF(X(0.7), Y(0.18), s * 0.16, s * 0.64));
      break;
    case ButtonPicture::Previous:
      p.drawRect(QRectF(X(0.14), Y(0.18), s * 0.16, s * 0.64));
      p.drawPolygon(Triangle(X(0.3), Y(0.18), X(0.88), Y(0.82), false));
      break;
    case ButtonPicture::AddFolder:
    case ButtonPicture::LoadList: {
      QPainterPath folder;
      folder.moveTo(X(0.08), Y(0.25));
      folder.lineTo(X(0.4), Y(0.25));
      folder.lineTo(X(0.48), Y(0.35));
      folder.lineTo(X(0.92), Y(0.35));
      folder.lineTo(X(0.92), Y(0.85));
      folder.lineTo(X(0.08), Y(0.85));
      folder.closeSubpath();
      p.drawPath(folder);
      // Both pictures share the folder; this one gets a plus centred at (0.5, 0.61). The white is
      // opaque and does not follow ink, so it is the same in the faded picture.
      if (picture == ButtonPicture::AddFolder) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(X(0.44), Y(0.45), s * 0.12, s * 0.32));
        p.drawRect(QRectF(X(0.34), Y(0.55), s * 0.32, s * 0.12));
      }
      break;
    }
    case ButtonPicture::AddFiles:
    case ButtonPicture::DeleteRows:
      p.drawRect(QRectF(X(0.15), Y(0.42), s * 0.7, s * 0.16));
      // The upright bar crosses the one above at the centre and turns the minus into a plus.
      if (picture == ButtonPicture::AddFiles)
        p.drawRect(QRectF(X(0.42), Y(0.15), s * 0.16, s * 0.7));
      break;
    case ButtonPicture::SaveList:
      p.drawRect(QRectF(X(0.15), Y(0.15), s * 0.7, s * 0.7));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(X(0.3), Y(0.2), s * 0.4, s * 0.22));
      p.drawRect(QRectF(X(0.3), Y(0.58), s * 0.4, s * 0.22));
      break;
    case ButtonPicture::DesktopMode:
      p.drawRect(QRectF(X(0.1), Y(0.18), s * 0.8, s * 0.52));
      p.drawRect(QRectF(X(0.4), Y(0.7), s * 0.2, s * 0.1));
      p.drawRect(QRectF(X(0.28), Y(0.8), s * 0.44, s * 0.06));
      break;
    case ButtonPicture::FullScreen: {
      // The pen never gets thinner than 1.5 logical pixels: a 12 pixel square would give 1.2 and
      // takes 1.5, a 20 pixel one takes 2. Half of the pen's width lies outside the rectangle.
      QPen pen(ink, std::max<qreal>(1.5, s * 0.1));
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(X(0.18), Y(0.22), s * 0.64, s * 0.56));
      break;
    }
    case ButtonPicture::PlaylistWindow:
      // The bars start at 0.2, 0.45 and 0.7, each 0.12 high, which leaves gaps of 0.13.
      for (int i = 0; i < 3; ++i) p.drawRect(QRectF(X(0.15), Y(0.2 + 0.25 * i), s * 0.7, s * 0.12));
      break;
    case ButtonPicture::Options: {
      QPen pen(ink, std::max<qreal>(1.5, s * 0.12));
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      // Above the minimum pen width the ring covers radii 0.2 to 0.32. The pen stays set for the
      // dot, so that reaches 0.12, not 0.06.
      p.drawEllipse(QPointF(X(0.5), Y(0.5)), s * 0.26, s * 0.26);
      p.setBrush(ink);
      p.drawEllipse(QPointF(X(0.5), Y(0.5)), s * 0.06, s * 0.06);
      break;
    }
  }
}

}  // namespace

QPixmap DrawButtonPicture(ButtonPicture picture, QSize size, qreal devicePixelRatio,
                          const QColor& ink) {
  // The pixmap is allocated in device pixels: size 24 x 24 at ratio 2 gives 48 x 48. The ratio
  // must be set before the painter is opened, so that Paint can go on in logical pixels, and the
  // fill is needed because a new pixmap's contents are undefined.
  QPixmap pixmap(size * devicePixelRatio);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  Paint(painter, picture, size.width(), size.height(), ink);
  return pixmap;
}

QIcon ButtonIcon(ButtonPicture picture, QSize size, const QColor& ink) {
  QIcon drawn;
  QColor faded = ink;
  // This replaces the alpha ink came with; it does not multiply it.
  faded.setAlphaF(0.4f);
  for (qreal ratio : {1.0, 2.0}) {
    drawn.addPixmap(DrawButtonPicture(picture, size, ratio, ink), QIcon::Normal);
    drawn.addPixmap(DrawButtonPicture(picture, size, ratio, faded), QIcon::Disabled);
  }
  return QIcon::fromTheme(ThemeName(picture), drawn);
}

}  // namespace tandomo
