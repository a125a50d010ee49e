#pragma once
// Shared set-up of the window tests: one offscreen application for the test
// program, a prompter that records and answers, and a playlist of small
// files in a temporary folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "core/playlist/playlist.h"
#include "support/temp_dir.h"

namespace tandomo::test {

// Deletes the application after the last test, before the statics go.
class WindowTestAppEnvironment : public ::testing::Environment {
 public:
  explicit WindowTestAppEnvironment(QApplication* app) : app_(app) {}
  void TearDown() override { delete app_; }

 private:
  QApplication* app_;
};

inline void WindowTestApp() {
  if (QCoreApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  auto* app = new QApplication(argc, argv);
  setlocale(LC_NUMERIC, "C");
  ::testing::AddGlobalTestEnvironment(new WindowTestAppEnvironment(app));
}

class AnsweringPrompter : public Prompter {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }
  bool answer = true;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
};

// A playlist of count files named "<prefix>NN.avi" (not real videos: their
// names give the display names).
inline std::vector<std::string> MakeFiles(const TempDir& dir, int count,
                                          const std::string& prefix = "clip ") {
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%02d.avi", prefix.c_str(), i);
    paths.push_back(dir.Write(name, "not a video"));
  }
  return paths;
}

inline void Fill(Playlist& playlist, const std::vector<std::string>& paths) {
  for (const std::string& p : paths) {
    if (!playlist.AddFile(p)) std::abort();
  }
  (void)playlist.ResetPlayedFlags();
}

// Mouse and key events delivered straight to a widget (positions in its
// coordinates).
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                      Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}
inline void Press(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
  SendMouse(w, QEvent::MouseButtonPress, pos, b, b);
}
inline void Release(QWidget* w, QPoint pos, Qt::MouseButton b = Qt::LeftButton) {
  SendMouse(w, QEvent::MouseButtonRelease, pos, b, Qt::NoButton);
}
inline void MoveTo(QWidget* w, QPoint pos, Qt::MouseButtons held = Qt::LeftButton) {
  SendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, held);
}
inline void DoubleClick(QWidget* w, QPoint pos) {
  Press(w, pos);
  Release(w, pos);
  SendMouse(w, QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton);
  Release(w, pos);
}
inline void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

}  // namespace tandomo::test
