/*
 * Turns user commands, the end of a file and timer ticks into calls on the player, its engine and
 * the external audio. Commands that start a file go through OpenEntry, or through ReopenAt for a
 * start position, and on to Player's open. That position waits in the shared PlaybackState until
 * ResumeTick seeks to it. The speed is held as text in the caption, which SpeedTick parses and
 * applies again on each run, so a speed change has to reach the caption to last.
 */
#include "core/playback/transport.h"

#include <algorithm>
#include <cstdlib>

#include "core/settings/integer_text.h"
#include "core/subtitles/time_text.h"

namespace tandomo {

namespace {

// The nearest multiple of 10 (a whole second in bar units); halves go to the
// even multiple.
int RoundToWholeSecond(int position) {
  // Examples: 26 gives 30, 25 gives 20 because 2 is even, and 35 gives 40 because 3 is odd.
  const int tens = position / 10;
  const int rest = position % 10;
  if (rest > 5 || (rest == 5 && tens % 2 != 0)) return (tens + 1) * 10;
  return tens * 10;
}

}  // namespace

// Members are built in the order the class declares them: osd_ before volume_, which takes it, and
// volume_ before audio_. Reordering the declarations would pass on objects not yet constructed.
Transport::Transport(Player& player, SubtitleDisplay& subtitles, TransportView& view,
                     AudioHandleFactory audioFactory)
    : player_(player),
      subtitles_(subtitles),
      view_(view),
      osd_(view),
      volume_(player.engine(), view, osd_),
      audio_(player.engine(), volume_, std::move(audioFactory)),
      random_(std::random_device{}()) {
  audio_.SetVideoPausedSource([this] { return player_.state().Paused; });
}

// The hooks capture this, so the Transport must stay at its address and outlive every open or stop
// that runs them.
OpenHooks Transport::WithAudioHooks(OpenHooks hooks) {
  hooks.EndExternalAudio = [this] { audio_.EndExternalAudio(); };
  hooks.StopExternalAudio = [this] { audio_.StopWithVideo(); };
  hooks.MarkExternalAudio = [this](const std::string& path) { audio_.MarkExternalAudio(path); };
  return hooks;
}

void Transport::OpenEntry(int index) {
  player_.OpenMedia(player_.playlist().FilePathAt(index), player_.RowText(index));
}

void Transport::PlaySelected() {
  if (view_.ScreenshotModeOn()) return;
  Playlist& playlist = player_.playlist();
  const int row = view_.FirstSelectedRow();
  if (playlist.IsValidIndex(row)) {
    playlist.SetCurrentIndex(row);
    view_.MarkJustPlayed();
    // Set before OpenEntry because Player::PlayInEngine consumes the flag while it still knows the
    // file being replaced.
    player_.state().CapturePreviousFile = true;
    player_.state().PreviousIndex = row;
    OpenEntry(row);
    view_.BringMainWindowToFront();
    return;
  }
  // Nothing selected: the current entry, when there is one.
  if (playlist.IsValidIndex(playlist.CurrentIndex())) OpenEntry(playlist.CurrentIndex());
}

void Transport::TogglePause() {
  PlaybackState& state = player_.state();
  // After a stop the path is empty, so there is nothing to pause or resume.
  if (state.CurrentFilePath.empty()) return;
  MediaEngine& engine = player_.engine();
  if (state.Paused) {
    (void)engine.StartPlayback();
    state.Paused = false;
  } else {
    engine.PausePlayback();
    state.Paused = true;
  }
  audio_.FollowVideoPause(state.Paused);
}

void Transport::StopPlayback() { player_.StopPlayback(); }

// count must be at least 1, since the distribution needs a range that is not empty; NextClip
// returns early for an empty playlist.
int Transport::RandomIndex(int count) {
  std::uniform_int_distribution<int> pick(0, count - 1);
  return pick(random_);
}

bool Transport::NextClip() {
  Playlist& playlist = player_.playlist();
  player_.state().PreviousIndex = playlist.CurrentIndex();
  volume_.VideoVolumeChanged();
  const int count = playlist.Count();
  if (count == 0) {
    if (!Shuffle()) playlist.SetCurrentIndex(0);
    return false;
  }
  if (Shuffle()) {
    playlist.SetCurrentIndex(RandomIndex(count));
    // The size test comes first so that begin() + count below stays inside the flags.
    if (playlist.PlayedFlags().size() < static_cast<size_t>(count)) {
      player_.prompter().ShowMessage("Chack Pl");
    } else if (std::all_of(playlist.PlayedFlags().begin(), playlist.PlayedFlags().begin() + count,
                           [](bool f) { return f; })) {
      (void)playlist.ResetPlayedFlags();
    }
    // At least one flag is clear now, so the draw ends.
    while (playlist.Played(playlist.CurrentIndex())) playlist.SetCurrentIndex(RandomIndex(count));
    // Marked before the open, so an entry that fails to play is not drawn again in this round,
    // unless the flags are reset.
    playlist.MarkPlayed(playlist.CurrentIndex());
    OpenEntry(playlist.CurrentIndex());
    return true;
  }
  // A current index of -1, left by the removal of entry 0, leads to entry 0 here.
  int next = playlist.CurrentIndex() + 1;
  if (!playlist.IsValidIndex(next)) next = 0;  // past the last entry: from the top
  playlist.SetCurrentIndex(next);
  OpenEntry(next);
  return true;
}

bool Transport::PreviousClip() {
  Playlist& playlist = player_.playlist();
  player_.state().PreviousIndex = playlist.CurrentIndex();
  volume_.VideoVolumeChanged();
  // With shuffle on no entry is opened, yet the result is true.
  if (Shuffle()) return true;
  const int count = playlist.Count();
  int previous = playlist.CurrentIndex() - 1;
  if (!playlist.IsValidIndex(previous)) previous = count - 1;  // before the first: the last
  playlist.SetCurrentIndex(previous);
  // For an empty playlist the index has become -1 by now and nothing is opened.
  if (count == 0) return false;
  OpenEntry(previous);
  return true;
}

void Transport::OnGraphComplete() {
  if (!NextClip()) StopPlayback();
}

void Transport::SeekTo(SeekMode mode, int position) {
  PositionBar& bar = player_.positionBar();
  // A position outside the bar is ignored, not clamped. CuesOnly skips the test because it does
  // not use the position.
  if (mode != SeekMode::CuesOnly && (position < bar.Min() || position > bar.Max())) return;
  MediaEngine& engine = player_.engine();
  subtitles_.Label.Text = " ";
  if (mode != SeekMode::CuesOnly) {
    // Rounding up can pass Max, for example 607 to 610 with Max 608; SeekToBar holds it to the
    // range.
    if (audio_.ExternalAudioActive()) position = RoundToWholeSecond(position);
    bar.SeekToBar(engine, position);
    audio_.ResyncAfterSeek();
    UpdateTimeDisplay();
  }
  // Reads the engine's position after the seek above, so the cues are placed for the new time.
  if (subtitles_.Active) subtitles_.ResyncCues(engine.GetCurrentPosition());
  if (mode == SeekMode::Show) osd_.DrawPositionPicture(position, bar.Max());
}

void Transport::UpdateTimeDisplay() {
  const MediaEngine& engine = player_.engine();
  const int64_t duration = EngineTimeToMs(engine.GetDuration());
  // A time of 0 leaves the label's old text in place.
  if (duration > 0) view_.SetDurationText("/" + TimeText(duration));
  const int64_t current = EngineTimeToMs(engine.GetCurrentPosition());
  if (current > 0) view_.SetTimeShowerText(TimeText(current));
}

// Only the text between "(" and "%" is parsed, so "Speed (100%)" and "Speed(110%)" both work. A
// missing or misplaced mark gives -1, as does text that is not a number.
int Transport::SpeedPercent() const {
  const size_t open = speedCaption_.find('(');
  const size_t percent = speedCaption_.find('%');
  if (open == std::string::npos || percent == std::string::npos || percent < open) return -1;
  const std::optional<int32_t> number =
      StrToInt(speedCaption_.substr(open + 1, percent - open - 1));
  return number ? *number : -1;
}

void Transport::SetSpeedCaption(const std::string& caption) {
  speedCaption_ = caption;
  view_.SetSpeedCaption(speedCaption_);
}

void Transport::ApplyRate(double rate) {
  player_.engine().SetRate(rate);
  audio_.FollowVideoRate();
}

void Transport::SpeedUp() {
  const int percent = SpeedPercent();
  // From 100, steps of 10 land exactly on 200, so the test for equality meets the limit; SpeedDown
  // reaches 50 the same way.
  if (percent < 0 || percent == kSpeedMaxPercent) return;
  SetSpeedCaption("Speed(" + std::to_string(percent + kSpeedStepPercent) + "%)");
  ApplyRate(player_.engine().GetRate() + 0.1);
}

void Transport::SpeedDown() {
  const int percent = SpeedPercent();
  if (percent < 0 || percent == kSpeedMinPercent) return;
  SetSpeedCaption("Speed(" + std::to_string(percent - kSpeedStepPercent) + "%)");
  ApplyRate(player_.engine().GetRate() - 0.1);
}

bool Transport::SpeedTick() {
  const int percent = SpeedPercent();
  if (percent < 0) return false;
  // Sets an absolute rate: 110 gives 1.1, replacing the sum that SpeedUp or SpeedDown built from
  // the engine's rate.
  ApplyRate(percent / 100.0);
  return true;
}

Status Transport::ReopenAt(const std::string& path, const std::string& displayName,
                           int startPosition) {
  // Set before the open so that it is waiting when playback begins. If the file cannot be played,
  // StopPlayback sets it back to -1.
  player_.state().PendingStartPosition = startPosition;
  // A file that cannot be played is handled by the open itself (the removal
  // question); an error that stops the open goes back to the resume step.
  return player_.TryOpenMedia(path, displayName);
}

void Transport::ResumeTick() {
  PlaybackState& state = player_.state();
  if (state.PendingStartPosition == -1) return;
  const int position = player_.positionBar().Position();
  // The open resets the bar to 0, so a value from 1 to 49 shows that the file has begun to
  // advance. Outside that window the start position stays pending.
  if (position <= 0 || position >= kResumeWindowEnd) return;
  const int target = state.PendingStartPosition;
  SeekTo(SeekMode::Show, target);
  view_.SetPlaylistPositionBarPosition(target);
  // Cleared even if SeekTo ignored a target past Max, so the seek is tried once.
  state.PendingStartPosition = -1;
}

void Transport::NamesOverlayStep() {
  const PlaybackState& state = player_.state();
  if (!view_.IsFullScreen() || state.NameOverlayTicks <= 0) return;
  NamesOverlay names;
  names.Current = state.CurrentDisplayName;
  // Neighbours wrap round: with three entries and current 0, Previous is row 2 and Next is row 1.
  // Under shuffle they are left out, since the next entry is drawn at random.
  if (!Shuffle()) {
    const Playlist& playlist = player_.playlist();
    const int current = playlist.CurrentIndex();
    const int last = playlist.Count() - 1;
    names.WithNeighbours = true;
    names.Previous = player_.RowText(current == 0 ? last : current - 1);
    names.Next = player_.RowText(current == last ? 0 : current + 1);
  }
  osd_.DrawNames(names);
}

void Transport::NameOverlayCountStep() {
  int& ticks = player_.state().NameOverlayTicks;
  if (ticks <= 0) return;
  // The count runs from 1 to 50 and then falls to 0, which switches the overlay off.
  if (ticks == kNameOverlayTicks) {
    ticks = 0;
    osd_.SetOsdDrawn();
  } else {
    ++ticks;
  }
}

void Transport::TickCounterStep() {
  ++tickCounter_;
  if (tickCounter_ % kPlaylistBarEveryTicks == 0) {
    const PositionBar& bar = player_.positionBar();
    view_.SetPlaylistPositionBar(bar.Max(), bar.Position());
  }
  // At 20 the playlist bar has just been updated as well, 20 being a multiple of 10; resetting the
  // counter first would skip that update.
  if (tickCounter_ >= kTickCounterWrap) {
    osd_.EraseIfDrawn();
    tickCounter_ = 0;
  }
}

void Transport::PositionTickDuties() {
  // Drawing comes before counting, so the names are still drawn on the tick that ends the count.
  NamesOverlayStep();
  NameOverlayCountStep();
  UpdateTimeDisplay();
  TickCounterStep();
}

}  // namespace tandomo
