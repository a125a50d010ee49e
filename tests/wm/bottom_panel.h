#pragma once
// A panel along the bottom of the screen (trayer, a tray host that reserves
// its strip with a strut), as a desktop's task bar does: while it lives the
// screen's available area ends above it.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <string>

namespace tandomo::test {

class BottomPanel {
 public:
  static constexpr int kHeight = 40;

  BottomPanel() {
    process_.start("trayer",
                   {"--edge", "bottom", "--align", "center", "--widthtype", "percent", "--width",
                    "100", "--heighttype", "pixel", "--height", QString::number(kHeight),
                    "--SetDockType", "true", "--SetPartialStrut", "true", "--expand", "false"});
    if (!process_.waitForStarted(5000)) {
      why_ = "trayer did not start";
      return;
    }
    // The window manager takes the strut into its work area.
    QElapsedTimer waited;
    waited.start();
    while (!Reserved() && waited.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!Reserved()) why_ = "the panel reserved no strip at the bottom";
  }
  ~BottomPanel() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(3000)) process_.kill();
      process_.waitForFinished(3000);
    }
  }
  BottomPanel(const BottomPanel&) = delete;
  BottomPanel& operator=(const BottomPanel&) = delete;

  bool ok() const { return why_.empty(); }
  const std::string& why() const { return why_; }

  // The available area of the primary screen now ends above the panel.
  static bool Reserved() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr &&
           screen->availableGeometry().bottom() <= screen->geometry().bottom() - kHeight + 1;
  }

 private:
  QProcess process_;
  std::string why_;
};

}  // namespace tandomo::test
