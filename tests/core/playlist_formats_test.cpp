// Other players' playlists: each form read with relative and absolute entries
// and addresses, in file order; what cannot be opened reported once.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/lifecycle/hand_off.h"
#include "core/playlist/display_name.h"
#include "core/playlist/playlist.h"
#include "core/playlist/playlist_file_load.h"
#include "core/playlist/playlist_file_save.h"
#include "core/playlist/playlist_format.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace tandomo {
namespace {

using test::TempDir;
using Paths = std::vector<std::string>;

// Reduces a playlist to its paths, so order and content can be compared in one step without the
// display names.
Paths FilePaths(const Playlist& playlist) {
  Paths paths;
  for (const PlaylistEntry& entry : playlist.Entries()) paths.push_back(entry.FilePath);
  return paths;
}

// Two files lie under the folder the lists are written to and one lies outside it. The first two
// can be named relative to a list, the third is given by its full path.
struct Fixture {
  TempDir dir;
  std::string a, b, c;
  Fixture() {
    a = dir.Write("Lists/a clip.avi", "x");
    b = dir.Write("Lists/Sub/b.mkv", "x");
    c = dir.Write("Elsewhere/c.mp4", "x");
  }
};

// All the forms describe the same four entries, so one set of path checks serves every row and
// only the titles differ.
TEST(PlaylistFormats, EachFormReadsRelativeAbsoluteAndAddressEntriesInOrder) {
  Fixture f;
  const std::string stream = "http://radio.example/live?x=1&y=2";
  struct Case {
    const char* name;
    std::string text;
    Paths titles;  // the display names the list gives, "" for none
  };
  // Each row also carries its form's oddities: CRLF, blank and comment lines in M3U, a byte order
  // mark in M3U8, PLS keys out of order and in lower case, and percent escapes, entities, CDATA
  // and a title after its location in XSPF. In PLS the number sets the order: File2 stands before
  // file1 but comes out second. An address without a title shows itself as its name.
  const Case cases[] = {
      {"list.m3u",
       "a clip.avi\r\nSub/b.mkv\r\n# a comment\r\n\r\n" + f.c + "\r\n" + stream + "\r\n",
       {"", "", "", stream}},
      {"list.m3u8",
       "\xEF\xBB\xBF#EXTM3U\n#EXTINF:12,Перший\na clip.avi\n#EXTINF:-1,Second one\nSub/b.mkv\n" +
           f.c + "\n#EXTINF:0,Live\n" + stream + "\n",
       {"Перший", "Second one", "", "Live"}},
      {"list.pls",
       "[playlist]\nFile2=Sub/b.mkv\nTitle2=Two\nfile1=a clip.avi\nFile3=" + f.c +
           "\nFile4=" + stream + "\nNumberOfEntries=4\nVersion=2\n",
       {"", "Two", "", stream}},
      {"list.xspf",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><title>All</title><trackList>\n"
       " <track><title>A &amp; B</title><location>a%20clip.avi</location></track>\n"
       " <track><location>Sub/b.mkv</location></track>\n"
       " <track><location>file://" +
           f.dir.File("Elsewhere/c.mp4") +
           "</location></track>\n"
           " <track><location><![CDATA[http://radio.example/live?x=1&y=2]]></location>"
           "<title>&#x41;ir</title></track>\n"
           "</trackList></playlist>\n",
       {"A & B", "", "", "Air"}},
      // A list under a name that does not tell its form, known by its start.
      {"list.txt",
       "#EXTM3U\na clip.avi\nSub/b.mkv\n" + f.c + "\n" + stream + "\n",
       {"", "", "", stream}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is written into Lists because relative entries count from the list's own folder,
    // not from the working directory.
    const std::string list = f.dir.Write(std::string("Lists/") + c.name, c.text);
    std::vector<PlaylistEntry> entries;
    ASSERT_TRUE(BuildPlaylistFileEntries(list, &entries).ok());
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].FilePath, f.a);
    EXPECT_EQ(entries[1].FilePath, f.b);
    EXPECT_EQ(entries[2].FilePath, f.c);
    EXPECT_EQ(entries[3].FilePath, stream);  // kept as an address, not made absolute
    for (size_t i = 0; i < 4; ++i) {
      // An empty expected title means that the list gave none, so there is nothing to compare.
      if (!c.titles[i].empty()) {
        EXPECT_EQ(entries[i].DisplayName, c.titles[i]) << i;
      }
    }
    // Entries without a title get the display name of their file.
    EXPECT_EQ(entries[2].DisplayName, BuildEntry(f.c)->DisplayName);
  }
}

// A failed status here does not mean an empty playlist: the readable entries are loaded, in order
// and with their played flags, and the error only tells what was left out. A caller must not throw
// the list away on it.
TEST(PlaylistFormats, UnreadableEntriesAreLeftOutAndReportedOnce) {
  Fixture f;
  const std::string list =
      f.dir.Write("Lists/gaps.m3u8", "#EXTM3U\ngone1.avi\na clip.avi\n/no/such/x.avi\nSub/b.mkv\n");
  Playlist playlist;
  const Status status = playlist.LoadPlaylistFile(list);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.code(), ErrorCode::CannotOpen);
  // One message for both, naming the count and the first.
  EXPECT_NE(status.message().find('2'), std::string::npos) << status.message();
  // A relative entry is reported by its resolved path, which shows the user where the file was
  // looked for.
  EXPECT_NE(status.message().find(f.dir.File("Lists/gone1.avi")), std::string::npos)
      << status.message();
  EXPECT_EQ(FilePaths(playlist), (Paths{f.a, f.b}));
  EXPECT_EQ(playlist.PlayedFlags().size(), 2u);

  const std::string one =
      f.dir.Write("Lists/one.pls", "[playlist]\nFile1=gone.avi\nFile2=a clip.avi\n");
  Playlist single;
  const Status oneStatus = single.LoadPlaylistFile(one);
  ASSERT_FALSE(oneStatus.ok());
  // With a single missing file the plain message is used, without a count.
  EXPECT_EQ(oneStatus.message(), "Cannot open file " + f.dir.File("Lists/gone.avi"));
  EXPECT_EQ(FilePaths(single), (Paths{f.a}));
}

TEST(PlaylistFormats, BadAndOddListsNeverCrash) {
  Fixture f;
  // Having no entries is not an error by itself. An empty M3U and one with comments only are good
  // lists, while XML that breaks off and binary data are failures. PLS keys without a usable
  // number (0, X or one past 32 bits) are passed over, and the list still counts as read.
  const struct {
    const char* name;
    std::string text;
    size_t entries;
    bool ok;
  } cases[] = {
      {"empty.m3u", "", 0, true},
      {"only-comments.m3u8", "#EXTM3U\n#EXTINF:1,\n", 0, true},
      {"no-tracklist.xspf", "<playlist xmlns=\"http://xspf.org/ns/0/\">", 0, false},
      {"cut.xspf", "<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList><track><location>a%20cl",
       0, false},
      {"bad-escape.xspf",
       "<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList><track><location>a%2"
       "</location></track><track/><track><location>&#xD800;&bogus;</location></track>"
       "</trackList></playlist>",
       0, false},
      {"pls-numbers.pls", "[playlist]\nFile0=a clip.avi\nFileX=a clip.avi\nFile99999999999=a\n", 0,
       true},
      {"binary.m3u", std::string("\0\xff\xfe\n\n", 5), 0, false},
  };
  // The entries are checked after failures too: a list cut in the middle of a location must not
  // hand over the half it had read.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string list = f.dir.Write(std::string("Lists/") + c.name, c.text);
    std::vector<PlaylistEntry> entries;
    const Status status = BuildPlaylistFileEntries(list, &entries);
    EXPECT_EQ(status.ok(), c.ok) << (status.ok() ? "" : status.message());
    EXPECT_EQ(entries.size(), c.entries);
  }
  std::vector<PlaylistEntry> entries;
  EXPECT_EQ(BuildPlaylistFileEntries(f.dir.File("missing.m3u"), &entries).message(),
            "Cannot open file " + f.dir.File("missing.m3u"));
}

TEST(PlaylistFormats, LocationsResolve) {
  // Percent escapes are undone only for file addresses: "a%20b" becomes "a b" there, but stays as
  // it is in an https address, which goes to the server unchanged. Backslashes in a relative name
  // turn into slashes. The scheme is matched without regard to case.
  const struct {
    const char* folder;
    const char* location;
    const char* resolved;
  } cases[] = {
      {"/l/", "a.avi", "/l/a.avi"},
      {"/l", "sub/a.avi", "/l/sub/a.avi"},
      {"/l/", "/abs/a.avi", "/abs/a.avi"},
      {"/l/", "sub\\a.avi", "/l/sub/a.avi"},
      {"/l/", "file:///abs/a%20b.avi", "/abs/a b.avi"},
      {"/l/", "file://localhost/abs/a.avi", "/abs/a.avi"},
      {"/l/", "FILE:///x.avi", "/x.avi"},
      {"/l/", "https://h/a%20b", "https://h/a%20b"},
      {"/l/", "rtsp://cam:554/x", "rtsp://cam:554/x"},
      // Only the schemes the player opens are addresses; any other is a name.
      {"/l/", "smb://server/share/a.mkv", "/l/smb://server/share/a.mkv"},
      {"/l/", "weird name://x", "/l/weird name://x"},
      {"/l/", "1http://x", "/l/1http://x"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveLocation(c.folder, c.location), c.resolved) << c.location;
}

// The list's name ends in capitals to show that the newer forms are known in any case, unlike
// .m4u.
TEST(PlaylistFormats, TakenWhereverAnM4uIs) {
  Fixture f;
  const std::string list = f.dir.Write("Lists/x.M3U", "a clip.avi\nSub/b.mkv\n");
  // A drop or a passed path.
  Playlist dropped;
  ASSERT_TRUE(dropped.AddFile(f.c).ok());
  const Result<int> first = dropped.AddPath(list);
  ASSERT_TRUE(first.ok());
  // The result is the index of the first entry added: one file was there already, so the list
  // starts at 1.
  EXPECT_EQ(*first, 1);
  EXPECT_EQ(FilePaths(dropped), (Paths{f.c, f.a, f.b}));
  // A second start's hand-off replaces the list, as an .m4u does.
  test::ScriptedPrompter prompter;
  AcceptHandOff(list, dropped, prompter, nullptr);
  EXPECT_EQ(FilePaths(dropped), (Paths{f.a, f.b}));
  // The Part's own rule stays: ".M4U" in capitals is an ordinary file.
  EXPECT_FALSE(IsPlaylistFileName("/x/list.M4U"));
  // The two rules differ in place as well: ".m4u" counts in the middle of a name, while the other
  // endings must come last, so "list.m3u.txt" is no playlist.
  EXPECT_TRUE(IsPlaylistFileName("/x/list.m4u.bak"));
  EXPECT_TRUE(IsPlaylistFileName("/x/list.Xspf"));
  EXPECT_FALSE(IsPlaylistFileName("/x/list.m3u.txt"));
}

// The name chosen for saving decides the form. A known ending is kept as typed, and a name without
// one gets .m4u.
TEST(PlaylistFormats, SavedAsM3u8AndReadBack) {
  Fixture f;
  Playlist playlist;
  ASSERT_TRUE(playlist.AddFile(f.a).ok());
  ASSERT_TRUE(playlist.AddFile(f.c).ok());
  EXPECT_EQ(ListNameForSave("/x/saved.M3U8"), "/x/saved.M3U8");
  EXPECT_EQ(ListNameForSave("/x/saved"), "/x/saved.m4u");
  const std::string out = f.dir.File("saved.m3u8");
  ASSERT_TRUE(SaveListFile(out, playlist.Entries()).ok());
  const std::string text = test::ReadFileBytes(out);
  // Searching backwards from position 0 can match only at the start, so this tests how the text
  // begins.
  EXPECT_EQ(text.rfind("#EXTM3U\n#EXTINF:-1,", 0), 0u) << text;
  std::vector<PlaylistEntry> back;
  ASSERT_TRUE(BuildPlaylistFileEntries(out, &back).ok());
  ASSERT_EQ(back.size(), 2u);
  // Whole entries are compared, so the display name has to survive the file along with the path.
  EXPECT_EQ(back[0], playlist.At(0));
  EXPECT_EQ(back[1], playlist.At(1));
  // Every form's writer gives what its reader reads.
  for (const PlaylistFormat* form : {&M3uFormat(), &PlsFormat(), &XspfFormat()}) {
    const std::string bytes = form->Save(playlist.Entries());
    // Plain M3U is excused because it need not begin with a mark that tells it apart. The other
    // two must be recognisable from their own output.
    EXPECT_TRUE(form->HasMagic(bytes) || form == &M3uFormat()) << form->Extension();
    const Result<std::vector<ListedItem>> items = form->Load(bytes);
    ASSERT_TRUE(items.ok());
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[1].Location.find("c.mp4") != std::string::npos, true) << form->Extension();
  }
}

// Names that a line of an M3U or PLS list cannot hold as they stand (Linux
// allows line ends and blanks in file names; a tag's title may hold line
// ends): every form reads back the same locations, and no title line is
// taken for an entry.
TEST(PlaylistFormats, NamesALineCannotHoldComeBackWhole) {
  // A raw line end would split the first path in two, and trimming would take the blank before
  // ".avi" or the tab. The third title holds a line end followed by an address, which would turn
  // into an entry of its own if written unchanged. "100%" checks that a literal percent sign is
  // not read as an escape.
  const std::vector<PlaylistEntry> entries = {
      {.FilePath = "/v/two\nlines.avi", .DisplayName = "Two lines"},
      {.FilePath = "/v/ends in a blank .avi", .DisplayName = "Blank"},
      {.FilePath = "/v/tab\there.avi", .DisplayName = "Title\r\nhttp://evil/x"},
      {.FilePath = "/v/100%.avi", .DisplayName = "Percent"},
      {.FilePath = "http://h/live?a=1", .DisplayName = "Live"},
  };
  for (const PlaylistFormat* form : {&M3u8Format(), &PlsFormat(), &XspfFormat()}) {
    const Result<std::vector<ListedItem>> items = form->Load(form->Save(entries));
    ASSERT_TRUE(items.ok()) << form->Extension();
    // Five entries in and five out: an extra one would mean that part of a title or path was read
    // as a location.
    ASSERT_EQ(items->size(), entries.size()) << form->Extension();
    // A writer may store a path in escaped form, so it is compared after resolving. The paths are
    // absolute or addresses, so the folder passed in has no effect on them.
    for (size_t i = 0; i < entries.size(); ++i)
      EXPECT_EQ(ResolveLocation("/l/", (*items)[i].Location), entries[i].FilePath)
          << form->Extension() << " " << i;
  }
}

// An address has no file on disk to look for, so it must pass both loads without being reported as
// missing, and keep its place between the two files.
TEST(PlaylistFormats, AnAddressSurvivesTheAutoSavedList) {
  Fixture f;
  const std::string list =
      f.dir.Write("Lists/s.m3u", "a clip.avi\nhttp://radio.example/live\nSub/b.mkv\n");
  Playlist playlist;
  ASSERT_TRUE(playlist.LoadPlaylistFile(list).ok());
  const std::string saved = f.dir.File("Tmp.m4u");
  ASSERT_TRUE(playlist.SavePlaylistFile(saved).ok());
  Playlist again;
  ASSERT_TRUE(again.LoadPlaylistFile(saved).ok());  // the address does not stop the load
  EXPECT_EQ(FilePaths(again), (Paths{f.a, "http://radio.example/live", f.b}));
}

// The tool prints one entry a line, the path, a tab and the title. The tab stays when the list
// gives no title, so each line has two fields; the file's own display name is not put in its
// place.
TEST(PlaylistFormats, ToolShowsEveryForm) {
  Fixture f;
  const std::string m3u =
      f.dir.Write("Lists/t.m3u8", "#EXTM3U\n#EXTINF:5,Title A\na clip.avi\nhttp://h/s\n");
  const test::ToolRun run = test::RunTool(f.dir, {"playlist", "show", m3u});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, f.a + "\tTitle A\nhttp://h/s\t\n");
  const std::string xspf =
      f.dir.Write("Lists/t.xspf",
                  "<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList><track><location>Sub/b.mkv"
                  "</location></track></trackList></playlist>");
  const test::ToolRun x = test::RunTool(f.dir, {"playlist", "show", xspf});
  ASSERT_EQ(x.status, 0) << x.err;
  EXPECT_EQ(x.out, f.b + "\t\n");
}

}  // namespace
}  // namespace tandomo
