/*
 * Keeps counted markers in a table file and decides which start becomes the player. A change
 * follows one path: take the table's lock, read the entries, let a callback edit them, write them
 * back, drop the lock. Count and Exists read the table without that lock. The role is a second
 * lock, kept through the open descriptor in roleFd_; Claim takes it and Delete gives it up while
 * the table's lock is held, so that other starts see marker and role change together.
 */
#include "platform/instance_marker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "core/common/app_paths.h"
#include "core/common/atomic_file.h"

namespace tandomo {

namespace {

// The table: one line per marker, "<count> <name>", the name with every byte
// that is not printable ASCII (and "%") written as %HH.
constexpr const char* kTableName = "markers";
// One role file serves the whole folder, whatever marker name is claimed. The file may stay on
// disk: only the lock on it counts.
constexpr const char* kRoleName = "player.lock";
constexpr size_t kMaxNameBytes = 255;

struct Entry {
  std::string name;
  int count = 0;
};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Blanks and newlines are escaped too, so a name can never break its line apart: "My Film" becomes
// "My%20Film".
std::string EncodeName(std::string_view name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : name) {
    // Unsigned, since a byte from 0x80 up could otherwise give a negative index into kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || c == '%') {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

// Undoes EncodeName: "%41" gives 4 * 16 + 1 = 65, the letter "A". An escape that is cut short or
// not hexadecimal fails, and so does an empty name.
bool DecodeName(std::string_view text, std::string& name) {
  name.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return false;
    const int hi = HexValue(text[i + 1]);
    const int lo = HexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    name.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return !name.empty();
}

// Lines that cannot be read are dropped: the table holds nothing else.
std::vector<Entry> ReadTable(const std::string& path) {
  std::vector<Entry> entries;
  // A table that does not exist yet reads as empty.
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const size_t blank = line.find(' ');
    // INT_MAX has ten digits, so a longer count is refused before it is summed up. Ten nines still
    // fit a 64-bit long and fail the INT_MAX test below.
    if (blank == std::string::npos || blank == 0 || blank > 10) continue;
    long count = 0;
    bool digits = true;
    for (size_t i = 0; i < blank; ++i) {
      if (line[i] < '0' || line[i] > '9')
        digits = false;
      else
        count = count * 10 + (line[i] - '0');
    }
    Entry entry;
    if (!digits || count <= 0 || count > INT_MAX ||
        !DecodeName(std::string_view(line).substr(blank + 1), entry.name))
      continue;
    entry.count = static_cast<int>(count);
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string FormatTable(const std::vector<Entry>& entries) {
  std::string out;
  for (const Entry& entry : entries)
    out += std::to_string(entry.count) + " " + EncodeName(entry.name) + "\n";
  return out;
}

Status CheckName(std::string_view name) {
  if (name.empty()) return Error{ErrorCode::InvalidValue, "A marker needs a name"};
  if (name.size() > kMaxNameBytes)
    return Error{ErrorCode::TooLong, "A marker name is at most 255 bytes"};
  return Status::Ok();
}

// Runs change on the table under an exclusive lock and writes the table back
// when change returns true.
template <class Change>
Status ChangeTable(const std::string& folder, Change change) {
  if (!EnsureFolder(folder, true))
    return Error{ErrorCode::CannotOpen, "Cannot create the folder " + folder};
  const std::string table = folder + "/" + kTableName;
  // The lock sits on a file of its own, so it does not depend on which file stands under the
  // table's name after a write.
  const std::string lockPath = table + ".lock";
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0)
    return Error{ErrorCode::CannotOpen, "Cannot open " + lockPath + ": " + std::strerror(errno)};
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    // Copied before close, which may change errno.
    const std::string reason = std::strerror(errno);
    ::close(fd);
    return Error{ErrorCode::Io, "Cannot lock " + lockPath + ": " + reason};
  }
  std::vector<Entry> entries = ReadTable(table);
  Status result = change(entries);
  // When change fails, nothing is written and the table stays as it was.
  if (result) result = WriteFileAtomically(table, FormatTable(entries));
  ::close(fd);  // releases the lock
  return result;
}

}  // namespace

InstanceMarker::InstanceMarker() : InstanceMarker(ProgramRuntimeFolder()) {}

InstanceMarker::InstanceMarker(std::string folder) : folder_(std::move(folder)) {}

// Only the role goes here. A marker that was not given back by Delete stays in the table, and the
// next Claim finds it with a free role.
InstanceMarker::~InstanceMarker() { ReleaseRole(); }

bool InstanceMarker::TakeRole() {
  // A flock belongs to one opening of the file: opening it again here would collide with this
  // object's own lock and look like another player.
  if (roleFd_ >= 0) return true;
  const std::string path = folder_ + "/" + kRoleName;
  // Close-on-exec keeps a program started from here from holding the role after the player has
  // ended. A symbolic link at this path makes the open fail.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  // Without LOCK_NB a second start would wait here, with the table locked, until the running
  // player ends.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    ::close(fd);  // EWOULDBLOCK: a running player holds it
    return false;
  }
  roleFd_ = fd;
  return true;
}

void InstanceMarker::ReleaseRole() {
  if (roleFd_ < 0) return;
  ::close(roleFd_);
  // Back to -1, so that a later call or the destructor does not close a number that may belong to
  // another file by then.
  roleFd_ = -1;
}

// The marker and the role together give the answer. With a count of 3 in the table, a free role
// makes it 1 (TakenOver), while a role held elsewhere makes it 4 (HandOff).
Result<InstanceClaim> InstanceMarker::Claim(std::string_view name) {
  if (Status st = CheckName(name); !st) return st.error();
  InstanceClaim claim = InstanceClaim::Player;
  const Status changed = ChangeTable(folder_, [&](std::vector<Entry>& entries) -> Status {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& entry) { return SameName(entry.name, name); });
    if (it == entries.end()) {
      claim = InstanceClaim::Player;
      (void)TakeRole();
      entries.push_back(Entry{std::string(name), 1});
      return Status::Ok();
    }
    if (TakeRole()) {
      // Nobody holds the role: the count was left by processes that ended
      // without giving their references back. One rewrite clears it.
      claim = InstanceClaim::TakenOver;
      it->count = 1;
      return Status::Ok();
    }
    claim = InstanceClaim::HandOff;
    // This process is counted already, so the entries go back unchanged.
    if (handOffReference_) return Status::Ok();
    if (it->count == INT_MAX) return Error{ErrorCode::TooLong, "The marker count is full"};
    ++it->count;
    return Status::Ok();
  });
  if (!changed) {
    // The role may have been taken before the write failed; a claim that fails must not keep it.
    ReleaseRole();
    return changed.error();
  }
  handOffReference_ = claim == InstanceClaim::HandOff;
  return claim;
}

Status InstanceMarker::Add(std::string_view name) {
  if (Status st = CheckName(name); !st) return st;
  return ChangeTable(folder_, [&](std::vector<Entry>& entries) -> Status {
    for (Entry& entry : entries) {
      if (!SameName(entry.name, name)) continue;
      if (entry.count == INT_MAX) return Error{ErrorCode::TooLong, "The marker count is full"};
      ++entry.count;
      return Status::Ok();
    }
    entries.push_back(Entry{std::string(name), 1});
    return Status::Ok();
  });
}

Status InstanceMarker::Delete(std::string_view name) {
  // A holder of the role goes on even when the marker is absent, since the role must still be
  // released.
  if (name.empty() || name.size() > kMaxNameBytes || (!HoldsRole() && !Exists(name)))
    return Status::Ok();
  handOffReference_ = false;
  // The role goes under the table's lock, once the marker is down: a start
  // never sees the marker without a holder of the role while this player
  // lives, nor a free role beside the marker this player still counts in.
  return ChangeTable(folder_, [&](std::vector<Entry>& entries) -> Status {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (!SameName(it->name, name)) continue;
      // Entries read from the table count at least 1, so this meets 0 exactly. The erase
      // invalidates the iterator, which is why the loop ends right after it.
      if (--it->count == 0) entries.erase(it);
      break;
    }
    ReleaseRole();
    return Status::Ok();
  });
}

// Takes no lock, so the count may have changed by the time the caller uses it.
int InstanceMarker::Count(std::string_view name) const {
  for (const Entry& entry : ReadTable(folder_ + "/" + kTableName))
    if (SameName(entry.name, name)) return entry.count;
  return 0;
}

bool InstanceMarker::Exists(std::string_view name) const { return Count(name) > 0; }

}  // namespace tandomo
