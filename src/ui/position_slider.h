#pragma once
// The position bar of the main window: a slider that reports a release of
// the left button on it with the value it then shows, when the press moved
// the bar (the handle dragged or the groove clicked). A click that leaves
// the handle where it was is the click rule's, which seeks by the point.
// Marks (the starts of a file's chapters) are drawn over the groove; a bar
// without a length (stopped, nothing loaded) has none.

#include <QSlider>

#include <vector>

namespace tandomo {

class PositionSlider : public QSlider {
  Q_OBJECT

 public:
  explicit PositionSlider(QWidget* parent = nullptr);

  // Where marks stand, as parts of the bar's length (0 its start, 1 its end).
  void SetMarks(std::vector<double> fractions);
  const std::vector<double>& marks() const { return marks_; }
  // The x of a mark at fraction in the widget.
  int MarkX(double fraction) const;

 signals:
  void leftReleased(int value);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void sliderChange(SliderChange change) override;

 private:
  int pressedAt_ = 0;  // the value when the left button went down
  std::vector<double> marks_;
};

}  // namespace tandomo
