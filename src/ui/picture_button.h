#pragma once
// A flat button showing a picture, lighter while the pointer is over it and
// darker while pressed. Tells when the pointer enters it (a window drag ends
// there). The picture is drawn once for its size and colour and kept: a new
// icon at every paint would fill Qt's pixmap cache with the pictures of icons
// that are gone (the strip repaints many times a second).

#include <QAbstractButton>
#include <QIcon>

#include "ui/button_pictures.h"

namespace tandomo {

class PictureButton : public QAbstractButton {
  Q_OBJECT

 public:
  PictureButton(ButtonPicture picture, QWidget* parent = nullptr);
  ButtonPicture picture() const { return picture_; }
  QSize sizeHint() const override { return {22, 18}; }
  // The colour the drawn pictures use (light on the main window's strip).
  void SetInk(const QColor& ink) {
    ink_ = ink;
    update();
  }

 signals:
  void entered();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  ButtonPicture picture_;
  bool hovered_ = false;
  QColor ink_{230, 230, 230};
  QIcon icon_;  // drawn for iconSide_ and iconInk_
  int iconSide_ = 0;
  QColor iconInk_;
};

}  // namespace tandomo
