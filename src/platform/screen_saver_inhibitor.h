#pragma once
// Holds the screen saver off while asked to: through the session's
// org.freedesktop.ScreenSaver service where a session bus runs it, else by
// resetting the X screen saver every 30 seconds; silently nothing when
// neither exists.

#include <QObject>
#include <QTimer>

#include <cstdint>

namespace tandomo {

class ScreenSaverInhibitor : public QObject {
  Q_OBJECT

 public:
  enum class Means { None, SessionService, X11Reset };

  explicit ScreenSaverInhibitor(QObject* parent = nullptr);
  ~ScreenSaverInhibitor() override;

  void SetInhibited(bool on);
  bool Inhibited() const { return means_ != Means::None; }
  // How the screen saver is held off now (None when it is not).
  Means CurrentMeans() const { return means_; }

 private:
  bool InhibitThroughSession();
  void ReleaseSession();

  Means means_ = Means::None;
  uint32_t cookie_ = 0;
  QTimer reset_;
};

}  // namespace tandomo
