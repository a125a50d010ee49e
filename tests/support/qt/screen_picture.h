#pragma once
// The picture on the screen, as the user would see it: under Wayland through
// the test's own weston (its screenshooter), elsewhere the X server's root
// window. A null image, with *why set, when there is nothing to take it from.

#include <QImage>

#include <string>

namespace tandomo::test {

QImage ScreenPicture(std::string* why = nullptr);

// Pixels of the picture within tolerance of colour on each channel.
int CountNear(const QImage& picture, QRgb colour, int tolerance = 24);

}  // namespace tandomo::test
