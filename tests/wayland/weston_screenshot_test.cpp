// The test's own weston and its screenshooter: what a window shows there is
// what the screenshot holds.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

#include "support/cannot_run.h"
#include "support/private_weston.h"
#include "support/qt/qt_test_app.h"
#include "support/qt/screen_picture.h"

namespace tandomo {
namespace {

TEST(WestonScreenshotTest, AWindowsColourIsInTheScreenshotAndGoneWhenItCloses) {
  if (QGuiApplication::platformName() != "wayland") TANDOMO_CANNOT_RUN("no weston of our own");
  const QColor colour(200, 30, 40);
  QWidget window;
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, colour);
  window.setPalette(palette);
  window.resize(400, 300);
  window.show();

  constexpr int kArea = 400 * 300;
  int shown = 0;
  EXPECT_TRUE(test::WaitFor([&] {
    shown = test::CountNear(test::ScreenPicture(), colour.rgb());
    return shown >= kArea * 95 / 100;
  })) << shown
      << " of " << kArea << " pixels";
  // No more than the window: the compositor's own pictures are not that colour.
  EXPECT_LE(shown, kArea * 105 / 100);

  window.hide();
  EXPECT_TRUE(
      test::WaitFor([&] { return test::CountNear(test::ScreenPicture(), colour.rgb()) == 0; }));
}

TEST(WestonScreenshotTest, TheScreenshotIsTheWholeOutput) {
  const test::PrivateWeston* weston = test::PrivateWeston::Current();
  if (weston == nullptr) TANDOMO_CANNOT_RUN("no weston of our own");
  std::string why;
  const QImage picture = test::ScreenPicture(&why);
  ASSERT_FALSE(picture.isNull()) << why;
  EXPECT_EQ(picture.width(), weston->width());
  EXPECT_EQ(picture.height(), weston->height());
}

}  // namespace
}  // namespace tandomo
