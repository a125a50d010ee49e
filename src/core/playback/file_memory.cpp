#include "core/playback/file_memory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/common/atomic_file.h"

namespace tandomo {

namespace {

constexpr const char* kHeader = "# tandomo file memory 1";

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '%': out += "%25"; break;
      case '\t': out += "%09"; break;
      case '\r': out += "%0D"; break;
      case '\n': out += "%0A"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const std::string code = text.substr(i + 1, 2);
      const char c = code == "25" ? '%' : code == "09" ? '\t' : code == "0D" ? '\r'
                   : code == "0A" ? '\n' : '\0';
      if (c != '\0') {
        out += c;
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    parts.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

}  // namespace

FileMemory::FileMemory(std::string folder) : folder_(std::move(folder)) {}

std::string FileMemory::FilePath() const { return folder_ + "/" + kFileMemoryName; }

std::string FileMemory::Encode(const std::vector<std::pair<std::string, FileRecord>>& records) {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [path, fields] : records) {
    text += Escape(path);
    for (const auto& [name, value] : fields) text += "\t" + Escape(name) + "=" + Escape(value);
    text += "\n";
  }
  return text;
}

std::vector<std::pair<std::string, FileRecord>> FileMemory::Decode(const std::string& text) {
  std::vector<std::pair<std::string, FileRecord>> records;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> parts = SplitTabs(line);
    if (parts[0].empty()) continue;
    FileRecord fields;
    for (size_t i = 1; i < parts.size(); ++i) {
      const size_t eq = parts[i].find('=');
      if (eq == std::string::npos || eq == 0) continue;
      fields[Unescape(parts[i].substr(0, eq))] = Unescape(parts[i].substr(eq + 1));
    }
    const std::string path = Unescape(parts[0]);
    // A path met twice: the later line is the newer.
    std::erase_if(records, [&](const auto& r) { return r.first == path; });
    records.emplace_back(path, std::move(fields));
  }
  if (records.size() > kMaxFileRecords)
    records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(kMaxFileRecords));
  return records;
}

Status FileMemory::Load() {
  records_.clear();
  std::ifstream in(FilePath(), std::ios::binary);
  if (!in) {
    if (errno == ENOENT) return Status::Ok();
    return Error{ErrorCode::CannotOpen, FilePath() + ": " + std::strerror(errno)};
  }
  std::ostringstream text;
  text << in.rdbuf();
  records_ = Decode(text.str());
  return Status::Ok();
}

std::optional<FileRecord> FileMemory::Find(const std::string& mediaPath) const {
  for (const auto& [path, fields] : records_)
    if (path == mediaPath) return fields;
  return std::nullopt;
}

Status FileMemory::Update(const std::string& mediaPath, const FileRecord& fields) {
  if (mediaPath.empty()) return Status::Ok();
  FileRecord merged;
  const auto it = std::find_if(records_.begin(), records_.end(),
                               [&](const auto& r) { return r.first == mediaPath; });
  if (it != records_.end()) {
    merged = std::move(it->second);
    records_.erase(it);
  }
  for (const auto& [name, value] : fields) merged[name] = value;
  records_.emplace_back(mediaPath, std::move(merged));
  if (records_.size() > kMaxFileRecords) records_.erase(records_.begin());
  return WriteFileAtomically(FilePath(), Encode(records_));
}

}  // namespace tandomo
