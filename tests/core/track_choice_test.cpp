// The choice among tracks and chapters: labels, cycles, chapter targets, the
// preferred languages and the per-file memory, over the simulated engine.

#include "core/playback/track_choice.h"

#include <gtest/gtest.h>

#include "core/playback/file_memory.h"
#include "core/playback/track_control.h"
#include "core/subtitles/subtitle_display.h"
#include "support/simulated_engine.h"
#include "support/temp_dir.h"

namespace tandomo {
namespace {

// Ids count within one kind, so Audio(1) and Sub(1) can stand in the same list.
MediaTrack Audio(int id, const char* lang, const char* title = "") {
  return {TrackKind::Audio, id, lang, title, "aac", false};
}
// The codec can be set so that a test can build a picture track beside the text ones.
MediaTrack Sub(int id, const char* lang, const char* title = "", const char* codec = "subrip") {
  return {TrackKind::Subtitle, id, lang, title, codec, false};
}
// Takes milliseconds first and converts them, since a chapter holds its start in engine time.
MediaChapter Chapter(int64_t ms, const char* title) { return {title, MsToEngineTime(ms)}; }

// The Russian audio comes first and the Ukrainian second, so a pick by language can be told from a
// pick by file order. Subtitle 3 has neither language nor title and carries a picture codec.
const std::vector<MediaTrack> kDubbed = {Audio(1, "rus", "Оригинал"), Audio(2, "ukr", "Дубляж"),
                                         Sub(1, "rus"), Sub(2, "ukr", "Надписи"),
                                         Sub(3, "", "", "hdmv_pgs_subtitle")};

TEST(TrackChoice, LabelsGiveNumberLanguageAndTitleAsTheFileHasThem) {
  EXPECT_EQ(TrackLabel(Audio(2, "ukr", "Дубляж")), "2: ukr — Дубляж");
  EXPECT_EQ(TrackLabel(Audio(1, "rus")), "1: rus");
  EXPECT_EQ(TrackLabel(Audio(3, "", "Commentary")), "3: Commentary");
  // With neither language nor title the number and its colon remain, without a space at the end.
  EXPECT_EQ(TrackLabel(Audio(4, "")), "4:");
  EXPECT_EQ(ChapterLabel(Chapter(0, "Начало")), "0:00:00  Начало");
  // 3,725,500 ms is 1 h 2 min 5.5 s; the half second is cut off, not rounded. An empty title
  // leaves no trailing spaces.
  EXPECT_EQ(ChapterLabel(Chapter(3'725'500, "")), "1:02:05");

  // Audio 2 and subtitle 0 are the selected ids, and 2.5 s lies in chapter B, which starts at 2 s.
  // These three decide which items are checked.
  const MediaMenuModel model = BuildMediaMenuModel(
      kDubbed, 2, 0, {Chapter(0, "A"), Chapter(2000, "B")}, MsToEngineTime(2500), "Off");
  EXPECT_EQ(model.Audio, (std::vector<MenuItemModel>{{"1: rus — Оригинал", 1, false},
                                                     {"2: ukr — Дубляж", 2, true}}));
  // The three subtitle tracks plus the Off item in front, which carries id 0.
  ASSERT_EQ(model.Subtitles.size(), 4u);
  EXPECT_EQ(model.Subtitles[0], (MenuItemModel{"Off", 0, true}));
  EXPECT_EQ(model.Subtitles[2], (MenuItemModel{"2: ukr — Надписи", 2, false}));
  // Chapter items carry the index from 0 as their value, unlike track items, which carry the track
  // id.
  EXPECT_EQ(model.Chapters,
            (std::vector<MenuItemModel>{{"0:00:00  A", 0, false}, {"0:00:02  B", 1, true}}));
}

TEST(TrackChoice, CyclesGoRoundAndSubtitlesPassThroughOff) {
  EXPECT_EQ(NextTrackId(kDubbed, TrackKind::Audio, 1), 2);
  EXPECT_EQ(NextTrackId(kDubbed, TrackKind::Audio, 2), 1);
  EXPECT_EQ(NextTrackId(kDubbed, TrackKind::Subtitle, 0), 1);
  // After the last subtitle track comes 0, which is off, while the audio cycle above goes straight
  // from the last track to the first.
  EXPECT_EQ(NextTrackId(kDubbed, TrackKind::Subtitle, 3), 0);
  EXPECT_EQ(NextTrackId({Audio(1, "rus")}, TrackKind::Audio, 1), 1);  // no other choice
  EXPECT_EQ(NextTrackId({}, TrackKind::Subtitle, 0), 0);
}

TEST(TrackChoice, ChapterTargets) {
  const std::vector<MediaChapter> chapters = {Chapter(1000, "A"), Chapter(60'000, "B"),
                                              Chapter(120'000, "C")};
  // An index of -1 means that no chapter has begun yet. Before the first chapter both directions
  // lead to its start at 1000. One second into B "previous" goes to A, three seconds into B it
  // goes to B's own start. In the last chapter there is no next target.
  const struct {
    int64_t at;
    int playing;
    std::optional<int64_t> next, previous;
  } cases[] = {
      {0, -1, 1000, 1000},           // before the first
      {1000, 0, 60'000, 1000},       // at the first
      {61'000, 1, 120'000, 1000},    // just into B: back to A
      {63'000, 1, 120'000, 60'000},  // well into B: B's start
      {125'000, 2, std::nullopt, 120'000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    const EngineTime at = MsToEngineTime(c.at);
    EXPECT_EQ(ChapterAt(chapters, at), c.playing);
    const auto next = NextChapterStart(chapters, at);
    // The target is turned back into milliseconds inside an optional, so a missing target compares
    // equal to nullopt and is never dereferenced.
    EXPECT_EQ(next ? std::optional<int64_t>(EngineTimeToMs(*next)) : std::nullopt, c.next);
    const auto previous = PreviousChapterStart(chapters, at);
    EXPECT_EQ(previous ? std::optional<int64_t>(EngineTimeToMs(*previous)) : std::nullopt,
              c.previous);
  }
  EXPECT_FALSE(NextChapterStart({}, 0).has_value());
  EXPECT_FALSE(PreviousChapterStart({}, 0).has_value());
}

TEST(TrackChoice, PreferredLanguages) {
  // Commas and semicolons both separate, spaces are trimmed, letters become lower case and empty
  // entries are dropped.
  EXPECT_EQ(ParseLanguageList(" Rus, ukr;eng  ,"), (std::vector<std::string>{"rus", "ukr", "eng"}));
  EXPECT_EQ(LanguageListText({"rus", "ukr"}), "rus, ukr");
  // Two-letter and three-letter codes of one language match in either argument order and in any
  // case. An empty language matches nothing, so a track without one is never picked by language.
  EXPECT_TRUE(LanguageMatches("uk", "ukr"));
  EXPECT_TRUE(LanguageMatches("RUS", "ru"));
  EXPECT_FALSE(LanguageMatches("", "rus"));
  EXPECT_FALSE(LanguageMatches("ukr", "rus"));

  // The Ukrainian track of a file whose first track is Russian.
  TrackPreferences ukrainian{{"ukr", "rus"}, {"rus", "ukr"}};
  // The order of the preferences decides, not the order in the file: "rus" is listed too and its
  // track comes first, yet "ukr" wins.
  EXPECT_EQ(PickTracks(kDubbed, ukrainian).AudioId, 2);
  EXPECT_EQ(PickTracks(kDubbed, ukrainian).SubtitleId, 0);  // audio understood: no subtitles
  // The defaults ("rus, ukr") take the Russian one.
  EXPECT_EQ(PickTracks(kDubbed, TrackPreferences{}).AudioId, 1);
  // Audio in no preferred language: subtitles of the first preferred one.
  const std::vector<MediaTrack> english = {Audio(1, "eng"), Sub(1, "eng"), Sub(2, "ukr"),
                                           Sub(3, "rus")};
  const TrackPick pick = PickTracks(english, TrackPreferences{});
  // 0 means that no audio track was picked. For the subtitles the default order puts "rus" before
  // "ukr", so track 3 wins over track 2.
  EXPECT_EQ(pick.AudioId, 0);
  EXPECT_EQ(pick.SubtitleId, 3);
  // An empty subtitle list asks for no subtitles, even when the audio is in no preferred language.
  EXPECT_EQ(PickTracks(english, {{"rus"}, {}}).SubtitleId, 0);
}

class TrackControlTest : public ::testing::Test {
 protected:
  // The display holds on to fileCues, and the control to the engine and the display, so the
  // members must stay declared in that order. The engine knows the file before a test opens it.
  TrackControlTest() : display(fileCues), control(engine, display) {
    engine.SetMedia(path, 10'000, 320, 240);
    engine.SetTracks(path, kDubbed, {Chapter(0, "A"), Chapter(4000, "B")});
    // The second cue is not valid UTF-8, because 0xCF needs a continuation byte and 0xF0 is none.
    // It serves the encoding check below.
    engine.SetTrackCues(path, 1, {{1000, 3000, "Первый\nвторой"}, {4000, 5000, "\xcf\xf0\xe8"}});
    engine.SetTrackCues(path, 2, {{1000, 3000, "Напис"}});
  }

  // Follows the order of a real open: load, reset the display, then let the control pick tracks.
  // fileFound says that a subtitle file was loaded for the video. A failed ASSERT leaves this
  // helper but not the calling test.
  void Open(const std::optional<RememberedTracks>& remembered = {}, bool fileFound = false) {
    ASSERT_TRUE(engine.LoadMedia(path).ok());
    display.ResetForOpen();
    control.AfterOpen(remembered, fileFound);
  }
  // Moving the position does not redraw the label by itself; the cue step has to run after it.
  void At(int64_t ms) {
    engine.SetCurrentPosition(MsToEngineTime(ms));
    control.EmbeddedCueStep();
  }

  const std::string path = "/films/dub.mkv";
  SimulatedEngine engine;
  SubtitleTrack fileCues;
  SubtitleDisplay display;
  TrackControl control;
};

TEST_F(TrackControlTest, ChoosingATrackSwitchesWhatPlaysAndWhatIsDrawn) {
  // Preferences must be set before Open, because AfterOpen picks by them. The empty second list
  // keeps subtitles off.
  control.SetPreferences({{"ukr"}, {}});
  Open();
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Audio), 2);  // picked by language
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Subtitle), 0);
  EXPECT_FALSE(display.Panel.Visible);

  ASSERT_TRUE(control.ChooseAudio(1).ok());
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Audio), 1);

  ASSERT_TRUE(control.ChooseSubtitles(1).ok());
  EXPECT_TRUE(display.Panel.Visible);
  EXPECT_EQ(display.CurrentSubtitleFile, "1: rus");  // what the subtitle page shows
  At(500);
  // A blank label holds one space, not an empty string.
  EXPECT_EQ(display.Label.Text, " ");
  At(1500);
  // The line feed inside an embedded cue is drawn as CR LF.
  EXPECT_EQ(display.Label.Text, "Первый\r\nвторой");
  EXPECT_EQ(display.Label.Encoding, TextEncoding::Utf8);
  At(3500);
  EXPECT_EQ(display.Label.Text, " ");

  // The subtitle shift reaches the engine for the chosen track.
  display.TimeShiftMs = 1000;  // cues 1 s earlier
  // 3500 ms plus the shift of 1000 gives 4500, inside the cue from 4000 to 5000. Without the shift
  // the same position was blank above.
  At(3500);
  EXPECT_EQ(engine.SubtitleShiftMs(), 1000);
  EXPECT_EQ(display.Label.Text, "\xcf\xf0\xe8");            // the 4 s cue
  EXPECT_EQ(display.Label.Encoding, TextEncoding::Cp1251);  // not UTF-8: decided as a file's

  ASSERT_TRUE(control.ChooseSubtitles(2).ok());
  // The shift is still set, so this looks up 2500 ms, which is inside track 2's cue as well.
  At(1500);
  EXPECT_EQ(display.Label.Text, "Напис");
  ASSERT_TRUE(control.ChooseSubtitles(0).ok());
  EXPECT_FALSE(display.Panel.Visible);
  EXPECT_EQ(display.Label.Text, " ");
  // No track has id 7, so the choice is refused.
  EXPECT_FALSE(control.ChooseSubtitles(7).ok());

  // A subtitle file loaded from the menu takes the track's place.
  ASSERT_TRUE(control.ChooseSubtitles(1).ok());
  // Sets by hand the state a loaded subtitle file leaves behind: cues, active flag and current
  // index.
  fileCues.Cues = {SubtitleCue{0, 9000, "from the file"}};
  display.Active = true;  // as LoadSubtitleFile leaves it
  display.CurrentCueIndex = 0;
  engine.SetCurrentPosition(MsToEngineTime(1500));
  display.CueStep(engine.GetCurrentPosition());
  // This step must see that file cues are active and give up the embedded track in both the
  // control and the engine; otherwise it would draw over the text CueStep has just placed.
  control.EmbeddedCueStep();
  EXPECT_EQ(display.Label.Text, "from the file");
  EXPECT_EQ(control.EmbeddedTrack(), 0);
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Subtitle), 0);

  // A picture track is the engine's to draw: the label stays blank.
  ASSERT_TRUE(control.ChooseSubtitles(3).ok());
  // EmbeddedTrack names a track whose text the control draws, so it stays 0 here while the engine
  // has track 3 selected.
  EXPECT_EQ(control.EmbeddedTrack(), 0);
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Subtitle), 3);
}

TEST_F(TrackControlTest, AFileBesideTheVideoWinsAndTheMemoryComesFirst) {
  // Audio not preferred: subtitles would be chosen, but a subtitle file was
  // loaded for the video.
  control.SetPreferences({{"eng"}, {"ukr"}});
  Open({}, /*fileFound=*/true);
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Subtitle), 0);
  Open({}, false);
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Subtitle), 2);
  EXPECT_EQ(control.EmbeddedTrack(), 2);

  // What the user chose for the file before wins over the languages.
  Open(RememberedTracks{2, 0, true});
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Audio), 2);
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Subtitle), 0);
  EXPECT_EQ(control.EmbeddedTrack(), 0);
  // The file beside the video wins over a remembered track too.
  Open(RememberedTracks{0, 2, true}, true);
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Subtitle), 0);
  // A new open forgets the embedded track of the one before.
  ASSERT_TRUE(control.ChooseSubtitles(1).ok());
  // With a subtitle file found, the remembered audio track is still restored; the file takes
  // precedence over subtitles only.
  Open(RememberedTracks{1, 0, false}, true);
  EXPECT_EQ(control.EmbeddedTrack(), 0);
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Audio), 1);
}

TEST_F(TrackControlTest, CyclesAndChaptersAndTheChoiceToRemember) {
  Open();
  // Tracks picked by the program do not count as a user choice, so there is nothing to remember
  // until a cycle or a menu choice is made.
  EXPECT_FALSE(control.UserChoice().has_value());
  control.CycleAudio();
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Audio), 2);
  control.CycleSubtitles();
  EXPECT_EQ(engine.SelectedTrack(TrackKind::Subtitle), 1);
  ASSERT_TRUE(control.UserChoice().has_value());
  EXPECT_EQ(control.UserChoice()->AudioId, 2);
  EXPECT_EQ(control.UserChoice()->SubtitleId, 1);
  EXPECT_TRUE(control.UserChoice()->SubtitleChosen);

  engine.SetCurrentPosition(MsToEngineTime(1000));
  EXPECT_EQ(control.NextChapterTarget(), MsToEngineTime(4000));
  EXPECT_EQ(control.PreviousChapterTarget(), MsToEngineTime(0));
  EXPECT_EQ(control.ChapterTarget(1), MsToEngineTime(4000));
  // Chapter targets are indexed from 0 and the file has two, so 2 and -1 lie just outside on
  // either side.
  EXPECT_FALSE(control.ChapterTarget(2).has_value());
  EXPECT_FALSE(control.ChapterTarget(-1).has_value());
}

TEST(FileMemory, RemembersTracksPerFileAcrossRuns) {
  test::TempDir dir;
  // The tab and the newline are the separators of the stored format, so a path that holds them
  // must be escaped on writing and restored on reading.
  const std::string odd = "/films/tab\there%and\nnewline.mkv";
  {
    // The inner block ends this object before the second one loads, so what is found later can
    // come from disk alone. Update stores the record itself; there is no separate save call.
    FileMemory memory(dir.path() + "/cfg");
    ASSERT_TRUE(memory.Load().ok());  // nothing yet
    EXPECT_FALSE(memory.Find("/a.mkv").has_value());
    ASSERT_TRUE(memory.Update("/a.mkv", TrackFields({2, 0, true})).ok());
    ASSERT_TRUE(memory.Update(odd, TrackFields({0, 3, true})).ok());
    ASSERT_TRUE(memory.Update("/a.mkv", {{"resume", "1234"}}).ok());  // other fields join
  }
  FileMemory again(dir.path() + "/cfg");
  ASSERT_TRUE(again.Load().ok());
  const std::optional<FileRecord> a = again.Find("/a.mkv");
  ASSERT_TRUE(a.has_value());
  EXPECT_EQ(a->at("resume"), "1234");
  const std::optional<RememberedTracks> tracks = TracksOf(*a);
  ASSERT_TRUE(tracks.has_value());
  EXPECT_EQ(tracks->AudioId, 2);
  // Id 0 together with the flag survives the round trip, which keeps "subtitles off" apart from
  // "never chosen".
  EXPECT_TRUE(tracks->SubtitleChosen);
  EXPECT_EQ(tracks->SubtitleId, 0);
  const std::optional<FileRecord> o = again.Find(odd);
  ASSERT_TRUE(o.has_value());
  EXPECT_EQ(TracksOf(*o)->SubtitleId, 3);
  // The odd path must not have been cut at its tab into a shorter key.
  EXPECT_FALSE(again.Find("/films/tab").has_value());

  // Damaged lines are skipped; the last of two lines for a path counts.
  const auto records = FileMemory::Decode(
      "# x\n\tsub=1\n/b.mkv\taudio=x1\tsub=2\t=3\tjunk\n/c.mkv\taudio=1\n/c.mkv\taudio=4\n");
  // The comment line and the line without a path give no record. In the /b.mkv line the field
  // without a name and the word without "=" are passed over, and the rest of the line still
  // counts.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].first, "/b.mkv");
  EXPECT_FALSE(TracksOf(records[0].second)->AudioId);  // "x1" is no number
  EXPECT_EQ(TracksOf(records[0].second)->SubtitleId, 2);
  EXPECT_EQ(TracksOf(records[1].second)->AudioId, 4);
  // A record that holds other fields alone has no tracks to restore.
  EXPECT_FALSE(TracksOf(FileRecord{{"resume", "5"}}).has_value());
}

TEST(FileMemory, KeepsTheFilesUsedLast) {
  test::TempDir dir;
  FileMemory memory(dir.path());
  // Five records more than the limit push out the five oldest, /f0 to /f4, so /f5 is the oldest
  // one left.
  for (size_t i = 0; i < kMaxFileRecords + 5; ++i)
    ASSERT_TRUE(memory.Update("/f" + std::to_string(i), {{"audio", "1"}}).ok());
  EXPECT_EQ(memory.Count(), kMaxFileRecords);
  EXPECT_FALSE(memory.Find("/f0").has_value());
  EXPECT_TRUE(memory.Find("/f5").has_value());
  FileMemory again(dir.path());
  ASSERT_TRUE(again.Load().ok());
  // The limit holds for the stored file too, not just for the list in memory.
  EXPECT_EQ(again.Count(), kMaxFileRecords);
}

}  // namespace
}  // namespace tandomo
