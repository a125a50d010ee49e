/*
 * Works the association boxes out from the class-root store and writes them back to it. Both
 * directions compare stored commands with the strings built from the executable's path, so a
 * command with another path does not count as a match. WriteAssociations runs its steps in order
 * and stops at the first failed write; what was written before stays. The MPEG, MOV and RM kinds
 * have no command of their own: they point their extensions at the AVI class and so depend on its
 * open command.
 */
#include "core/associations/associations.h"

#include <array>
#include <cctype>
#include <string_view>

namespace tandomo {

namespace {

constexpr std::string_view kClassKey = "\\TandomoFile";
constexpr std::string_view kClassIcon = "\\TandomoFile\\DefaultIcon";
constexpr std::string_view kClassShell = "\\TandomoFile\\shell";
constexpr std::string_view kClassOpen = "\\TandomoFile\\shell\\Open";
constexpr std::string_view kClassOpenCommand = "\\TandomoFile\\shell\\Open\\command";
constexpr std::string_view kClassPlay = "\\TandomoFile\\shell\\Play";
constexpr std::string_view kClassPlayCommand = "\\TandomoFile\\shell\\Play\\command";
constexpr std::string_view kPlayDir = "\\Directory\\shell\\PlayDir";
constexpr std::string_view kPlayDirCommand = "\\Directory\\shell\\PlayDir\\command";
constexpr std::string_view kAviShell = "\\avifile\\shell";
constexpr std::string_view kAviPlay = "\\avifile\\shell\\play";
constexpr std::string_view kAviOpenCommand = "\\AVIFile\\shell\\open\\command";
constexpr std::string_view kAviPlayCommand = "\\AVIFile\\shell\\play\\command";
constexpr std::string_view kAviClass = "avifile";
constexpr std::string_view kClassName = "TandomoFile";

// Every read and write of these steps goes to the class root.
class ClassRoot {
 public:
  explicit ClassRoot(KeyValueStore& store) : store_(store) {}
  // Without a name this reads the key's default value, the one SetDefault writes.
  std::string Get(std::string_view key, std::string_view name = {}) const {
    return store_.ReadString(RegistryRoot::ClassesRoot, key, name);
  }
  Status Set(std::string_view key, std::string_view name, std::string_view value) {
    return store_.WriteString(RegistryRoot::ClassesRoot, key, name, value);
  }
  Status SetDefault(std::string_view key, std::string_view value) { return Set(key, {}, value); }
  Status Delete(std::string_view key) { return store_.DeleteKey(RegistryRoot::ClassesRoot, key); }

 private:
  // Held by reference, so the store must outlive this object.
  KeyValueStore& store_;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which bytes above 127 can become in a signed char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Leaves the enclosing function with the first failed Status, evaluating the expression once. The
// do-while makes it a single statement, so it can follow an if or for without braces.
#define WRITE_OR_RETURN(expression)           \
  do {                                        \
    if (Status s_ = (expression); !s_.ok()) { \
      return s_;                              \
    }                                         \
  } while (false)

// Points an extension at the AVI class, keeping its previous class.
Status PointAtAviClass(ClassRoot& root, std::string_view extension) {
  const std::string previous = root.Get(extension);
  WRITE_OR_RETURN(root.SetDefault(extension, kAviClass));
  // If .mpg held "mpegfile", its default becomes "avifile" and videotmp keeps "mpegfile". A second
  // tick finds "avifile" and saves nothing, so the kept class is not overwritten.
  if (previous != kAviClass) WRITE_OR_RETURN(root.Set(extension, "videotmp", previous));
  return Status::Ok();
}

Status RestoreExtension(ClassRoot& root, std::string_view extension) {
  const std::string saved = root.Get(extension, "videotmp");
  // An empty saved class leaves the extension's default as it is.
  if (!saved.empty()) WRITE_OR_RETURN(root.SetDefault(extension, saved));
  return Status::Ok();
}

// Steps 5 to 7: one video kind that goes through the AVI class.
Status WriteVideoKind(ClassRoot& root, bool ticked, const std::string& openCommand,
                      std::initializer_list<std::string_view> extensions) {
  if (ticked) {
    for (std::string_view extension : extensions) WRITE_OR_RETURN(PointAtAviClass(root, extension));
    return Status::Ok();
  }
  // When the playlist box is ticked, WritePlaylistClass has written this command just before, so
  // the test passes and the extensions are restored.
  if (root.Get(kClassOpenCommand) != openCommand) return Status::Ok();
  for (std::string_view extension : extensions) WRITE_OR_RETURN(RestoreExtension(root, extension));
  return Status::Ok();
}

Status WriteAvi(ClassRoot& root, const AssociationContext& context, bool ticked,
                const std::string& openCommand) {
  if (ticked) {
    const std::string current = root.Get(".avi");
    if (current != kAviClass) {
      WRITE_OR_RETURN(root.SetDefault(".avi", kAviClass));
      WRITE_OR_RETURN(root.Set(".avi", "videotmp", current));
    }
    const std::string old = root.Get(kAviOpenCommand);
    // Going on from here would save this program's own command as the previous one and lose the
    // value to give back.
    if (old == openCommand) return Status::Ok();
    // A command that names tandomo but differs, such as one with another folder, is replaced
    // without being saved, so VideoTmp keeps what it held.
    const bool ours = old.find("tandomo") != std::string::npos;
    if (context.SeparatePlayVerb) {
      if (ours) {
        WRITE_OR_RETURN(root.SetDefault(kAviPlayCommand, openCommand));
        WRITE_OR_RETURN(root.SetDefault(kAviOpenCommand, openCommand));
      } else {
        // The play command is read in this line, so it must be saved before the next write
        // replaces it; the open command is already in old.
        WRITE_OR_RETURN(root.Set(kAviPlayCommand, "VideoTmp", root.Get(kAviPlayCommand)));
        WRITE_OR_RETURN(root.SetDefault(kAviPlayCommand, openCommand));
        WRITE_OR_RETURN(root.Set(kAviOpenCommand, "VideoTmp", old));
        WRITE_OR_RETURN(root.SetDefault(kAviOpenCommand, openCommand));
      }
    } else {
      if (!ours) WRITE_OR_RETURN(root.Set(kAviOpenCommand, "VideoTmp", old));
      WRITE_OR_RETURN(root.SetDefault(kAviOpenCommand, openCommand));
    }
    return Status::Ok();
  }
  WRITE_OR_RETURN(RestoreExtension(root, ".avi"));
  // The previous commands come back only while the open command is still this program's; one set
  // since by another program stays.
  if (root.Get(kAviOpenCommand) == openCommand) {
    if (context.SeparatePlayVerb)
      WRITE_OR_RETURN(root.SetDefault(kAviPlayCommand, root.Get(kAviPlayCommand, "VideoTmp")));
    // The saved command has to be read back before the next write empties it.
    WRITE_OR_RETURN(root.SetDefault(kAviOpenCommand, root.Get(kAviOpenCommand, "VideoTmp")));
    WRITE_OR_RETURN(root.Set(kAviOpenCommand, "VideoTmp", ""));
  }
  return Status::Ok();
}

Status WritePlaylistClass(ClassRoot& root, const AssociationContext& context, bool ticked,
                          const std::string& openCommand, const std::string& directoryCommand) {
  if (ticked) {
    WRITE_OR_RETURN(root.SetDefault(kClassIcon, context.ExePath + ",0"));
    WRITE_OR_RETURN(root.SetDefault(kClassOpenCommand, openCommand));
    WRITE_OR_RETURN(root.SetDefault(kClassPlayCommand, openCommand));
    WRITE_OR_RETURN(root.SetDefault(kClassPlay, root.Get(kAviPlay)));
    std::string verb = root.Get(kAviShell);
    // With a separate play verb the class takes the opposite of the AVI verb: "Open" gives "play",
    // and anything else, an empty value included, gives "open". Otherwise the AVI verb is copied
    // unchanged.
    if (context.SeparatePlayVerb) verb = Lower(verb) == "open" ? "play" : "open";
    WRITE_OR_RETURN(root.SetDefault(kClassShell, verb));
    WRITE_OR_RETURN(root.SetDefault(kClassKey, "Tandomo File"));
    return Status::Ok();
  }
  if (root.Get(kClassOpenCommand) != directoryCommand) return Status::Ok();
  // The settings values of the class key itself stay.
  for (std::string_view key : {std::string_view(".m4u"), kClassIcon, kClassOpenCommand,
                               kClassPlayCommand, kClassPlay, kClassOpen, kClassShell})
    WRITE_OR_RETURN(root.Delete(key));
  return Status::Ok();
}

}  // namespace

std::string OpenCommand(const std::string& exePath) { return Quoted(exePath) + " \"%L\""; }

std::string DirectoryCommand(const std::string& exePath) { return Quoted(exePath) + " \"%1\""; }

Result<AssociationBoxes> ReadAssociations(KeyValueStore& store, const AssociationContext& context,
                                          AssociationBoxes boxes) {
  ClassRoot root(store);
  const std::string openCommand = OpenCommand(context.ExePath);
  const std::string directoryCommand = DirectoryCommand(context.ExePath);

  const bool pathUpdate = root.Get(kClassKey, "Update") == "1";
  boxes.PathUpdate = pathUpdate;
  boxes.Directory = false;
  // The rewrites come before the comparisons below. After the executable has moved, the stored
  // commands still carry the old path, and without this step the boxes would read as unticked.
  if (pathUpdate) {
    // The lambda gives WRITE_OR_RETURN a function that returns a Status; the outer function
    // returns a Result and passes the error on.
    auto rewrite = [&]() -> Status {
      if (!root.Get(kPlayDirCommand).empty())
        WRITE_OR_RETURN(root.SetDefault(kPlayDirCommand, directoryCommand));
      if (!root.Get(kAviOpenCommand, "videotmp").empty()) {
        if (context.SeparatePlayVerb)
          WRITE_OR_RETURN(root.SetDefault(kAviPlayCommand, openCommand));
        WRITE_OR_RETURN(root.SetDefault(kAviOpenCommand, openCommand));
      }
      if (root.Get(kClassOpenCommand) != openCommand)
        WRITE_OR_RETURN(root.SetDefault(kClassOpenCommand, openCommand));
      return Status::Ok();
    };
    if (Status rewritten = rewrite(); !rewritten.ok()) return rewritten.error();
  }
  boxes.AviFile = root.Get(kAviOpenCommand) == openCommand;
  // An extension in the AVI class opens with this program only while the AVI open command is its
  // own. If it is not, these three boxes keep the state passed in.
  if (boxes.AviFile) {
    boxes.MpegFile = root.Get(".Mpeg") == kAviClass;
    boxes.RmFile = root.Get(".rm") == kAviClass;
    boxes.MovFile = root.Get(".Mov") == kAviClass;
  }
  // Without a match the box keeps its incoming state rather than turning false.
  if (root.Get(kClassOpenCommand) == openCommand)
    boxes.M4uPlaylists = root.Get(".m4u") == kClassName;
  boxes.Directory = root.Get(kPlayDirCommand) == directoryCommand;
  return boxes;
}

Status WriteAssociations(KeyValueStore& store, const AssociationContext& context,
                         const AssociationBoxes& boxes) {
  ClassRoot root(store);
  const std::string openCommand = OpenCommand(context.ExePath);
  const std::string directoryCommand = DirectoryCommand(context.ExePath);

  WRITE_OR_RETURN(root.Set(kClassKey, "Update", boxes.PathUpdate ? "1" : "0"));

  if (boxes.Directory) {
    WRITE_OR_RETURN(root.SetDefault(kPlayDir, "Play Directory in Tandomo"));
    WRITE_OR_RETURN(root.SetDefault(kPlayDirCommand, directoryCommand));
  } else if (root.Get(kPlayDirCommand) == directoryCommand) {
    // Reached only when the stored command is this executable's, so another command stays. The
    // command key goes before the parent that holds it.
    WRITE_OR_RETURN(root.Delete(kPlayDirCommand));
    WRITE_OR_RETURN(root.Delete(kPlayDir));
  }

  WRITE_OR_RETURN(WriteAvi(root, context, boxes.AviFile, openCommand));
  WRITE_OR_RETURN(
      WritePlaylistClass(root, context, boxes.M4uPlaylists, openCommand, directoryCommand));
  WRITE_OR_RETURN(WriteVideoKind(root, boxes.MpegFile, openCommand, {".mpeg", ".mpg"}));
  WRITE_OR_RETURN(WriteVideoKind(root, boxes.MovFile, openCommand, {".mov"}));
  WRITE_OR_RETURN(WriteVideoKind(root, boxes.RmFile, openCommand, {".rm"}));

  if (boxes.M4uPlaylists) {
    // The extension is pointed at the class only after WritePlaylistClass has filled it, so a
    // write that fails there does not leave .m4u newly pointing at a half-written class.
    WRITE_OR_RETURN(root.SetDefault(".m4u", kClassName));
  } else if (root.Get(kClassOpenCommand) == openCommand) {
    WRITE_OR_RETURN(root.Delete(".m4u"));
  }
  return Status::Ok();
}

#undef WRITE_OR_RETURN

}  // namespace tandomo
