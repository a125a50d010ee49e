// The rows of the filters window for the stage names of a snapshot.

#include "core/playback/filter_stages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandomo {
namespace {

// A row's number is the stage's index in the full list, not its place among the rows shown. With
// clip.avi at 0 and clip.mp3 at 2 hidden, the remaining rows carry 1 and 3; renumbering them would
// point at other stages.
TEST(FilterRowsTest, HidesTheFilesOwnNamesAndRenamesTheVideoWindowStage) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> sources;
    std::vector<FilterRow> rows;
  };
  // Stages are hidden by comparison with the list of sources. A guess from a dot in the name would
  // wrongly drop "RealVideo 2.0" and would miss the source called "clip".
  const Case cases[] = {
      {"a file source, a splitter, a decoder and the video window's renderer",
       {"clip.avi", "AVI Splitter", "DivX Decoder Filter", "DSVideoWindowEx1"},
       {"clip.avi"},
       {{"AVI Splitter", 1}, {"DivX Decoder Filter", 2}, {"VideoRender", 3}}},
      {"decoders with a point in their description stay",
       {"clip.rm", "h263 (H.263 / H.263-1996, H.263+ / H.263-1998 / H.263 version 2)",
        "RealVideo 2.0", "ffdshow 1.2 decoder"},
       {"clip.rm"},
       {{"h263 (H.263 / H.263-1996, H.263+ / H.263-1998 / H.263 version 2)", 1},
        {"RealVideo 2.0", 2},
        {"ffdshow 1.2 decoder", 3}}},
      {"the separate audio file's source goes as well",
       {"clip.avi", "mpeg4", "clip.mp3", "mp3float"},
       {"clip.avi", "clip.mp3"},
       {{"mpeg4", 1}, {"mp3float", 3}}},
      {"a file without an extension is still its own name",
       {"clip", "lavf (avi)"},
       {"clip"},
       {{"lavf (avi)", 1}}},
      {"only the exact name is renamed",
       {"DSVideoWindowEx1 ", "dsvideowindowex1", "DSVideoWindowEx1"},
       {},
       {{"DSVideoWindowEx1 ", 0}, {"dsvideowindowex1", 1}, {"VideoRender", 2}}},
      {"nothing playing", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Comparing whole vectors checks names, indices and order together, and that an empty snapshot
    // gives no rows.
    EXPECT_EQ(FilterRowsFor(c.names, c.sources), c.rows);
  }
}

}  // namespace
}  // namespace tandomo
