// The rows of the filters window for the stage names of a snapshot.

#include "core/playback/filter_stages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tandomo {
namespace {

// A name is hidden when a point in it has no path separator after it, wherever the point stands:
// in "ffdshow 1.2 decoder" the one between 1 and 2 is enough.
TEST(FilterRowsTest, HidesNamesWithAnExtensionAndRenamesTheVideoWindowStage) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    // The number in a row is the stage's index in the full list of names, not the row's place.
    // With "clip.avi" hidden at 0, the first row still carries 1, so a row leads back to its
    // stage.
    std::vector<FilterRow> rows;
  };
  const Case cases[] = {
      {"a file source, a splitter, a decoder and the video window's renderer",
       {"clip.avi", "AVI Splitter", "DivX Decoder Filter", "DSVideoWindowEx1"},
       {{"AVI Splitter", 1}, {"DivX Decoder Filter", 2}, {"VideoRender", 3}}},
      {"a decoder with a version in its name is not listed either",
       {"ffdshow 1.2 decoder", "Default DirectSound Device"},
       {{"Default DirectSound Device", 1}}},
      {"a point followed by a path separator is no extension",
       {"cache.d/stage", "/media/films.old/clip", "/media/films.old/clip.mkv"},
       {{"cache.d/stage", 0}, {"/media/films.old/clip", 1}}},
      {"a name ending in a point still has one", {"stage.", "stage"}, {{"stage", 1}}},
      {"only the exact name is renamed",
       {"DSVideoWindowEx1 ", "dsvideowindowex1", "DSVideoWindowEx1"},
       {{"DSVideoWindowEx1 ", 0}, {"dsvideowindowex1", 1}, {"VideoRender", 2}}},
      {"nothing playing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Comparing the whole vectors checks the order of the rows and their indexes together.
    EXPECT_EQ(FilterRowsFor(c.names), c.rows);
  }
}

}  // namespace
}  // namespace tandomo
