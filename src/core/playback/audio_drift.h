#pragma once
// Keeps the external audio track's speed a little above or below the video's
// until the two are in step. One drift reading is noisy: the video's
// position moves in whole frames (40 ms at 25 frames a second), so a reading
// taken 100 ms after the last one sees the picture at another point of its
// frame. The estimate is the mean of the last few readings, each carried
// forward by what the nudge in effect since it was read has taken out, so
// that it follows the track from the second tick after a placing on and the
// old readings never pull against a correction already made. The track's
// speed is then nudged by a share of the estimate, every tick, a little at a
// time. Re-seeking stays the answer to a drift of 100 ms (ExternalAudio).
//
// A track placed by a seek of the video lands a little off it (the two
// handles start again at their own pace), partly the same way from one seek
// to the next on one machine; the seeks aim off by the landing error learned
// from the first full window after each seek of a playing track.

#include <cstdint>
#include <vector>

#include "core/playback/media_engine.h"

namespace tandomo {

class AudioDriftControl {
 public:
  // Readings in the estimate: 4 ticks of 100 ms, a whole turn of the frame
  // phase at 50, 100 and 150 %.
  static constexpr int kReadings = 4;
  // The first estimate after a placing, from this many readings.
  static constexpr int kFirstEstimate = 2;
  // The tick the readings come at, in ms of playback.
  static constexpr int kTickMs = 100;
  // Estimates within this many ms are left alone.
  static constexpr int kDeadbandMs = 8;
  // A nudge takes out the estimate in about this much playback time.
  static constexpr int kCorrectionMs = 500;
  // Nudges stay within these shares of the video's rate: below 0.25 % the
  // audio output's tempo filter would come and go near 1.0; 8 % is not heard
  // for the few tenths of a second it lasts. From one tick to the next the
  // speed changes by 2 % at most.
  static constexpr double kMinNudge = 0.0025;
  static constexpr double kMaxNudge = 0.08;
  static constexpr double kMaxNudgeStep = 0.02;
  // The landing error of a seek, in ms of playback, stays within +-100.
  static constexpr double kMaxSeekLagMs = 100;

  // The track was just placed: the readings start afresh. After a seek of a
  // playing track the landing error is learned from the first full window
  // (a track that has just been opened lands off for other reasons and
  // teaches nothing).
  void Restart(bool afterSeek);
  // One reading (where the track should be minus where it is) at the video's
  // rate; the speed factor for the track relative to that rate.
  double Observe(EngineTime drift, double videoRate);
  // 1.0 when no nudge is in effect.
  double Factor() const { return factor_; }
  // The current estimate of the drift in ms (0 before the first estimate).
  double EstimateMs() const { return estimateMs_; }
  // Added to the target of a seek of the track at the video's rate: positive
  // when tracks land behind, negative when they land ahead.
  EngineTime SeekLead(double videoRate) const;
  double SeekLagMs() const { return lagMs_; }

 private:
  std::vector<double> readingsMs_;  // oldest first, carried forward to now
  double factor_ = 1.0;
  double estimateMs_ = 0;
  double takenOutMs_ = 0;  // by the nudges since the placing
  double rate_ = 0;        // the video's rate of the readings
  bool learning_ = false;
  double lagMs_ = 0;
};

}  // namespace tandomo
