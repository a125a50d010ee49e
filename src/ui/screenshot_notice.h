#pragma once
// The red line at the top of the main window while screenshot mode is on
// ("Screen Shot Mode Enabled", then what a copy or a save did), as wide as
// the window and letting the mouse through to the video.

#include <QObject>

#include <string>

class QLabel;
class QWidget;

namespace tandomo {

class ScreenshotNotice : public QObject {
 public:
  // The label is the window's child; it is hidden at first.
  explicit ScreenshotNotice(QWidget& window);
  void SetText(const std::string& text);
  void SetShown(bool on);
  QLabel* label() const { return label_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();

  QWidget& window_;
  QLabel* label_ = nullptr;
};

}  // namespace tandomo
