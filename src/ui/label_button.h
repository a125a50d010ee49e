#pragma once
// A label used as a button: a click runs its action; pointing at it turns its
// text blue and underlined, leaving it turns it black again.

#include <QLabel>

#include <functional>

namespace tandomo {

class LabelButton : public QLabel {
 public:
  explicit LabelButton(QWidget* parent = nullptr);
  void SetAction(std::function<void()> action) { action_ = std::move(action); }
  // A caption where "&&" stands for one "&".
  void SetCaption(const QString& caption);
  void Click() {
    if (action_) action_();
  }
  bool pointedAt() const { return pointed_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void SetPointed(bool pointed);

  std::function<void()> action_;
  bool pointed_ = false;
};

}  // namespace tandomo
