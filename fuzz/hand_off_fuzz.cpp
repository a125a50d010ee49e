// The text a second start hands over, as the running player takes it: the
// whole message (a name may hold line breaks) goes to AcceptHandOff with a
// playlist of two entries. The file system the text names is a small scratch tree: an
// absolute text is read below the tree's root, a relative one from it, so
// that a text like "/" scans the tree and not the machine.
//
// Besides not crashing: an empty text, or one with a zero byte, shows one
// message and changes nothing;
// a playlist file (ours or another player's) replaces the list; anything else keeps the entries
// there were and adds behind them, and a text that added a file makes it current.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/lifecycle/hand_off.h"
#include "core/playlist/playlist.h"
#include "core/playlist/playlist_format.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

class CountingPrompter : public tandomo::Prompter {
 public:
  void ShowMessage(const std::string&) override { ++messages; }
  bool AskYesNo(const std::string&) override { return false; }
  int messages = 0;
};

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(out));
}

// films/ with two clips and a subfolder, a clip and a playlist file at the
// top, an empty folder and a hidden one.
struct Tree {
  std::string root = Make();
  Tree() {
    namespace fs = std::filesystem;
    fs::create_directories(root + "/films/more");
    fs::create_directories(root + "/empty");
    fs::create_directories(root + "/.hidden");
    const std::string clip(20000, 'v');
    for (const char* name : {"/clip.avi", "/films/one.avi", "/films/two.wmv",
                             "/films/more/three.mpg", "/.hidden/four.avi", "/films/notes.txt"})
      WriteFile(root + name, clip);
    tandomo::Playlist list;
    Check(list.AddFile(root + "/films/one.avi").ok());
    Check(list.AddFile(root + "/clip.avi").ok());
    Check(list.SavePlaylistFile(root + "/list.m4u").ok());
    WriteFile(root + "/broken.m4u", "short");
  }
  ~Tree() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  static std::string Make() {
    std::string pattern = "/dev/shm/tandomo-handoff-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) return pattern;
    pattern = "/tmp/tandomo-handoff-fuzz-XXXXXX";
    Check(::mkdtemp(pattern.data()) != nullptr);
    return pattern;
  }
};

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tandomo;
  static const Tree tree;
  const std::string_view message(reinterpret_cast<const char*>(data), size);

  // A ".." would lead out of the tree (a trailing "/" makes the text a folder
  // to scan, "/.." the whole machine): it stays a name inside it.
  std::string inside(message);
  for (size_t at = inside.find(".."); at != std::string::npos; at = inside.find("..", at))
    inside[at + 1] = '_';
  std::string text;
  if (!message.empty()) text = tree.root + (inside.front() == '/' ? "" : "/") + inside;

  Playlist playlist;
  Check(playlist.AddFile(tree.root + "/clip.avi").ok());
  Check(playlist.AddFile(tree.root + "/films/two.wmv").ok());
  Check(playlist.ResetPlayedFlags().ok());
  playlist.SetCurrentIndex(1);
  const std::vector<PlaylistEntry> before = playlist.Entries();

  CountingPrompter prompter;
  int captions = 0;
  AcceptHandOff(message.empty() ? std::string() : text, playlist, prompter,
                [&](const std::string&) { ++captions; });

  const std::vector<PlaylistEntry>& after = playlist.Entries();
  for (const PlaylistEntry& entry : after) Check(std::filesystem::exists(entry.FilePath));
  for (const PlaylistEntry& entry : after) Check(entry.FilePath.find('\0') == std::string::npos);
  if (message.empty() || message.find('\0') != std::string_view::npos) {
    Check(prompter.messages == 1 && after == before && playlist.CurrentIndex() == 1);
    return 0;
  }
  Check(prompter.messages <= 2);
  if (message.find('.') != std::string_view::npos &&
      (EndsWith(message, ".m4u") || IsForeignPlaylistName(text))) {
    Check(after.size() <= 2);
    return 0;
  }
  Check(after.size() >= before.size());
  Check(std::equal(before.begin(), before.end(), after.begin()));
  Check(captions <= 1);
  if (captions == 1) {
    Check(after.size() == before.size() + 1);
    Check(playlist.CurrentIndex() == static_cast<int>(before.size()));
    Check(after.back().FilePath == text);
  }
  return 0;
}
