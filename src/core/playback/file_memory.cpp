/*
 * Keeps named fields per media path in a list ordered from least to most recently updated, and
 * turns that list into escaped text lines and back. Load fills the list from disk through Decode;
 * Update merges new fields into a record, moves it to the end and rewrites the whole file through
 * Encode. Find looks only at the list, so records on disk are unknown to it until Load has run.
 * TracksOf and TrackFields translate between a record and a track choice.
 */
#include "core/playback/file_memory.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "core/common/app_paths.h"
#include "core/common/atomic_file.h"

namespace tandomo {

namespace {

constexpr const char* kHeader = "# tandomo file memory 1";

// "%" is escaped as well, or a path holding a literal "%09" would come back with a tab in it.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '%':
        out += "%25";
        break;
      case '\t':
        out += "%09";
        break;
      case '\r':
        out += "%0D";
        break;
      case '\n':
        out += "%0A";
        break;
      default:
        out += c;
    }
  }
  return out;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A "%" without two hex digits after it is kept as it stands: "a%09b" gives a, tab, b, while "50%"
// stays "50%".
std::string Unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 && Hex(text[i + 2]) >= 0) {
      out += static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // The step past the end emits the last part, so even empty text gives one part and Decode can
  // read parts[0].
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::optional<int> SmallInt(const FileRecord& record, const char* key) {
  const auto found = record.find(key);
  // At most six digits are taken, so the value stays within 999999 and the sum below cannot
  // overflow. A sign or a space also gives no value.
  if (found == record.end() || found->second.empty() || found->second.size() > 6) return {};
  int value = 0;
  for (char c : found->second) {
    if (c < '0' || c > '9') return {};
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

FileMemory::FileMemory(std::string folder) : folder_(std::move(folder)) {}

std::string FileMemory::FilePath() const { return WithTrailingSlash(folder_) + kFileMemoryName; }

std::string FileMemory::Encode(const std::vector<std::pair<std::string, FileRecord>>& records) {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [path, fields] : records) {
    text += Escaped(path);
    for (const auto& [key, value] : fields) text += "\t" + Escaped(key) + "=" + Escaped(value);
    text += "\n";
  }
  return text;
}

std::vector<std::pair<std::string, FileRecord>> FileMemory::Decode(const std::string& text) {
  std::vector<std::pair<std::string, FileRecord>> records;
  for (std::string_view line : Split(text, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    // Split before unescaping, so that a tab written as %09 inside a path or value does not act as
    // a separator.
    const std::vector<std::string_view> parts = Split(line, '\t');
    const std::string path = Unescaped(parts[0]);
    if (path.empty()) continue;
    FileRecord fields;
    for (size_t i = 1; i < parts.size(); ++i) {
      // The first "=" divides key from value, so a value may itself contain "=".
      const size_t equals = parts[i].find('=');
      if (equals == std::string_view::npos || equals == 0) continue;
      fields[Unescaped(parts[i].substr(0, equals))] = Unescaped(parts[i].substr(equals + 1));
    }
    // A path listed twice: the later line is the newer.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&path](const auto& r) { return r.first == path; }),
                  records.end());
    records.emplace_back(path, std::move(fields));
  }
  return records;
}

Status FileMemory::Load() {
  // Cleared before opening, so a failed load does not leave the earlier records behind.
  records_.clear();
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) {
    if (errno == ENOENT) return Status::Ok();
    return Error{ErrorCode::CannotOpen, "Cannot open file " + FilePath()};
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return Error{ErrorCode::Io, "Cannot read file " + FilePath()};
  records_ = Decode(text.str());
  // Drops the surplus from the front, where the oldest are: of 2003 records the first 3 go.
  if (records_.size() > kMaxFileRecords)
    records_.erase(records_.begin(),
                   records_.begin() + static_cast<long>(records_.size() - kMaxFileRecords));
  return Status::Ok();
}

std::optional<FileRecord> FileMemory::Find(const std::string& mediaPath) const {
  for (const auto& [path, fields] : records_) {
    if (path == mediaPath) return fields;
  }
  return std::nullopt;
}

Status FileMemory::Update(const std::string& mediaPath, const FileRecord& fields) {
  if (mediaPath.empty()) return Status::Ok();
  FileRecord merged;
  const auto found = std::find_if(records_.begin(), records_.end(),
                                  [&mediaPath](const auto& r) { return r.first == mediaPath; });
  if (found != records_.end()) {
    merged = std::move(found->second);
    // Removed here and appended below, which is what makes this record the newest and the last to
    // be dropped.
    records_.erase(found);
  }
  for (const auto& [key, value] : fields) merged[key] = value;
  records_.emplace_back(mediaPath, std::move(merged));
  // One record at most was added, so dropping one restores the limit.
  if (records_.size() > kMaxFileRecords) records_.erase(records_.begin());
  if (!EnsureFolder(folder_))
    return Error{ErrorCode::CannotOpen, "Cannot create the folder of " + FilePath()};
  return WriteFileAtomically(FilePath(), Encode(records_));
}

std::optional<RememberedTracks> TracksOf(const FileRecord& record) {
  RememberedTracks tracks;
  const std::optional<int> audio = SmallInt(record, "audio");
  const std::optional<int> subtitles = SmallInt(record, "sub");
  if (!audio && !subtitles) return std::nullopt;
  tracks.AudioId = audio.value_or(0);
  // "sub=0" means subtitles were switched off, a missing "sub" that nothing was chosen; both give
  // id 0, and only this flag tells them apart.
  tracks.SubtitleChosen = subtitles.has_value();
  tracks.SubtitleId = subtitles.value_or(0);
  return tracks;
}

FileRecord TrackFields(const RememberedTracks& tracks) {
  FileRecord fields;
  // Id 0 writes no field, so Update keeps an "audio" value stored earlier.
  if (tracks.AudioId != 0) fields["audio"] = std::to_string(tracks.AudioId);
  if (tracks.SubtitleChosen) fields["sub"] = std::to_string(tracks.SubtitleId);
  return fields;
}

}  // namespace tandomo
