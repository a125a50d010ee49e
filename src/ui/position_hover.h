#pragma once
// The position bar's hover: while the pointer is over the bar, a small box
// above it shows the time under the pointer and, once it has come, a
// preview picture of that moment. The pictures are asked for through a hook
// (made elsewhere, off the GUI thread) and handed back with SetPreview; the
// box never waits for one.

#include <QImage>
#include <QObject>

#include <functional>

class QLabel;
class QSlider;
class QWidget;

namespace tandomo {

class PositionHover : public QObject {
 public:
  // bar: the position bar (its range is the media's, in position-bar units).
  explicit PositionHover(QSlider* bar);

  // Asked for with the position under the pointer when it changes; may be
  // left empty (no pictures).
  void SetPreviewRequest(std::function<void(int position)> request) {
    request_ = std::move(request);
  }
  // A picture made for position: shown when the pointer is still near it.
  void SetPreview(int position, const QImage& picture);

  // The position at x of the bar (the groove between the handle's halves).
  int PositionAt(int x) const;

  // The box, for tests and screenshots.
  QWidget* box() const { return box_; }
  QString timeText() const;
  bool Shown() const;
  bool PreviewShown() const;
  int hoverPosition() const { return position_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowAt(int x);
  void Hide();
  int HandleMargin() const;

  QSlider* bar_;
  QWidget* box_;
  QLabel* picture_;
  QLabel* time_;
  int position_ = -1;
  int lastX_ = 0;
  int previewPosition_ = -1;
  std::function<void(int)> request_;
};

}  // namespace tandomo
