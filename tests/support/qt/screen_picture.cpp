/*
 * Takes the picture of the screen, either from a PNG that the test's weston writes or by grabbing
 * window 0 of the primary screen through Qt, and counts the pixels near a colour in it. Both ways
 * end in Format_RGB32, whose 32-bit pixels CountNear can read as QRgb.
 */
#include "support/qt/screen_picture.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdlib>

#include "support/private_weston.h"

namespace tandomo::test {

QImage ScreenPicture(std::string* why) {
  auto fail = [why](const std::string& reason) {
    if (why != nullptr) *why = reason;
    return QImage();
  };
  if (QGuiApplication::platformName() == "wayland") {
    const PrivateWeston* weston = PrivateWeston::Current();
    if (weston == nullptr) return fail("no weston of the test's own");
    const std::string path = weston->runtimeDir() + "/screen.png";
    std::string reason;
    if (!weston->Screenshot(path, &reason)) return fail(reason);
    QImage picture(QString::fromStdString(path));
    // The pixels are in memory by now, so the file goes before the null check and is not left
    // behind when loading failed.
    std::remove(path.c_str());
    if (picture.isNull()) return fail("the screenshot did not load");
    return picture.convertToFormat(QImage::Format_RGB32);
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return fail("no screen");
  QImage picture = screen->grabWindow(0).toImage();
  if (picture.isNull()) return fail("the screen could not be read");
  return picture.convertToFormat(QImage::Format_RGB32);
}

// Needs 32-bit pixels. The bounds are inclusive and alpha is not compared: with tolerance 24, a
// red of 100 matches 76 to 124.
int CountNear(const QImage& picture, QRgb colour, int tolerance) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (std::abs(qRed(line[x]) - qRed(colour)) <= tolerance &&
          std::abs(qGreen(line[x]) - qGreen(colour)) <= tolerance &&
          std::abs(qBlue(line[x]) - qBlue(colour)) <= tolerance)
        ++count;
    }
  }
  return count;
}

}  // namespace tandomo::test
