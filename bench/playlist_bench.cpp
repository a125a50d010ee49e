// The playlist's file work on a tree of 10,000 AVI-like files (half of them
// tagged), each beside the floor of the same I/O done by a minimal loop:
//  - a folder scan into entries, against a walk that opens every file, reads
//    its 1,540-byte tag region and stats it;
//  - saving a 10,000-entry .m4u, against a raw fwrite of the records (and a
//    raw fwrite + fsync + rename, the cost of replacing the file safely);
//  - loading it, against a raw fread of the records plus the same
//    open/read/stat of every file the records name;
//  - the auto-save of a 100,000-entry playlist, unchanged and changed, with
//    how far the changed save raises the resident memory (the records are
//    streamed, so it stays far below the 112 MB of the whole file).

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/playlist/auto_playlist.h"
#include "core/playlist/directory_scan.h"
#include "core/playlist/m4u_format.h"
#include "core/playlist/playlist.h"
#include "core/tags/avi_tag.h"

namespace tandomo {
namespace {

// Times scanning, saving and loading a playlist beside hand-written floors, and auto-saving and
// encoding a larger one. The data is built in steps, each once, on first use: SharedTree writes
// the files, ScannedPlaylist scans them, and BigPlaylist repeats one scanned entry. The benchmarks
// fetch what they need before their timed loops, so that building is not measured. A scan, save or
// load that fails aborts the program, so no figure comes from partial work.
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr size_t kFileSize = 12000;

// Owns everything the benchmarks put on disk: the destructor removes scratch, which holds the tree
// as well as the saved lists.
struct Tree {
  std::string root;  // ends with "/"
  std::string scratch;
  Tree() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "playlist-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern must be writable and afterwards holds the real
    // folder name.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    scratch = pattern + "/";
    // The tree gets a subfolder of its own, so that the model file and the saved lists beside it
    // stay out of the scan and the count stays at 10,000.
    root = scratch + "Tree/";
    std::filesystem::create_directories(root);

    // One untagged and one tagged file image, copied to every file.
    std::string plain(kFileSize, '\0');
    plain.replace(0, 4, "RIFF");
    // A RIFF chunk header: the little-endian size 0x05fc is 1,532, and with the 8 header bytes the
    // chunk fills the 1,540 bytes that TouchFile reads. The explicit length 8 keeps the zero
    // bytes, at which a plain C string would end.
    plain.replace(8700, 8, std::string("JUNK\xfc\x05\0\0", 8));
    const std::string model = scratch + "model.avi";
    Write(model, plain);
    const TAviTag tag{"Artist", "Title", "Album", "2003", "Comment"};
    if (!WriteTag(model, tag, {scratch + "TDavi.fil", scratch + "TDavi.tag"}).ok()) std::abort();
    // The tag is written once by the real writer and the result read back, so the tagged files are
    // plain copies of this image. The read must yield all 12,000 bytes.
    std::string tagged(kFileSize, '\0');
    FILE* in = std::fopen(model.c_str(), "rb");
    if (!in || std::fread(tagged.data(), 1, tagged.size(), in) != tagged.size()) std::abort();
    std::fclose(in);

    for (int f = 0; f < kFolders; ++f) {
      const std::string folder = root + "Folder" + std::to_string(f) + "/";
      std::filesystem::create_directories(folder);
      // Odd numbers get the tagged image: 50 of the 100 files in each folder, 5,000 in all.
      for (int i = 0; i < kFilesPerFolder; ++i)
        Write(folder + "Band - Clip " + std::to_string(i) + ".avi", i % 2 ? tagged : plain);
    }
  }
  ~Tree() { std::filesystem::remove_all(scratch); }

  static void Write(const std::string& path, const std::string& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
    std::fclose(out);
  }
};

Tree& SharedTree() {
  static Tree tree;
  return tree;
}

const Playlist& ScannedPlaylist() {
  static const Playlist playlist = [] {
    Playlist p;
    // The count is checked too, since a scan that reports success but misses files would make the
    // later figures too good.
    if (!ScanDirectory(p, SharedTree().root).ok() || p.Count() != kFolders * kFilesPerFolder)
      std::abort();
    return p;
  }();
  return playlist;
}

// The floor of one file: open, read the tag region, stat, close.
void TouchFile(const std::string& path, char* region) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  // The caller's buffer must hold 1,540 bytes. The region ends at 8,700 + 1,540 = 10,240, inside
  // the 12,000-byte file, so a short read means a wrong file.
  if (::pread(fd, region, 1540, 8700) != 1540) std::abort();
  struct stat info {};
  ::fstat(fd, &info);
  benchmark::DoNotOptimize(info.st_mtime);
  ::close(fd);
}

// Adds to files without resetting it, so the caller starts it at zero. A folder that cannot be
// opened is passed over here, and shows up as a wrong total in BM_ScanTreeFloor.
void WalkFloor(const std::string& dir, char* region, size_t& files) {
  DIR* folder = ::opendir(dir.c_str());
  if (!folder) return;
  // Subfolders are gathered first and entered after closedir, so only one folder is open at a time
  // however deep the tree is.
  std::vector<std::string> subfolders;
  while (const dirent* item = ::readdir(folder)) {
    const std::string name = item->d_name;
    // Skips "." and ".." as well as hidden names; following "." would recurse without end.
    if (name[0] == '.') continue;
    if (item->d_type == DT_DIR) {
      subfolders.push_back(dir + name + "/");
    } else {
      TouchFile(dir + name, region);
      ++files;
    }
  }
  ::closedir(folder);
  for (const std::string& sub : subfolders) WalkFloor(sub, region, files);
}

void BM_ScanTreeIntoPlaylist(benchmark::State& state) {
  const std::string root = SharedTree().root;
  for (auto _ : state) {
    // A new playlist in each pass keeps entries from adding up; its destruction is part of the
    // measured time.
    Playlist playlist;
    if (!ScanDirectory(playlist, root).ok()) std::abort();
    benchmark::DoNotOptimize(playlist.Count());
  }
  state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_ScanTreeIntoPlaylist)->Unit(benchmark::kMillisecond);

void BM_ScanTreeFloor(benchmark::State& state) {
  const std::string root = SharedTree().root;
  char region[1540];
  for (auto _ : state) {
    size_t files = 0;
    WalkFloor(root, region, files);
    if (files != kFolders * kFilesPerFolder) std::abort();
  }
  state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_ScanTreeFloor)->Unit(benchmark::kMillisecond);

void BM_SaveM4u10k(benchmark::State& state) {
  const Playlist& playlist = ScannedPlaylist();
  const std::string file = SharedTree().scratch + "saved.m4u";
  for (auto _ : state) {
    if (!playlist.SavePlaylistFile(file).ok()) std::abort();
  }
  state.SetBytesProcessed(state.iterations() * playlist.Count() * kM4uRecordSize);
}
BENCHMARK(BM_SaveM4u10k)->Unit(benchmark::kMillisecond);

void RawWrite(const std::string& file, const std::string& bytes, bool durable) {
  // The temporary file lies beside the target, so the rename stays within one file system and
  // replaces the old file in one step.
  const std::string target = durable ? file + ".tmp" : file;
  FILE* out = std::fopen(target.c_str(), "wb");
  if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
  if (durable) {
    // fsync covers only what the kernel already has, so the stdio buffer must be flushed first.
    std::fflush(out);
    ::fsync(::fileno(out));
  }
  std::fclose(out);
  if (durable && ::rename(target.c_str(), file.c_str()) != 0) std::abort();
}

void BM_SaveM4u10kFloor(benchmark::State& state) {
  // Encoded before the loop, so the floor times only the file work.
  const std::string records = ScannedPlaylist().EncodedBytes();
  const std::string file = SharedTree().scratch + "raw.m4u";
  for (auto _ : state) RawWrite(file, records, false);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}
BENCHMARK(BM_SaveM4u10kFloor)->Unit(benchmark::kMillisecond);

void BM_SaveM4u10kFloorFsyncRename(benchmark::State& state) {
  const std::string records = ScannedPlaylist().EncodedBytes();
  const std::string file = SharedTree().scratch + "raw-durable.m4u";
  for (auto _ : state) RawWrite(file, records, true);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(records.size()));
}
BENCHMARK(BM_SaveM4u10kFloorFsyncRename)->Unit(benchmark::kMillisecond);

std::string SavedList() {
  const std::string file = SharedTree().scratch + "load.m4u";
  if (!ScannedPlaylist().SavePlaylistFile(file).ok()) std::abort();
  return file;
}

void BM_LoadM4u10k(benchmark::State& state) {
  const std::string file = SavedList();
  for (auto _ : state) {
    Playlist playlist;
    if (!playlist.LoadPlaylistFile(file).ok()) std::abort();
    benchmark::DoNotOptimize(playlist.Count());
  }
  state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_LoadM4u10k)->Unit(benchmark::kMillisecond);

void BM_LoadM4u10kFloor(benchmark::State& state) {
  const std::string file = SavedList();
  std::string records(kFolders * kFilesPerFolder * kM4uRecordSize, '\0');
  char region[1540];
  for (auto _ : state) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in || std::fread(records.data(), 1, records.size(), in) != records.size()) std::abort();
    std::fclose(in);
    for (size_t at = 0; at < records.size(); at += kM4uRecordSize) {
      // A record starts with the length of its path, and the path follows. The cast matters where
      // char is signed: a length of 200 would be read as -56 and become a huge size_t.
      const size_t length = static_cast<unsigned char>(records[at]);
      TouchFile(records.substr(at + 1, length), region);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_LoadM4u10kFloor)->Unit(benchmark::kMillisecond);

// Repeats one existing file 100,000 times, which gives a long list without that many files on
// disk.
const Playlist& BigPlaylist() {
  static const Playlist playlist = [] {
    Playlist p;
    const std::string one = ScannedPlaylist().FilePathAt(1);
    for (int i = 0; i < 100000; ++i)
      if (!p.AddFile(one).ok()) std::abort();
    return p;
  }();
  return playlist;
}

void BM_AutoSave100kUnchanged(benchmark::State& state) {
  const Playlist& playlist = BigPlaylist();
  const std::string file = AutoPlaylistPath(SharedTree().scratch);
  AutoPlaylistSaver saver;
  // This first save, outside the timing, gives the saver something to compare with; each timed
  // save must then be skipped, or the program aborts.
  if (!saver.Save(playlist, file).ok()) std::abort();
  for (auto _ : state) {
    if (!saver.Save(playlist, file).ok() || !saver.LastSaveSkipped()) std::abort();
  }
}
BENCHMARK(BM_AutoSave100kUnchanged)->Unit(benchmark::kMicrosecond);

// A field of /proc/self/status in kB.
long StatusKb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    // Words are split at white space, so the field must be given with its colon, as in "VmHWM:". A
    // field that is not found gives 0.
    if (word == field) {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
}

void BM_AutoSave100kChanged(benchmark::State& state) {
  const Playlist& playlist = BigPlaylist();
  const std::string file = AutoPlaylistPath(SharedTree().scratch);
  AutoPlaylistSaver saver;
  // The peak resident size starts again from the present one here.
  std::ofstream("/proc/self/clear_refs") << "5";
  // Read after BigPlaylist is built, so the playlist's own memory is in the starting value and not
  // in the growth.
  const long before = StatusKb("VmHWM:");
  for (auto _ : state) {
    // Without this the saver would skip the unchanged playlist from the second pass on.
    saver.Invalidate();
    if (!saver.Save(playlist, file).ok()) std::abort();
  }
  state.SetBytesProcessed(state.iterations() * 100000 * static_cast<int64_t>(kM4uRecordSize));
  // Peak minus start: 60,000 kB before and a peak of 61,000 kB would give 1,000.
  state.counters["peak_rss_growth_kB"] = static_cast<double>(StatusKb("VmHWM:") - before);
}
BENCHMARK(BM_AutoSave100kChanged)->Unit(benchmark::kMillisecond);

void BM_Encode100k(benchmark::State& state) {
  const Playlist& playlist = BigPlaylist();
  // Builds the whole encoded list in memory with no file involved, which tells the cost of
  // encoding from that of writing.
  for (auto _ : state) benchmark::DoNotOptimize(playlist.EncodedBytes().size());
  state.SetBytesProcessed(state.iterations() * 100000 * static_cast<int64_t>(kM4uRecordSize));
}
BENCHMARK(BM_Encode100k)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tandomo

BENCHMARK_MAIN();
