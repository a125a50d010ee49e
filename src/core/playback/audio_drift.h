#pragma once
// Keeps the external audio track's speed a little above or below the video's
// until the two are in step. One drift reading is noisy: the video's
// position moves in whole frames and the track's in blocks of audio (40 and
// 60 to 76 ms), so the readings of a few ticks are averaged before anything
// is changed, and the track's speed is then nudged by a share of the mean.
// Re-seeking stays the answer to a drift of 100 ms (ExternalAudio).
//
// A track placed by a seek lags it by a few tens of milliseconds of playback
// (the audio output refills), more media time at a higher rate; the seeks
// aim that much ahead. The lag is learned from the mean found right after
// each seek of a playing track.

#include <cstdint>
#include <vector>

#include "core/playback/media_engine.h"

namespace tandomo {

class AudioDriftControl {
 public:
  // Readings averaged before a change: 4 ticks of 100 ms.
  static constexpr int kReadings = 4;
  // Mean drifts within this many ms are left alone.
  static constexpr int kDeadbandMs = 8;
  // A nudge takes out the mean drift in about this much playback time.
  static constexpr int kCorrectionMs = 1000;
  // Nudges stay within these shares of the video's rate: below 0.25 % the
  // audio output's tempo filter would come and go near 1.0.
  static constexpr double kMinNudge = 0.0025;
  static constexpr double kMaxNudge = 0.04;
  // The lag of a seek in ms of playback stays within 0..100.
  static constexpr double kMaxSeekLagMs = 100;

  // The track was just placed. After a seek of a playing track a lead is
  // learned from the next mean (a track that has just been opened lags for
  // other reasons and teaches nothing).
  void Restart(bool afterSeek);
  // One reading (where the track should be minus where it is) at the video's
  // rate; the speed factor for the track relative to that rate.
  double Observe(EngineTime drift, double videoRate);
  // 1.0 when no nudge is in effect.
  double Factor() const { return factor_; }
  // Added to the target of a seek of the track at the video's rate.
  EngineTime SeekLead(double videoRate) const;
  double SeekLagMs() const { return lagMs_; }

 private:
  std::vector<EngineTime> readings_;
  double factor_ = 1.0;
  double rate_ = 0;  // the video's rate of the readings
  bool learning_ = false;
  double lagMs_ = 0;
};

}  // namespace tandomo
