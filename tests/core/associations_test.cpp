/*
 * Tests how file associations are written to and read from a registry-like key store: the AVI
 * class, the other video kinds that point to it, the playlist class and the folder entry. The
 * usual course is to seed some keys, write a set of boxes, check the raw keys and read the boxes
 * back. What another player had set is expected to be saved under a second value name and to come
 * back on unticking. The fixture gives each test a store in a temporary home; tests that loop over
 * cases make a fresh one per case.
 */
#include "core/associations/associations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace tandomo {
namespace {

using test::ScopedXdgHome;

constexpr RegistryRoot kCr = RegistryRoot::ClassesRoot;
const char* const kExe = "/opt/tandomo/bin/tandomo";
// The file command ends in %L and the folder command below in %1. The tests use this difference to
// tell the two forms apart.
const char* const kOpen = "\"/opt/tandomo/bin/tandomo\" \"%L\"";
const char* const kDir = "\"/opt/tandomo/bin/tandomo\" \"%1\"";
const char* const kOtherPlayer = "\"/usr/bin/otherplayer\" \"%L\"";
const char* const kAviOpen = "\\AVIFile\\shell\\open\\command";
const char* const kAviPlay = "\\AVIFile\\shell\\play\\command";
const char* const kClassOpen = "\\TandomoFile\\shell\\Open\\command";

class AssociationsTest : public ::testing::Test {
 protected:
  std::string Get(const std::string& key, const std::string& name = "") const {
    return store.ReadString(kCr, key, name);
  }
  // An ASSERT in a helper leaves only the helper, so the test itself goes on after a failed write.
  void Set(const std::string& key, const std::string& name, const std::string& value) {
    ASSERT_TRUE(store.WriteString(kCr, key, name, value));
  }
  void Write(const AssociationBoxes& boxes) {
    ASSERT_TRUE(WriteAssociations(store, context, boxes));
  }
  // ASSERT needs a void function, so a failed read is recorded with EXPECT and the passed state is
  // returned. That state also matters on success: some boxes keep it when the store does not
  // decide them.
  AssociationBoxes Read(AssociationBoxes current = {}) {
    Result<AssociationBoxes> boxes = ReadAssociations(store, context, current);
    EXPECT_TRUE(boxes.ok());
    return boxes.ok() ? *boxes : current;
  }

  // Declared before the store, whose file lies in this home, so it is made first and removed last.
  ScopedXdgHome home;
  KeyValueStore store{home.dir().File("store")};
  AssociationContext context{kExe, false};
};

TEST(AssociationCommandsTest, QuoteThePathAndThePlaceholder) {
  EXPECT_EQ(OpenCommand(kExe), kOpen);
  EXPECT_EQ(DirectoryCommand(kExe), kDir);
}

TEST_F(AssociationsTest, AviTakesOverAnotherPlayersCommandAndGivesItBack) {
  Set(".avi", "", "avifile");
  Set(kAviOpen, "", kOtherPlayer);
  AssociationBoxes boxes;
  boxes.AviFile = true;
  Write(boxes);
  EXPECT_EQ(Get(kAviOpen), kOpen);
  EXPECT_EQ(Get(kAviOpen, "VideoTmp"), kOtherPlayer);
  // The extension already named avifile, so no saved class is added beside its default value.
  EXPECT_EQ(store.ValueNames(kCr, ".avi"), std::vector<std::string>{""});
  EXPECT_TRUE(Read().AviFile);

  boxes.AviFile = false;
  Write(boxes);
  EXPECT_EQ(Get(kAviOpen), kOtherPlayer);
  EXPECT_EQ(Get(kAviOpen, "videotmp"), "");
  EXPECT_FALSE(Read().AviFile);
}

// Here the extension itself belongs to another class, so its old class name is what has to be
// saved and put back.
TEST_F(AssociationsTest, AviExtensionOfAnotherClassIsSavedAndRestored) {
  Set(".avi", "", "VLC.avi");
  AssociationBoxes boxes;
  boxes.AviFile = true;
  Write(boxes);
  EXPECT_EQ(Get(".avi"), "avifile");
  EXPECT_EQ(Get(".avi", "videotmp"), "VLC.avi");
  boxes.AviFile = false;
  Write(boxes);
  EXPECT_EQ(Get(".avi"), "VLC.avi");
}

// With a separate play verb both commands are taken over and restored. The saved copy of the play
// command stays in the store after unticking, while that of the open command goes.
TEST_F(AssociationsTest, SeparatePlayVerbIsSavedAndRestoredToo) {
  context.SeparatePlayVerb = true;
  Set(kAviOpen, "", kOtherPlayer);
  Set(kAviPlay, "", "\"/usr/bin/otherplayer\" /play \"%L\"");
  AssociationBoxes boxes;
  boxes.AviFile = true;
  Write(boxes);
  EXPECT_EQ(Get(kAviPlay), kOpen);
  EXPECT_EQ(Get(kAviPlay, "VideoTmp"), "\"/usr/bin/otherplayer\" /play \"%L\"");
  EXPECT_EQ(Get(kAviOpen), kOpen);

  boxes.AviFile = false;
  Write(boxes);
  EXPECT_EQ(Get(kAviPlay), "\"/usr/bin/otherplayer\" /play \"%L\"");
  EXPECT_EQ(Get(kAviPlay, "VideoTmp"), "\"/usr/bin/otherplayer\" /play \"%L\"");
  EXPECT_EQ(Get(kAviOpen), kOtherPlayer);
  EXPECT_EQ(Get(kAviOpen, "VideoTmp"), "");
}

// A command that runs a tandomo from another folder counts as the program's own. Saving it would
// later restore a stale path as if it were another player's, so VideoTmp has to stay empty.
TEST_F(AssociationsTest, OwnCommandOfAnEarlierPathIsOverwrittenWithoutSaving) {
  struct Case {
    bool separatePlayVerb;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    ScopedXdgHome fresh;
    KeyValueStore local{fresh.dir().File("store")};
    AssociationContext ctx{kExe, c.separatePlayVerb};
    ASSERT_TRUE(local.WriteString(kCr, kAviOpen, "", "\"/home/u/old/tandomo\" \"%L\""));
    AssociationBoxes boxes;
    boxes.AviFile = true;
    ASSERT_TRUE(WriteAssociations(local, ctx, boxes));
    EXPECT_EQ(local.ReadString(kCr, kAviOpen, ""), kOpen) << c.separatePlayVerb;
    EXPECT_EQ(local.ReadString(kCr, kAviOpen, "VideoTmp"), "") << c.separatePlayVerb;
    // The play command is written only under the separate verb; otherwise the key is absent and
    // reads as empty.
    EXPECT_EQ(local.ReadString(kCr, kAviPlay, ""), c.separatePlayVerb ? kOpen : "");
  }
}

// While the AVI command is not the program's, reading returns the video boxes as they were passed
// in. Ticking MPEG alone still links both extensions to avifile; .mpeg had no class before, so
// only .mpg gets a saved one.
TEST_F(AssociationsTest, VideoKindsKeepTheirStateWhileAviIsNotOurs) {
  AssociationBoxes current;
  current.MpegFile = true;
  current.MovFile = false;
  current.RmFile = true;
  const AssociationBoxes read = Read(current);
  EXPECT_TRUE(read.MpegFile);
  EXPECT_FALSE(read.MovFile);
  EXPECT_TRUE(read.RmFile);

  AssociationBoxes boxes;
  boxes.MpegFile = true;
  Set(".mpg", "", "mpgfile");
  Write(boxes);
  EXPECT_EQ(Get(".mpeg"), "avifile");
  EXPECT_EQ(Get(".mpg"), "avifile");
  EXPECT_EQ(Get(".mpeg", "videotmp"), "");
  EXPECT_EQ(Get(".mpg", "videotmp"), "mpgfile");
}

// A video kind is on when its extension names avifile and the AVI open command is the program's.
// One extension is linked per case, in mixed case for two of them.
TEST_F(AssociationsTest, VideoKindsAreReadThroughTheAviClass) {
  struct Case {
    const char* extension;
    bool AssociationBoxes::*box;
  };
  const Case cases[] = {{".MPEG", &AssociationBoxes::MpegFile},
                        {".mov", &AssociationBoxes::MovFile},
                        {".Rm", &AssociationBoxes::RmFile}};
  for (const Case& c : cases) {
    ScopedXdgHome fresh;
    KeyValueStore local{fresh.dir().File("store")};
    ASSERT_TRUE(local.WriteString(kCr, kAviOpen, "", kOpen));
    ASSERT_TRUE(local.WriteString(kCr, c.extension, "", "avifile"));
    AssociationBoxes current;
    // All three start on, so the two without a link must be switched off by the read itself.
    current.MpegFile = current.MovFile = current.RmFile = true;
    Result<AssociationBoxes> read = ReadAssociations(local, context, current);
    ASSERT_TRUE(read.ok());
    EXPECT_TRUE(read->AviFile) << c.extension;
    EXPECT_EQ(read->MpegFile, c.box == &AssociationBoxes::MpegFile) << c.extension;
    EXPECT_EQ(read->MovFile, c.box == &AssociationBoxes::MovFile) << c.extension;
    EXPECT_EQ(read->RmFile, c.box == &AssociationBoxes::RmFile) << c.extension;
  }
}

TEST_F(AssociationsTest, UntickedKindsAreRestoredOnlyWhileTheClassIsOurs) {
  Set(".mov", "", "avifile");
  Set(".mov", "videotmp", "QuickTime.mov");
  AssociationBoxes boxes;
  Write(boxes);
  EXPECT_EQ(Get(".mov"), "avifile");  // the class is not the program's

  // With the program's command in the class, the same unticked boxes now bring back the saved
  // class.
  Set(kClassOpen, "", kOpen);
  Write(boxes);
  EXPECT_EQ(Get(".mov"), "QuickTime.mov");
}

// The default verb and the play label seeded under avifile are expected again in the new class.
TEST_F(AssociationsTest, PlaylistsTickedMakeTheClassUntickedRemoveOnlyTheLink) {
  Set("\\avifile\\shell", "", "open");
  Set("\\avifile\\shell\\play", "", "&Play");
  Set("\\TandomoFile", "Continue", "1");
  AssociationBoxes boxes;
  boxes.M4uPlaylists = true;
  Write(boxes);
  EXPECT_EQ(Get(".m4u"), "TandomoFile");
  EXPECT_EQ(Get("\\TandomoFile"), "Tandomo File");
  EXPECT_EQ(Get("\\TandomoFile\\DefaultIcon"), "/opt/tandomo/bin/tandomo,0");
  EXPECT_EQ(Get(kClassOpen), kOpen);
  EXPECT_EQ(Get("\\TandomoFile\\shell\\Play\\command"), kOpen);
  EXPECT_EQ(Get("\\TandomoFile\\shell\\Play"), "&Play");
  EXPECT_EQ(Get("\\TandomoFile\\shell"), "open");
  EXPECT_TRUE(Read().M4uPlaylists);

  // Unticking deletes the extension key but leaves the class, its commands and the unrelated
  // Continue value. A missing link then reads as off even when the passed state says on.
  boxes.M4uPlaylists = false;
  Write(boxes);
  EXPECT_FALSE(store.KeyExists(kCr, ".m4u"));
  EXPECT_EQ(Get(kClassOpen), kOpen);
  EXPECT_EQ(Get("\\TandomoFile\\DefaultIcon"), "/opt/tandomo/bin/tandomo,0");
  EXPECT_EQ(Get("\\TandomoFile", "Continue"), "1");
  AssociationBoxes current;
  current.M4uPlaylists = true;
  EXPECT_FALSE(Read(current).M4uPlaylists);
}

// Without a separate play verb the AVI class's verb is copied as it is. With one, "Open" gives
// "play", while "play" and an empty verb give "open".
TEST_F(AssociationsTest, DefaultVerbOfTheClassUnderThePlayVerbRule) {
  struct Case {
    const char* aviVerb;
    bool separatePlayVerb;
    const char* expected;
  };
  const Case cases[] = {
      {"Open", false, "Open"}, {"Open", true, "play"}, {"play", true, "open"}, {"", true, "open"}};
  for (const Case& c : cases) {
    ScopedXdgHome fresh;
    KeyValueStore local{fresh.dir().File("store")};
    ASSERT_TRUE(local.WriteString(kCr, "\\avifile\\shell", "", c.aviVerb));
    AssociationBoxes boxes;
    boxes.M4uPlaylists = true;
    ASSERT_TRUE(WriteAssociations(local, {kExe, c.separatePlayVerb}, boxes));
    EXPECT_EQ(local.ReadString(kCr, "\\TandomoFile\\shell", ""), c.expected) << c.aviVerb;
  }
}

// A class whose command has the %1 form loses its icon, its shell keys and the .m4u link when
// nothing is ticked. Its own Timer value must survive, so the class key cannot simply be deleted
// with all its values.
TEST_F(AssociationsTest, ClassWithTheFolderFormOfTheCommandIsRemovedWhole) {
  Set(kClassOpen, "", kDir);
  Set("\\TandomoFile\\DefaultIcon", "", "x,0");
  Set("\\TandomoFile\\shell\\Play\\command", "", kDir);
  Set(".m4u", "", "TandomoFile");
  Set("\\TandomoFile", "Timer", "3000");
  Write({});
  for (const char* key : {".m4u", "\\TandomoFile\\DefaultIcon", "\\TandomoFile\\shell"})
    EXPECT_FALSE(store.KeyExists(kCr, key)) << key;
  EXPECT_EQ(Get("\\TandomoFile", "Timer"), "3000");
}

TEST_F(AssociationsTest, DirectoryTickedAddsTheFolderEntryUntickedRemovesBothKeys) {
  AssociationBoxes boxes;
  boxes.Directory = true;
  Write(boxes);
  EXPECT_EQ(Get("\\Directory\\shell\\PlayDir"), "Play Directory in Tandomo");
  EXPECT_EQ(Get("\\Directory\\shell\\PlayDir\\command"), kDir);
  EXPECT_TRUE(Read().Directory);

  boxes.Directory = false;
  Write(boxes);
  EXPECT_FALSE(store.KeyExists(kCr, "\\Directory\\shell\\PlayDir\\command"));
  EXPECT_FALSE(store.KeyExists(kCr, "\\Directory\\shell\\PlayDir"));
  EXPECT_FALSE(Read().Directory);
}

// The boxes are written for an old path with the update flag set. Reading with the current path
// then rewrites the commands, so this read changes the store; the other player's saved command
// must come through unchanged.
TEST_F(AssociationsTest, PathUpdateBringsTheProgramsCommandsToTheNewPath) {
  AssociationBoxes boxes;
  boxes.AviFile = boxes.Directory = boxes.M4uPlaylists = boxes.PathUpdate = true;
  Set(kAviOpen, "", kOtherPlayer);
  ASSERT_TRUE(WriteAssociations(store, {"/old/place/tandomo", false}, boxes));
  EXPECT_EQ(Get("\\TandomoFile", "Update"), "1");

  const AssociationBoxes read = Read();
  EXPECT_EQ(Get(kAviOpen), kOpen);
  EXPECT_EQ(Get(kAviOpen, "VideoTmp"), kOtherPlayer);
  EXPECT_EQ(Get("\\Directory\\shell\\PlayDir\\command"), kDir);
  EXPECT_EQ(Get(kClassOpen), kOpen);
  EXPECT_TRUE(read.PathUpdate);
  EXPECT_TRUE(read.AviFile);
  EXPECT_TRUE(read.Directory);
  EXPECT_TRUE(read.M4uPlaylists);
}

// Without the flag the stored commands are compared with the current path, do not match, and are
// left alone.
TEST_F(AssociationsTest, WithoutPathUpdateAMovedProgramSeesItsBoxesOff) {
  AssociationBoxes boxes;
  boxes.AviFile = boxes.Directory = boxes.M4uPlaylists = true;
  ASSERT_TRUE(WriteAssociations(store, {"/old/place/tandomo", false}, boxes));
  const AssociationBoxes read = Read();
  EXPECT_FALSE(read.AviFile);
  EXPECT_FALSE(read.Directory);
  EXPECT_EQ(Get(kAviOpen), "\"/old/place/tandomo\" \"%L\"");
}

TEST_F(AssociationsTest, ShowAndHideWithoutChangesLeaveTheStoreAsItWas) {
  AssociationBoxes boxes;
  boxes.AviFile = boxes.MpegFile = boxes.Directory = boxes.M4uPlaylists = true;
  Set(kAviOpen, "", kOtherPlayer);
  Set(".mpeg", "", "mpegfile");
  Write(boxes);
  // Comparing the bytes of the whole file also catches extra values that a check of single keys
  // would miss.
  const std::string before = test::ReadFileBytes(store.FilePath(kCr));
  Write(Read(boxes));
  EXPECT_EQ(test::ReadFileBytes(store.FilePath(kCr)), before);
  // Starting from empty boxes shows that the store alone is enough to rebuild the state.
  Write(Read({}));
  EXPECT_EQ(test::ReadFileBytes(store.FilePath(kCr)), before);
}

TEST_F(AssociationsTest, AStoreThatCannotBeWrittenIsReported) {
  // The store's folder cannot be created: a file is in the way.
  test::TempDir dir;
  const std::string blocked = dir.Write("file", "x") + "/store";
  KeyValueStore broken{blocked};
  AssociationBoxes boxes;
  boxes.AviFile = true;
  const Status status = WriteAssociations(broken, context, boxes);
  EXPECT_FALSE(status.ok());
}

}  // namespace
}  // namespace tandomo
