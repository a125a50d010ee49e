/*
 * Searches for a subtitle or audio file next to a media file by cutting the media path to a base
 * and trying extensions in a fixed order. The existence check is passed in as a callback, so a set
 * of paths stands in for the disk.
 */
#include "core/playback/companion_files.h"

#include <gtest/gtest.h>

#include <set>

namespace tandomo {
namespace {

// The cut falls where the extension's text first appears: in "/v/x.avi.bak.avi" the extension
// ".avi" is first found right after "/v/x".
TEST(CompanionFiles, BaseNameComesFromTheFirstOccurrenceOfTheExtension) {
  struct Case {
    const char* media;
    const char* base;
  } cases[] = {
      {"/v/film.avi", "/v/film"},       {"/v/a.avi.avi", "/v/a"}, {"/v/noext", "/v/"},
      {"/v/my.film.mkv", "/v/my.film"}, {"/film.avi", "/film"},   {"/v/x.avi.bak.avi", "/v/x"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompanionBase(c.media), c.base) << c.media;
}

TEST(CompanionFiles, SubRipWinsOverSsaAndSami) {
  std::set<std::string> files = {"/v/film.srt", "/v/film.smi", "/v/film.ssa"};
  // Captures the set by reference, so each erase below is seen by the next search.
  auto exists = [&](const std::string& p) { return files.count(p) > 0; };
  CompanionSubtitle found = FindCompanionSubtitle("/v/film.avi", exists);
  EXPECT_EQ(found.Kind, SubtitleKind::SubRip);
  EXPECT_EQ(found.Path, "/v/film.srt");

  files.erase("/v/film.srt");
  EXPECT_EQ(FindCompanionSubtitle("/v/film.avi", exists).Kind, SubtitleKind::Ssa);
  files.erase("/v/film.ssa");
  EXPECT_EQ(FindCompanionSubtitle("/v/film.avi", exists).Path, "/v/film.smi");
  files.clear();
  EXPECT_EQ(FindCompanionSubtitle("/v/film.avi", exists).Kind, SubtitleKind::None);
}

TEST(CompanionFiles, AudioInTheOrderMp3WavWma) {
  std::set<std::string> files = {"/v/film.wav", "/v/film.mp3", "/v/film.wma"};
  auto exists = [&](const std::string& p) { return files.count(p) > 0; };
  EXPECT_EQ(FindCompanionAudio("/v/film.avi", exists), "/v/film.mp3");
  files.erase("/v/film.mp3");
  EXPECT_EQ(FindCompanionAudio("/v/film.avi", exists), "/v/film.wav");
  // Without an extension the folder itself is the base.
  files = {"/v/.wma"};
  EXPECT_EQ(FindCompanionAudio("/v/film", exists), "/v/.wma");
}

}  // namespace
}  // namespace tandomo
