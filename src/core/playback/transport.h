#pragma once
// The transport of the player: play the selected entry, pause and resume,
// stop, next and previous clip (in order with wrap-around, or shuffled
// through PlayedFlags), the step at the end of a file, seeking with its
// picture, the time labels, the volume bar, the speed, the delayed start
// position of a newly opened file, and the transport's steps of the position
// tick and of the 400 ms and 500 ms timers.
//
// Everything runs on the user-interface thread.

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "core/playback/external_audio.h"
#include "core/playback/player.h"
#include "core/playback/transport_overlay.h"
#include "core/playback/transport_view.h"
#include "core/playback/transport_volume.h"
#include "core/subtitles/subtitle_display.h"

namespace tandomo {

// SeekTo's modes.
enum class SeekMode {
  Show = 0,      // seek and show the position picture
  CuesOnly = 1,  // only place the subtitle cue index anew for the position
};

// The speed caption at start; the speed in percent stands between "(" and "%".
inline constexpr const char* kSpeedCaptionAtStart = "Speed (100%)";
constexpr int kSpeedMaxPercent = 200;
constexpr int kSpeedMinPercent = 50;
constexpr int kSpeedStepPercent = 10;

// The ticks the names overlay lasts after an open (about 5 seconds).
constexpr int kNameOverlayTicks = 50;
// The position tick counter runs 0..20: the playlist window's bar is updated
// every 10 ticks, drawn pictures are erased every 20.
constexpr int kTickCounterWrap = 20;
constexpr int kPlaylistBarEveryTicks = 10;
// ResumeTick applies a pending start once the bar is strictly inside 0..50.
constexpr int kResumeWindowEnd = 50;

class Transport {
 public:
  Transport(Player& player, SubtitleDisplay& subtitles, TransportView& view,
            AudioHandleFactory audioFactory);

  // Puts the external audio track's steps into the hooks of every open and
  // stop (EndExternalAudio, StopExternalAudio, MarkExternalAudio); the other
  // hooks stay as they are. Give the result to Player::SetHooks.
  OpenHooks WithAudioHooks(OpenHooks hooks);

  // The main window's S toggle.
  void SetShuffleSource(std::function<bool()> shuffle) { shuffle_ = std::move(shuffle); }
  // The generator is seeded from the system at construction; tests seed it.
  void SeedRandom(uint32_t seed) { random_.seed(seed); }

  // Commands.
  void PlaySelected();
  void TogglePause();
  void StopPlayback();
  // False when there is nothing to play (an empty playlist).
  bool NextClip();
  bool PreviousClip();
  // End of stream of the main engine: the next clip; a stop when there is none.
  void OnGraphComplete();
  void SeekTo(SeekMode mode, int position);
  void SeekTo(int mode, int position) { SeekTo(static_cast<SeekMode>(mode), position); }
  void UpdateTimeDisplay();

  // Speed: the menu items "Up" and "Down" under the speed caption.
  void SpeedUp();
  void SpeedDown();
  const std::string& SpeedCaption() const { return speedCaption_; }
  // A caption set from outside (a language switch); shown at once.
  void SetSpeedCaption(const std::string& caption);
  // The speed in percent read from the caption; -1 when it does not read as
  // a number.
  int SpeedPercent() const;

  // Volume: the bar changed by the user, and the two target buttons.
  void VolumeBarChanged() { volume_.VolumeBarChanged(); }
  void SelectVideoVolume() { volume_.SelectVideoVolume(); }
  void SelectAudioVolume() { volume_.SelectAudioVolume(); }

  // The pending start position of the resume step: path is opened and, once
  // it plays, sought to startPosition (position-bar units).
  Status ReopenAt(const std::string& path, const std::string& displayName, int startPosition);

  // Timers.
  // Timer3 (400 ms), first step: applies the caption's speed. False when the
  // caption does not read as a number; the rest of that tick is then skipped.
  bool SpeedTick();
  // Timer3's third step (after the title step): a pending audio track starts.
  void StartExternalAudio() { audio_.StartExternalAudio(); }
  // Timer2 (500 ms): a pending start position is applied once the new file
  // has played between 0.1 and 4.9 seconds.
  void ResumeTick();

  // The position tick's steps owned here (100 ms, while the media plays).
  void NamesOverlayStep();      // step 1: the names overlay in full screen
  void NameOverlayCountStep();  // step 2: counts the overlay's ticks
  void TickCounterStep();       // steps 4 and 5: playlist bar, erasing
  // Steps 1 to 5 in their order (steps 3 is UpdateTimeDisplay), for callers
  // that run nothing between them.
  void PositionTickDuties();

  int TickCounter() const { return tickCounter_; }

  ExternalAudio& externalAudio() { return audio_; }
  TransportVolume& volume() { return volume_; }
  TransportOsd& osd() { return osd_; }
  Player& player() { return player_; }

 private:
  bool Shuffle() const { return shuffle_ && shuffle_(); }
  void OpenEntry(int index);
  int RandomIndex(int count);
  void ApplyRate(double rate);

  Player& player_;
  SubtitleDisplay& subtitles_;
  TransportView& view_;
  TransportOsd osd_;
  TransportVolume volume_;
  ExternalAudio audio_;
  std::function<bool()> shuffle_;
  std::mt19937 random_;
  std::string speedCaption_ = kSpeedCaptionAtStart;
  int tickCounter_ = 0;
};

}  // namespace tandomo
