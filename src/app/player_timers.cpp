// The player's timers and the position tick: what each runs.

#include "app/player_app_internal.h"

namespace tandomo::app_internal {

// Call this once: a second call would connect every timeout again and run each handler twice per
// shot.
void PlayerApp::StartTimers() {
  QObject::connect(&timer2_, &QTimer::timeout,
                   [this] { Timer2Timer([this] { transport_->ResumeTick(); }); });
  timer2_.start(500);
  QObject::connect(&timer3_, &QTimer::timeout, [this] { Timer3Tick(); });
  timer3_.start(400);
  QObject::connect(&timer4_, &QTimer::timeout, [this] { SaveAllOrQuit(); });
  // No interval is given here; it is the one the AutoSave callback in ConnectDialogs set along
  // with autoSave_.
  if (autoSave_) timer4_.start();
  timer7_.setSingleShot(true);
  timer7_.setInterval(1000);
  // timer7_ is only prepared here. It is started on request through StartTimer7 and fires once, a
  // second later.
  QObject::connect(&timer7_, &QTimer::timeout,
                   [this] { subtitles_.Timer7Timer(engine_->GetDuration()); });
  timer6_.setSingleShot(true);
  QObject::connect(&timer6_, &QTimer::timeout, [this] {
    // Fires once, a second after the start, and passes the first entry of args_, or an empty
    // string when there is none.
    videoModes_->Timer6Timer(args_.empty() ? std::string() : args_.front());
  });
  timer6_.start(1000);
}

void PlayerApp::Timer3Tick() {
  Timer3Steps steps;
  steps.SpeedTick = [this] { return transport_->SpeedTick(); };
  steps.TitleTick = [this] { TitleTick(); };
  steps.StartExternalAudio = [this] { transport_->StartExternalAudio(); };
  Timer3Timer(steps);
}

// The scrolling title's step of the 400 ms timer; it comes with the title.
void PlayerApp::TitleTick() {
  if (desktop_) desktop_->TitleTick();
}

// One step of the playing position. The bar is advanced from the engine before the window copies
// its maximum and position, otherwise the window would show the previous tick.
void PlayerApp::PositionTick() {
  bar_.Tick(*engine_);
  main_->SetPositionBar(bar_.Max(), bar_.Position());
  TickInput input;
  input.Position = engine_->GetCurrentPosition();
  input.Area.ClientWidth = video_->width();
  input.Area.ClientHeight = video_->height();
  // With no screen the two screen sizes keep the values TickInput gave them.
  if (const QScreen* screen = main_->screen()) {
    input.Area.ScreenWidth = screen->size().width();
    input.Area.ScreenHeight = screen->size().height();
  }
  input.Area.FullScreen = main_->IsFullScreen();
  engine_->GetNativeVideoSize(input.Area.NativeWidth, input.Area.NativeHeight);
  ExternalAudio& audio = transport_->externalAudio();
  TickDuties duties;
  duties.AudioDriftCheck = [&audio] { audio.AudioDriftCheck(); };
  duties.DelayedAudioStart = [&audio] { audio.DelayedAudioStart(); };
  duties.NamesOverlay = [this] { transport_->NamesOverlayStep(); };
  duties.NameOverlayCount = [this] { transport_->NameOverlayCountStep(); };
  duties.UpdateTimeDisplay = [this] { transport_->UpdateTimeDisplay(); };
  duties.CounterBarAndErasing = [this] { transport_->TickCounterStep(); };
  DSTrackBar1Timer(subtitles_, input, duties);
  // Embedded cues are stepped after the subtitle step, and the repaint comes last so that it draws
  // the results of both.
  if (tracks_) tracks_->Tick();
  video_->update();
}

}  // namespace tandomo::app_internal
