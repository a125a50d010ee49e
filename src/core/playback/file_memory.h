#pragma once
// What the player remembers of single media files between runs (the audio
// and subtitle tracks chosen for them), kept in one small text file of its
// own in the config folder and keyed by the file's path exactly as played:
//
//   # tandomo file memory 1
//   /films/a.mkv<TAB>audio=2<TAB>sub=0
//
// A record is a set of named fields, so that other things remembered per
// file can join it. In the path and the values "%", tab, CR and LF are
// written as %25, %09, %0D and %0A. Unknown lines are skipped when read.
// The file is replaced whole at every change (written aside, then renamed),
// and holds the kMaxFileRecords files used last.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/playback/track_control.h"

namespace tandomo {

inline constexpr const char* kFileMemoryName = "file-memory.txt";
inline constexpr std::size_t kMaxFileRecords = 2000;

using FileRecord = std::map<std::string, std::string>;

class FileMemory {
 public:
  // The store in folder/kFileMemoryName; nothing is read until Load.
  explicit FileMemory(std::string folder);

  // Reads the file; a missing file is an empty memory. A file that cannot be
  // read leaves the memory empty and says why.
  Status Load();
  std::optional<FileRecord> Find(const std::string& mediaPath) const;
  // Sets the fields of the file's record (others stay), makes it the one
  // used last and writes the file.
  Status Update(const std::string& mediaPath, const FileRecord& fields);

  // The text of the file for these records (oldest first) and back.
  static std::string Encode(const std::vector<std::pair<std::string, FileRecord>>& records);
  static std::vector<std::pair<std::string, FileRecord>> Decode(const std::string& text);

  std::string FilePath() const;
  std::size_t Count() const { return records_.size(); }

 private:
  std::string folder_;
  std::vector<std::pair<std::string, FileRecord>> records_;  // oldest first
};

// The tracks remembered in a record, if any.
std::optional<RememberedTracks> TracksOf(const FileRecord& record);
// The fields that remember these tracks.
FileRecord TrackFields(const RememberedTracks& tracks);

}  // namespace tandomo
