#pragma once
// Holds the screen saver off while asked to, by the first means the session
// offers: its org.freedesktop.ScreenSaver service (KDE Plasma, Xfce and
// most X11 desktops), else the desktop portal's Inhibit (GNOME and other
// Wayland sessions), else under X11 by resetting the X screen saver every
// 30 seconds; silently nothing when none exists. A means that failed is not
// asked again until the screen saver is let go and wanted once more: a
// service that never answers costs one wait, not one a second.

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>

namespace tandomo {

class ScreenSaverInhibitor : public QObject {
  Q_OBJECT

 public:
  enum class Means { None, SessionService, Portal, X11Reset };

  explicit ScreenSaverInhibitor(QObject* parent = nullptr);
  ~ScreenSaverInhibitor() override;

  void SetInhibited(bool on);
  bool Inhibited() const { return means_ != Means::None; }
  // How the screen saver is held off now (None when it is not).
  Means CurrentMeans() const { return means_; }

 private:
  bool InhibitThroughSession();
  bool InhibitThroughPortal();
  void Release();

  bool wanted_ = false;
  Means means_ = Means::None;
  uint32_t cookie_ = 0;
  QString portalRequest_;
  QTimer reset_;
};

}  // namespace tandomo
