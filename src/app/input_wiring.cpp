/*
 * Builds the objects that turn keys, mouse gestures and the remote into calls on one shared
 * PlayerInputActions, then switches the hook on.
 */
#include "app/input_wiring.h"

#include <QLabel>

#include "ui/main_window.h"

namespace tandomo {

// Members are built in the order the class declares them, so actions_ must stay first there, and
// library_ and lirc_ must stay ahead of remote_.
InputWiring::InputWiring(TForm1& main, TForm2& playlistWindow, Transport& transport,
                         SubtitleDisplay& subtitles, const std::string& programFolder)
    : actions_(main, playlistWindow, transport, subtitles),
      hook_(actions_, main),
      gestures_(actions_, main),
      library_(programFolder),
      lirc_(LircSource::DefaultSocketPath(), LircSource::DefaultMapPath()),
      remote_(actions_, {&library_, &lirc_}) {
  gestures_.AddSurface(main.videoArea());
  gestures_.AddSurface(main.stillPicture());
  for (StripButton button :
       {StripButton::Previous, StripButton::AddFiles, StripButton::Play, StripButton::Pause,
        StripButton::Next, StripButton::AddFolder, StripButton::Stop})
    gestures_.EndDragOnEnter(main.stripWidget(button));
  hook_.SetHookAttached(true);
  remote_.InitialiseAtFirstPaint(&main);
}

}  // namespace tandomo
