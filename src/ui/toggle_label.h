#pragma once
// One of the main window's one-letter toggles: its state is its colour, red
// when on and silver when off. A click briefly shows the letter in angle
// brackets ("<O>") and puts it back, as the toggles always did.

#include <QLabel>

namespace tandomo {

class ToggleLabel : public QLabel {
  Q_OBJECT

 public:
  ToggleLabel(QChar letter, QWidget* parent = nullptr);

  bool isOn() const { return on_; }
  void SetOn(bool on);
  QChar letter() const { return letter_; }
  // Shows "<letter>" and then the letter again; captionChanged fires for each.
  void Blink();

 signals:
  void clicked();
  void captionChanged();
  void entered();
  void left();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QChar letter_;
  bool on_ = false;
};

}  // namespace tandomo
