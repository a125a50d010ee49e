// The libmpv engine on generated media, with the null video and audio outputs.

#include "platform/mpv_engine.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <mpv/client.h>
#include "support/cannot_run.h"
#include "support/mpv_properties.h"
#include "support/qt/qt_test_app.h"

#include <QApplication>
#include <QElapsedTimer>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::MpvDouble;
using test::MpvFlag;
using test::MpvString;

using test::WaitFor;

using test::MediaPath;

// Generous: a slow machine makes a test slower, never red.
constexpr int kLimitMs = 20'000;

// mpv itself stands within 45 ms of ms, its seek done.
bool SettledAt(MpvEngine& engine, int64_t ms) {
  // Starts as seeking, so a failed property read counts as not settled and the caller keeps
  // waiting.
  int seeking = 1;
  mpv_get_property(engine.Handle(), "seeking", MPV_FORMAT_FLAG, &seeking);
  // time-pos is in seconds: for a target of 2500, a reading of 2.48 becomes 2480, 20 ms off, and
  // passes. An unreadable position comes back as -12345 and lies far outside the limit.
  return seeking == 0 && std::abs(MpvDouble(engine, "time-pos") * 1000 - ms) <= 45;
}

// Waits for mpv itself to stand still in the way state() tells (its core
// answers at once, whatever events are still on their way), then handles
// every event it sent until then: a check after this sees all that the
// state before it can bring.
bool Settle(MpvEngine& engine, const std::function<bool()>& state) {
  if (!WaitFor(state, kLimitMs)) return false;
  engine.DrainEvents();
  return true;
}

// Stands at the end of a file, paused or not: nothing more comes from it.
bool AtEnd(MpvEngine& engine) {
  return Settle(engine,
                [&] { return MpvFlag(engine, "eof-reached") && MpvFlag(engine, "core-idle"); });
}

// No file open any more: its end has been told.
bool Closed(MpvEngine& engine) {
  return Settle(engine, [&] { return MpvFlag(engine, "idle-active"); });
}

// Gives each test a fresh engine without window or sound, and records what it reports: completes_
// counts ends of media, playing_ keeps the reported playing states in order. Tests compare the
// whole of playing_, so a repeated or missing report shows up as well as a wrong one.
class MpvEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApplication();
    engine_ = MakeEngine(MpvEngine::Output::Null);
    // A fatal failure here makes the test framework skip the test body, so tests may use engine_
    // without checking it.
    ASSERT_NE(engine_, nullptr);
    EngineEvents events;
    events.OnGraphComplete = [this] { ++completes_; };
    events.OnPlayingChanged = [this](bool playing) { playing_.push_back(playing); };
    engine_->SetEvents(events);
  }

  static std::unique_ptr<MpvEngine> MakeEngine(MpvEngine::Output output) {
    MpvEngine::Options options;
    options.output = output;
    options.audioOutput = "null";
    auto made = MpvEngine::Create(options);
    if (!made) {
      // The ASSERT macros return without a value and cannot be used in a function that returns a
      // pointer, hence a recorded failure and an explicit null.
      ADD_FAILURE() << made.error().message;
      return nullptr;
    }
    // Takes the engine out of the result, which leaves the fixture as its sole owner.
    return std::move(*made);
  }

  void Load(const std::string& name) {
    // A failed assertion ends this helper but not the test that called it, which goes on to its
    // next line.
    const Status status = engine_->LoadMedia(MediaPath(name));
    ASSERT_TRUE(status.ok()) << status.message();
  }

  std::unique_ptr<MpvEngine> engine_;
  int completes_ = 0;
  std::vector<bool> playing_;
};

// One file and what the engine should report for it; width and height count only where video is
// true.
struct MediaCase {
  const char* name;
  int64_t durationMs;
  bool video;
  int width;
  int height;
};

TEST_F(MpvEngineTest, LoadsEachKindOfMediaStoppedAtItsStart) {
  const MediaCase cases[] = {
      {"video.avi", 5000, true, 320, 240}, {"video.mp4", 5000, true, 320, 240},
      {"wide.avi", 3000, true, 640, 272},  {"audio.mp3", 5000, false, 0, 0},
      {"audio.wav", 5000, false, 0, 0},
  };
  for (const MediaCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.name);
    EXPECT_EQ(engine_->State(), EngineState::Stopped);
    EXPECT_NEAR(EngineTimeToMs(engine_->GetDuration()), c.durationMs, 100);
    EXPECT_EQ(engine_->GetCurrentPosition(), 0);
    int w = -1;
    int h = -1;
    EXPECT_EQ(engine_->GetNativeVideoSize(w, h), c.video);
    EXPECT_EQ(w, c.video ? c.width : -1);
    EXPECT_EQ(h, c.video ? c.height : -1);
    // Loaded stopped: mpv is paused, so the clock does not run before
    // StartPlayback.
    EXPECT_TRUE(MpvFlag(*engine_, "pause"));
    EXPECT_EQ(engine_->GetCurrentPosition(), 0);
  }
  EXPECT_TRUE(playing_.empty());
  EXPECT_EQ(completes_, 0);
}

TEST_F(MpvEngineTest, LoadsFilesWithOddNames) {
  test::TempDir dir;
  const char* const names[] = {"-starts with a dash.avi", "spaces and \xD0\xB6 letters.avi",
                               "http:looks-like-a-url.avi", "semi;colon,comma'quote\".avi",
                               "no extension"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string link = dir.File(name);
    // A link gives the media its odd name without a copy of the file.
    std::filesystem::create_symlink(MediaPath("video.avi"), link);
    const Status status = engine_->LoadMedia(link);
    ASSERT_TRUE(status.ok()) << status.message();
    EXPECT_NEAR(EngineTimeToMs(engine_->GetDuration()), 5000, 100);
  }
  // A relative path is taken from the working folder.
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  // Here the name begins with what looks like a URL scheme and no folder stands before it, so the
  // engine must still take it for a file.
  const Status relative = engine_->LoadMedia("http:looks-like-a-url.avi");
  // The working folder belongs to the whole process. It goes back before the check and before the
  // temporary folder is removed, so later tests do not start in a folder that is gone.
  std::filesystem::current_path(old);
  EXPECT_TRUE(relative.ok()) << relative.message();
}

TEST_F(MpvEngineTest, UnplayableFilesFailPromptlyWithAnError) {
  test::TempDir dir;
  const std::string folder = dir.File("folder.avi");
  std::filesystem::create_directories(folder);
  const std::string empty = dir.Write("empty.avi", "");
  // No writer ever comes: an open that waited for one would never end.
  const std::string fifo = dir.File("stream.avi");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string cases[] = {MediaPath("notmedia.avi"),
                               fifo,
                               MediaPath("truncated.avi"),
                               MediaPath("missing.avi"),
                               folder,
                               empty,
                               ""};
  // A file that played before the failures must not leak into them.
  Load("video.avi");
  ASSERT_TRUE(engine_->StartPlayback().ok());
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    const Status status = engine_->LoadMedia(path);
    ASSERT_FALSE(status.ok());
    EXPECT_FALSE(status.message().empty());
    // mpv's own reason, not the end of the wait for a load.
    EXPECT_EQ(status.message().find("timed out"), std::string::npos) << status.message();
    EXPECT_EQ(engine_->State(), EngineState::Empty);
    EXPECT_EQ(engine_->GetDuration(), 0);
    EXPECT_TRUE(engine_->ListFilters().empty());
    EXPECT_FALSE(engine_->StartPlayback().ok());
  }
  // The engine still opens a file after the failures. Its open handles every
  // event mpv sent about the files before it, in order: none of them ended
  // as a playing file.
  Load("video.mp4");
  EXPECT_EQ(engine_->State(), EngineState::Stopped);
  EXPECT_EQ(completes_, 0);
  EXPECT_EQ(playing_, (std::vector<bool>{true, false}));
}

TEST_F(MpvEngineTest, RealEndRaisesGraphCompleteExactlyOnce) {
  Load("video.avi");
  engine_->SetCurrentPosition(MsToEngineTime(4300));
  ASSERT_TRUE(engine_->StartPlayback().ok());
  EXPECT_EQ(engine_->State(), EngineState::Playing);
  ASSERT_TRUE(WaitFor([&] { return completes_ > 0; }, kLimitMs));
  ASSERT_TRUE(AtEnd(*engine_));
  EXPECT_EQ(completes_, 1);
  EXPECT_EQ(engine_->State(), EngineState::Paused);
  EXPECT_EQ(playing_, (std::vector<bool>{true, false}));
  // An ended file reports its end, and running it again changes nothing.
  EXPECT_EQ(engine_->GetCurrentPosition(), engine_->GetDuration());
  EXPECT_TRUE(engine_->StartPlayback().ok());
  ASSERT_TRUE(AtEnd(*engine_));
  EXPECT_EQ(completes_, 1);

  // Back from the end and played through once more: a second real end.
  engine_->SetCurrentPosition(MsToEngineTime(4500));
  ASSERT_TRUE(engine_->StartPlayback().ok());
  EXPECT_EQ(engine_->State(), EngineState::Playing);
  ASSERT_TRUE(WaitFor([&] { return completes_ > 1; }, kLimitMs));
  engine_->UnloadMedia();
  ASSERT_TRUE(Closed(*engine_));
  EXPECT_EQ(completes_, 2);
}

TEST_F(MpvEngineTest, StopAndReloadNeverRaiseGraphComplete) {
  Load("video.avi");
  engine_->SetCurrentPosition(MsToEngineTime(4700));
  ASSERT_TRUE(engine_->StartPlayback().ok());
  engine_->UnloadMedia();  // before the end
  EXPECT_EQ(engine_->State(), EngineState::Empty);
  ASSERT_TRUE(Closed(*engine_));
  Load("audio.mp3");
  engine_->SetCurrentPosition(MsToEngineTime(4800));
  ASSERT_TRUE(engine_->StartPlayback().ok());
  Load("video.mp4");  // a new load replaces a playing file
  engine_->RecreateGraph();
  ASSERT_TRUE(Closed(*engine_));
  EXPECT_EQ(completes_, 0);
  EXPECT_EQ(playing_, (std::vector<bool>{true, false, true, false}));
}

TEST_F(MpvEngineTest, GraphCompleteMayOpenAndPlayTheNextFile) {
  // What the main window does at the end of a file: open the next one from
  // inside the handler.
  std::vector<std::string> opened;
  EngineEvents events;
  events.OnGraphComplete = [&] {
    ++completes_;
    if (opened.size() >= 2) return;
    opened.push_back(opened.empty() ? "video.mp4" : "audio.mp3");
    ASSERT_TRUE(engine_->LoadMedia(MediaPath(opened.back())).ok());
    engine_->SetCurrentPosition(engine_->GetDuration() - MsToEngineTime(400));
    ASSERT_TRUE(engine_->StartPlayback().ok());
  };
  engine_->SetEvents(events);
  Load("video.avi");
  engine_->SetCurrentPosition(MsToEngineTime(4600));
  ASSERT_TRUE(engine_->StartPlayback().ok());
  ASSERT_TRUE(WaitFor([&] { return completes_ >= 3; }, kLimitMs));
  ASSERT_TRUE(AtEnd(*engine_));
  EXPECT_EQ(completes_, 3);
  EXPECT_EQ(opened, (std::vector<std::string>{"video.mp4", "audio.mp3"}));
  EXPECT_EQ(engine_->State(), EngineState::Paused);
}

TEST(MpvEngineSoundTest, PlaysWithTheDefaultAudioOutputEvenWithoutASoundDevice) {
  test::EnsureQtApplication();
  MpvEngine::Options options;
  options.output = MpvEngine::Output::Null;  // audio output left to mpv
  auto made = MpvEngine::Create(options);
  ASSERT_TRUE(made.ok()) << made.error().message;
  MpvEngine& engine = **made;
  // Keeps the test silent on a machine that does have a sound device.
  engine.SetVolume(0);
  const char* const files[] = {"audio.wav", "video.avi"};
  std::string outputs;
  // The sound libraries' probing stays off the terminal; a machine without a
  // sound device gets one line, however many files play.
  ::testing::internal::CaptureStderr();
  for (const char* name : files) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine.LoadMedia(MediaPath(name)).ok());
    ASSERT_TRUE(engine.StartPlayback().ok());
    // Half a second of progress shows that the clock runs even where no device drives it.
    EXPECT_TRUE(
        WaitFor([&] { return EngineTimeToMs(engine.GetCurrentPosition()) >= 500; }, kLimitMs));
    const std::string output = MpvString(engine, "current-ao");
    EXPECT_FALSE(output.empty());
    outputs += output + " ";
  }
  const std::string printed = ::testing::internal::GetCapturedStderr();
  // Both files fell back to the null output. The text must match exactly, so a second copy of the
  // line for the second file would fail.
  if (outputs == "null null ")
    EXPECT_EQ(printed, "tandomo: no sound device could be opened; playing without sound\n");
  else
    EXPECT_EQ(printed, "") << "outputs: " << outputs;
}

TEST_F(MpvEngineTest, PlaysPausesAndSeeksExactly) {
  Load("long.avi");
  ASSERT_TRUE(engine_->StartPlayback().ok());
  ASSERT_TRUE(
      WaitFor([&] { return EngineTimeToMs(engine_->GetCurrentPosition()) >= 300; }, kLimitMs));
  engine_->PausePlayback();
  EXPECT_EQ(engine_->State(), EngineState::Paused);
  // Once mpv has taken the pause (later on a busy machine) its core is idle
  // and the position stands still.
  ASSERT_TRUE(Settle(*engine_, [&] { return MpvFlag(*engine_, "core-idle"); }));
  const EngineTime paused = engine_->GetCurrentPosition();
  EXPECT_TRUE(MpvFlag(*engine_, "core-idle"));
  EXPECT_EQ(engine_->GetCurrentPosition(), paused);

  // A read right after the seek gives the target; once mpv has settled it
  // stands there too (an exact seek, not the nearest key frame).
  const int64_t targets[] = {7340, 1000, 0, 11500};
  for (int64_t ms : targets) {
    SCOPED_TRACE(ms);
    engine_->SetCurrentPosition(MsToEngineTime(ms));
    EXPECT_EQ(EngineTimeToMs(engine_->GetCurrentPosition()), ms);
    EXPECT_TRUE(WaitFor([&] { return SettledAt(*engine_, ms); }, kLimitMs));
    EXPECT_NEAR(EngineTimeToMs(engine_->GetCurrentPosition()), ms, 45);
  }
  // Beyond either end the seek is held to the media.
  engine_->SetCurrentPosition(-MsToEngineTime(500));
  EXPECT_EQ(engine_->GetCurrentPosition(), 0);
  engine_->SetCurrentPosition(engine_->GetDuration() * 3);
  EXPECT_EQ(engine_->GetCurrentPosition(), engine_->GetDuration());
  EXPECT_EQ(completes_, 0);
}

// mpv's events as a second client of the engine's handle sees them.
class EventCounter {
 public:
  explicit EventCounter(MpvEngine& engine) : client_(mpv_create_client(engine.Handle(), "count")) {}
  ~EventCounter() { mpv_destroy(client_); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  // Reads what has come; how many of id so far.
  int Count(mpv_event_id id) {
    for (mpv_event* e = mpv_wait_event(client_, 0); e->event_id != MPV_EVENT_NONE;
         e = mpv_wait_event(client_, 0))
      ++counts_[e->event_id];
    return counts_[id];
  }

 private:
  mpv_handle* client_;
  int counts_[64] = {};
};

// A held arrow key: a seek every 40 ms, each one further on. An exact seek
// on a clip of long groups of pictures can take longer than that; seeks that
// arrive while one runs are folded into the latest (mpv is never handed a
// seek that would cut the running one short), so pictures keep coming while
// the key is held, and the last one lands on the exact target.
TEST_F(MpvEngineTest, HeldSeeksKeepThePictureMovingAndEndExactly) {
  test::TempDir dir;
  const std::string clip = dir.File("gop.mkv");
  const std::string make =
      "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=1920x1080:rate=25:"
      "duration=12 -c:v libx264 -preset ultrafast -g 125 -pix_fmt yuv420p '" +
      clip + "'";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "ffmpeg with libx264 is needed";
  for (const bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "playing" : "paused");
    ASSERT_TRUE(engine_->LoadMedia(clip).ok());
    if (playing) {
      ASSERT_TRUE(engine_->StartPlayback().ok());
    }
    EventCounter events(*engine_);
    // Held until pictures have come (or for 10 s at most), from 2.5 s on by
    // 80 ms a press: a group of pictures is 5 s long.
    int64_t target = 2500;
    QElapsedTimer held;
    held.start();
    while (events.Count(MPV_EVENT_PLAYBACK_RESTART) < 3 && held.elapsed() < 10'000) {
      engine_->SetCurrentPosition(MsToEngineTime(target));
      EXPECT_EQ(EngineTimeToMs(engine_->GetCurrentPosition()), target);
      // The key's repeat pace: the events of the engine are handled meanwhile.
      (void)WaitFor([] { return false; }, 40);
      target = std::min<int64_t>(target + 80, 9000);
    }
    const int pictures = events.Count(MPV_EVENT_PLAYBACK_RESTART);
    EXPECT_GE(pictures, 3) << "no picture while the key was held";
    // No seek was started while another one ran: every one but the running
    // one has ended in its picture.
    EXPECT_LE(events.Count(MPV_EVENT_SEEK), pictures + 1);
    // Let go: the last target, to the exact frame (and on from there).
    const int64_t last = target - 80;
    EXPECT_EQ(EngineTimeToMs(engine_->GetCurrentPosition()), last);
    const auto landed = [&] {
      int seeking = 1;
      mpv_get_property(engine_->Handle(), "seeking", MPV_FORMAT_FLAG, &seeking);
      const double ms = MpvDouble(*engine_, "time-pos") * 1000;
      return seeking == 0 && ms >= last - 45 && ms <= last + (playing ? 2000 : 45);
    };
    EXPECT_TRUE(WaitFor(landed, kLimitMs));
    if (!playing) {
      // and stays there
      EXPECT_FALSE(WaitFor([&] { return !landed(); }, 300));
    }
    EXPECT_EQ(MpvString(*engine_, "pause"), playing ? "no" : "yes");
    engine_->UnloadMedia();
  }
  EXPECT_EQ(completes_, 0);
}

TEST_F(MpvEngineTest, VolumeMapsAttenuationOntoMpvVolume) {
  // For 8000 the attenuation is -2000 hundredths, or -20 dB, an amplitude of 0.1; its cube root is
  // 0.46416, so mpv gets 46.416. Zero is a case of its own: the formula would give about 2.15 at
  // -100 dB, but the lowest setting must be silent. Values outside 0 to 10000 are held to the
  // nearer end, and the getter returns the held value.
  struct Case {
    int set;
    int stored;
    double mpv;
  };
  // v - 10000 hundredths of a dB as amplitude, on mpv's cubic scale.
  const Case cases[] = {
      {10000, 10000, 100.0}, {0, 0, 0.0},           {8000, 8000, 46.416}, {2000, 2000, 4.642},
      {-50, 0, 0.0},         {25000, 10000, 100.0}, {9400, 9400, 79.433},
  };
  Load("audio.mp3");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    engine_->SetVolume(c.set);
    EXPECT_EQ(engine_->GetVolume(), c.stored);
    EXPECT_NEAR(MpvDouble(*engine_, "volume"), c.mpv, 0.01);
  }
}

TEST_F(MpvEngineTest, RateIsHeldToItsRangeAndResetByANewGraph) {
  struct Case {
    double set;
    double rate;
  };
  // Zero and negative rates become 0.01 and 1000 becomes 100. NaN needs its own answer, normal
  // speed, because it compares false with both limits and a plain range check would let it
  // through.
  const Case cases[] = {{1.5, 1.5}, {0.0, 0.01}, {-2, 0.01}, {1000, 100}, {NAN, 1.0}, {0.25, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    engine_->SetRate(c.set);
    EXPECT_DOUBLE_EQ(engine_->GetRate(), c.rate);
    EXPECT_DOUBLE_EQ(MpvDouble(*engine_, "speed"), c.rate);
  }
  engine_->SetRate(2.0);
  Load("long.avi");
  EXPECT_DOUBLE_EQ(MpvDouble(*engine_, "speed"), 2.0);  // kept across a load
  ASSERT_TRUE(engine_->StartPlayback().ok());
  ASSERT_TRUE(
      WaitFor([&] { return EngineTimeToMs(engine_->GetCurrentPosition()) >= 1000; }, kLimitMs));
  // Called while the file plays at double speed: unlike a load, it drops both the rate and the
  // file.
  engine_->RecreateGraph();
  EXPECT_DOUBLE_EQ(engine_->GetRate(), 1.0);
  EXPECT_DOUBLE_EQ(MpvDouble(*engine_, "speed"), 1.0);
  EXPECT_EQ(engine_->State(), EngineState::Empty);
}

TEST_F(MpvEngineTest, PictureControlsMapOntoMpvProperties) {
  struct Case {
    ColorControl color;
    double brightness, contrast, hue, saturation;
  };
  // Each side of the neutral point has its own scale. Brightness 2750 lies 2000 above its neutral
  // 750, out of 9250 up to the top, which is 21.6 and rounds to 22. Contrast 15000 is halfway from
  // 10000 to 20000, hue 90 is half of 180, and saturation 5000 is halfway down, hence 50, 50 and
  // -50. The last row is out of range on each control and lands on the ends.
  const Case cases[] = {
      {ColorControl{}, 0, 0, 0, 0},
      // Each end is mpv's end, each default mpv's neutral.
      {ColorControl{0, 0, -180, 0, true}, -100, -100, -100, -100},
      {ColorControl{10000, 20000, 180, 20000, true}, 100, 100, 100, 100},
      {ColorControl{2750, 15000, 90, 5000, true}, 22, 50, 50, -50},
      {ColorControl{750, 10000, 0, 15000, false}, 0, 0, 0, -100},  // colour off: grey
      {ColorControl{-5, 99999, 999, -3, true}, -100, 100, 100, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.brightness);
    engine_->SetColorControl(c.color);
    EXPECT_EQ(MpvDouble(*engine_, "brightness"), c.brightness);
    EXPECT_EQ(MpvDouble(*engine_, "contrast"), c.contrast);
    EXPECT_EQ(MpvDouble(*engine_, "hue"), c.hue);
    EXPECT_EQ(MpvDouble(*engine_, "saturation"), c.saturation);
  }
  // The getter returns the values as held to their ranges, not as they were passed in.
  engine_->SetColorControl(ColorControl{-5, 99999, 999, -3, true});
  EXPECT_EQ(engine_->GetColorControl(), (ColorControl{0, 20000, 180, 0, true}));
  engine_->RestoreColorDefaults();
  EXPECT_EQ(engine_->GetColorControl(), ColorControl{});
  EXPECT_EQ(MpvDouble(*engine_, "brightness"), 0);
}

TEST_F(MpvEngineTest, ZoomAndAspectMapOntoMpvProperties) {
  // mpv's zoom is a power of two, while the percentage is the part of the picture cut away. At 75
  // a quarter remains, a magnification of 4, so the zoom is 2. 100 would leave nothing to magnify,
  // so 150 is held to 99, a magnification of 100; -3 is held to 0.
  const std::pair<int, double> zooms[] = {
      {0, 0.0}, {50, 1.0}, {75, 2.0}, {99, std::log2(100.0)}, {150, std::log2(100.0)}, {-3, 0.0}};
  for (const auto& [percent, mpvZoom] : zooms) {
    SCOPED_TRACE(percent);
    engine_->SetDigitalZoom(percent);
    EXPECT_NEAR(MpvDouble(*engine_, "video-zoom"), mpvZoom, 1e-6);
  }
  // Rests on the last row of the table, where -3 was stored as 0.
  EXPECT_EQ(engine_->GetDigitalZoom(), 0);

  engine_->SetVideoAreaSize(400, 100);
  struct AspectCase {
    AspectMode mode;
    double panscan;
    double aspect;  // -1: the picture's own
  };
  // Crop comes first and LetterBox last, so the later rows also show that panscan and the aspect
  // override are taken back when the mode changes. 4.0 is the area's 400 by 100.
  const AspectCase aspects[] = {{AspectMode::Crop, 1.0, -1},
                                {AspectMode::Stretched, 0.0, 4.0},
                                {AspectMode::LetterBox, 0.0, -1}};
  for (const AspectCase& c : aspects) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    engine_->SetAspectMode(c.mode);
    EXPECT_EQ(engine_->GetAspectMode(), c.mode);
    // Stretching works through the aspect override, so keepaspect stays on in all three modes.
    EXPECT_EQ(MpvString(*engine_, "keepaspect"), "yes");
    EXPECT_DOUBLE_EQ(MpvDouble(*engine_, "panscan"), c.panscan);
    EXPECT_NEAR(MpvDouble(*engine_, "video-aspect-override"), c.aspect, 1e-6);
  }
  // A stretched picture follows the shape of the area.
  engine_->SetAspectMode(AspectMode::Stretched);
  engine_->SetVideoAreaSize(300, 200);
  EXPECT_NEAR(MpvDouble(*engine_, "video-aspect-override"), 1.5, 1e-6);
}

TEST_F(MpvEngineTest, ListsTheStagesOfTheRunningChain) {
  EXPECT_TRUE(engine_->ListFilters().empty());
  Load("video.avi");
  // Source, demuxer, video decoder, video output, audio decoder, audio
  // output: names as libmpv reports them, the output as the video window's.
  const std::vector<std::string> expected = {"video.avi",
                                             "lavf (avi)",
                                             "mpeg4 (MPEG-4 part 2)",
                                             "DSVideoWindowEx1",
                                             "mp3float (MP3 (MPEG audio layer 3))",
                                             "null"};
  // The outputs join once mpv has the first frames, also while paused.
  EXPECT_TRUE(WaitFor([&] { return engine_->ListFilters() == expected; }, kLimitMs))
      << ::testing::PrintToString(engine_->ListFilters());
  // A page is asked for by its position in the list, so the two must agree in length and order.
  for (size_t i = 0; i < expected.size(); ++i) {
    const Result<StagePage> page = engine_->FilterPage(static_cast<int>(i));
    ASSERT_TRUE(page.ok()) << expected[i];
    EXPECT_FALSE(page->Details.empty()) << expected[i];
  }
  EXPECT_EQ(engine_->FilterPage(-1).error().code, ErrorCode::NotFound);
  EXPECT_EQ(engine_->FilterPage(1000).error().code, ErrorCode::NotFound);

  // Filters of the chain come between the decoder and the output, in order.
  mpv_set_property_string(engine_->Handle(), "vf", "@bright:eq=brightness=0.1,hflip");
  const std::vector<std::string> filtered = engine_->ListFilters();
  ASSERT_EQ(filtered.size(), expected.size() + 2);
  EXPECT_EQ(filtered[3], "@bright");
  EXPECT_EQ(filtered[4], "hflip");
  EXPECT_EQ(filtered[5], "DSVideoWindowEx1");
  const Result<StagePage> eq = engine_->FilterPage(3);
  ASSERT_TRUE(eq.ok());
  // The list shows the label, so the page is where the filter's real name can be found.
  EXPECT_EQ(eq->Details.front(), (StageDetail{"Filter", "eq"}));
}

// What a page shows, by caption ("" when absent).
std::string DetailOf(const StagePage& page, const std::string& caption) {
  for (const StageDetail& detail : page.Details)
    if (detail.Caption == caption) return detail.Value;
  return {};
}

TEST_F(MpvEngineTest, StagePagesReportTheStreamAndOfferTheirSettings) {
  Load("video.avi");
  // The outputs join late. With six stages present, the fixed places used below are right: 2 is
  // the video decoder, 4 the audio decoder and 5 the audio output.
  ASSERT_TRUE(WaitFor([&] { return engine_->ListFilters().size() == 6; }, kLimitMs));
  const Result<StagePage> decoder = engine_->FilterPage(2);
  ASSERT_TRUE(decoder.ok());
  EXPECT_EQ(DetailOf(*decoder, "Codec"), "mpeg4");
  EXPECT_EQ(DetailOf(*decoder, "Decoder"), "mpeg4 (MPEG-4 part 2)");
  EXPECT_EQ(DetailOf(*decoder, "Size"), "320 x 240");
  EXPECT_EQ(DetailOf(*decoder, "Pixel format"), "yuv420p");
  EXPECT_EQ(DetailOf(*decoder, "Frame rate"), "25.000 fps");
  EXPECT_EQ(DetailOf(*decoder, "Hardware decoding in use"), "no");
  // Fatal, because the next lines read the first setting without looking.
  ASSERT_EQ(decoder->Settings.size(), 1u);
  EXPECT_EQ(decoder->Settings[0].Name, kHwdecSetting);
  EXPECT_EQ(decoder->Settings[0].Current, "no");

  const Result<StagePage> audio = engine_->FilterPage(4);
  ASSERT_TRUE(audio.ok());
  EXPECT_EQ(DetailOf(*audio, "Codec"), "mp3");
  EXPECT_EQ(DetailOf(*audio, "Sample rate"), "44100");
  const Result<StagePage> output = engine_->FilterPage(5);
  ASSERT_TRUE(output.ok());
  ASSERT_EQ(output->Settings.size(), 1u);
  EXPECT_EQ(output->Settings[0].Name, kAudioDeviceSetting);
  EXPECT_FALSE(output->Settings[0].Choices.empty());  // "auto" at least
}

TEST_F(MpvEngineTest, PlaybackSettingsTakeOnlyTheOfferedChoices) {
  Load("video.avi");
  struct SettingCase {
    const char* name;
    const char* value;
    bool taken;
  };
  // The refused values for hwdec, deinterlace and audio-device each follow an accepted one, so
  // there is a known value that must survive: deinterlace stays at yes after "maybe".
  // "no,whatever" starts with a valid choice and must still be refused as a whole. The last two
  // rows fail by name, whatever their value.
  const SettingCase cases[] = {
      {"hwdec", "auto-copy", true},
      {"hwdec", "vaapi", true},
      {"hwdec", "no", true},
      {"hwdec", "no,whatever", false},
      {"deinterlace", "yes", true},
      {"deinterlace", "maybe", false},
      {"deinterlace", "no", true},
      {"audio-device", "auto", true},
      {"audio-device", "/dev/dsp", false},
      {"vf", "lavfi=[movie=/etc/passwd]", false},
      {"script", "x.lua", false},
  };
  for (const SettingCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    // Read from mpv itself, so a refusal that still reached the player would be noticed.
    const std::string before = MpvString(*engine_, c.name);
    EXPECT_EQ(engine_->SetPlaybackSetting(c.name, c.value).ok(), c.taken);
    EXPECT_EQ(MpvString(*engine_, c.name), c.taken ? std::string(c.value) : before);
    if (c.taken) {
      EXPECT_EQ(engine_->GetPlaybackSetting(c.name), c.value);
    }
  }
  // A name that is not offered reads as empty, even though mpv has a property of that name.
  EXPECT_EQ(engine_->GetPlaybackSetting("vf"), "");
}

TEST_F(MpvEngineTest, TheSeparateAudioTracksStagesFollowTheEnginesOwn) {
  auto made = MpvEngine::CreateAudioOnly();
  ASSERT_TRUE(made.ok()) << made.error().message;
  std::unique_ptr<MpvEngine> audio = std::move(*made);
  // CreateAudioOnly is given no options here, so the output is chosen on the handle, before the
  // first load opens one.
  mpv_set_property_string(audio->Handle(), "ao", "null");
  const MediaEngine* playing = nullptr;
  // The engine asks this function for the other player when it builds its list. The test switches
  // the track on and off by changing the captured pointer, and null means there is none.
  engine_->SetExternalStages([&] { return playing; });
  Load("long.avi");  // no sound of its own
  const std::vector<std::string> own = {"long.avi", "lavf (avi)", "mpeg4 (MPEG-4 part 2)",
                                        "DSVideoWindowEx1"};
  ASSERT_TRUE(WaitFor([&] { return engine_->ListFilters() == own; }, kLimitMs))
      << ::testing::PrintToString(engine_->ListFilters());

  ASSERT_TRUE(audio->LoadMedia(MediaPath("audio.mp3")).ok());
  ASSERT_TRUE(audio->StartPlayback().ok());
  playing = audio.get();
  // The track's stages follow the engine's own four, at places 4 to 7, with no video output among
  // them. Place 7 is therefore its audio output and 8 is one past the end.
  std::vector<std::string> both = own;
  for (const char* name :
       {"audio.mp3", "lavf (mp3)", "mp3float (MP3 (MPEG audio layer 3))", "null"})
    both.push_back(name);
  EXPECT_TRUE(WaitFor([&] { return engine_->ListFilters() == both; }, kLimitMs))
      << ::testing::PrintToString(engine_->ListFilters());
  // Their pages report; the settings stay with the engine's own stages.
  const Result<StagePage> output = engine_->FilterPage(7);
  ASSERT_TRUE(output.ok());
  EXPECT_EQ(DetailOf(*output, "Output"), "null");
  EXPECT_TRUE(output->Settings.empty());
  EXPECT_EQ(engine_->FilterPage(8).error().code, ErrorCode::NotFound);

  playing = nullptr;  // the track ended
  // Checked without a wait: the list must shrink on the first call after the pointer is cleared.
  EXPECT_EQ(engine_->ListFilters(), own);
}

TEST_F(MpvEngineTest, AudioOnlyHandlePlaysBesideAndOwnsItsSettings) {
  auto made = MpvEngine::CreateAudioOnly();
  ASSERT_TRUE(made.ok()) << made.error().message;
  std::unique_ptr<MpvEngine> audio = std::move(*made);
  mpv_set_property_string(audio->Handle(), "ao", "null");
  ASSERT_TRUE(audio->LoadMedia(MediaPath("clicks.wav")).ok());
  Load("video.avi");
  audio->SetVolume(5000);
  audio->SetRate(1.5);
  audio->SetCurrentPosition(MsToEngineTime(3000));
  // The audio handle has just been given a volume, a rate and a position. The main engine must
  // keep its own, which shows that the two share no settings.
  EXPECT_EQ(engine_->GetVolume(), kEngineVolumeMax);
  EXPECT_DOUBLE_EQ(engine_->GetRate(), 1.0);
  EXPECT_EQ(engine_->GetCurrentPosition(), 0);
  ASSERT_TRUE(audio->StartPlayback().ok());
  // The count goes on from the seek to 3000, so 3300 means about 300 ms of sound.
  ASSERT_TRUE(
      WaitFor([&] { return EngineTimeToMs(audio->GetCurrentPosition()) >= 3300; }, kLimitMs));
  EXPECT_EQ(engine_->GetCurrentPosition(), 0);

  // A video file on the audio handle plays its sound only.
  ASSERT_TRUE(audio->LoadMedia(MediaPath("video.avi")).ok());
  int w = -1;
  int h = -1;
  EXPECT_FALSE(audio->GetNativeVideoSize(w, h));
  EXPECT_EQ(w, -1);
  // A video file without sound has nothing for it.
  EXPECT_FALSE(audio->LoadMedia(MediaPath("long.avi")).ok());
  audio.reset();  // destroyed while the other handle goes on
  ASSERT_TRUE(engine_->StartPlayback().ok());
  EXPECT_TRUE(WaitFor([&] { return engine_->GetCurrentPosition() > 0; }, kLimitMs));
}

TEST(MpvEngineLocaleTest, StartsAndSeeksUnderAGermanLocale) {
  test::EnsureQtApplication();
  const std::string old = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
    TANDOMO_CANNOT_RUN(
        "locale de_DE.UTF-8 is not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)");
  MpvEngine::Options options;
  options.output = MpvEngine::Output::Null;
  options.audioOutput = "null";
  auto made = MpvEngine::Create(options);
  ASSERT_TRUE(made.ok()) << made.error().message;
  MpvEngine& engine = **made;
  ASSERT_TRUE(engine.LoadMedia(MediaPath("video.avi")).ok());
  engine.SetCurrentPosition(MsToEngineTime(2500));
  engine.SetRate(1.25);
  EXPECT_TRUE(WaitFor([&] { return SettledAt(engine, 2500); }, kLimitMs));
  EXPECT_NEAR(EngineTimeToMs(engine.GetCurrentPosition()), 2500, 45);
  EXPECT_DOUBLE_EQ(MpvDouble(engine, "speed"), 1.25);
  made = Error{ErrorCode::Io, {}};  // destroy the engine before the locale goes back
  std::setlocale(LC_ALL, old.c_str());
}

}  // namespace
}  // namespace tandomo
