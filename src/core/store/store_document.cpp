/*
 * Turns the text form of one root into an ordered list of keys and back, and finds keys and values
 * without regard to ASCII case. The parser feeds each good line into the document through
 * FindOrAdd and SetValue; the formatter walks the keys in stored order and escapes whatever the
 * parser would misread. Keys sit in a vector, and two hash maps lead from folded ids to positions
 * in it. Additions only append, so old positions stay valid; a removal shifts them and has to
 * rebuild both maps.
 */
#include "core/store/store_document.h"

#include <algorithm>
#include <optional>

namespace tandomo {

namespace {

// Bytes from 0x80 up pass unchanged, so UTF-8 text stays intact and accented letters are matched
// exactly.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameParts(const std::vector<std::string>& a, const std::vector<std::string>& b, size_t count) {
  if (a.size() < count || b.size() < count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!SameName(a[i], b[i])) return false;
  return true;
}

const char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the valid UTF-8 sequence (of two bytes or more) that starts at
// text[i], or 0.
size_t Utf8SequenceAt(std::string_view text, size_t i) {
  // Unsigned, because a lead byte such as 0xC2 would be negative in a signed char and fail the
  // range tests.
  const auto b0 = static_cast<unsigned char>(text[i]);
  size_t length = 0;
  // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upward would lie above U+10FFFF, so
  // neither counts as a lead byte.
  if (b0 >= 0xC2 && b0 <= 0xDF)
    length = 2;
  else if (b0 >= 0xE0 && b0 <= 0xEF)
    length = 3;
  else if (b0 >= 0xF0 && b0 <= 0xF4)
    length = 4;
  else
    return 0;
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  const auto b1 = static_cast<unsigned char>(text[i + 1]);
  if (b0 == 0xE0 && b1 < 0xA0) return 0;  // overlong
  if (b0 == 0xED && b1 > 0x9F) return 0;  // surrogates
  if (b0 == 0xF0 && b1 < 0x90) return 0;  // overlong
  if (b0 == 0xF4 && b1 > 0x8F) return 0;  // above U+10FFFF
  return length;
}

// Copies text to out, passing printable ASCII (unless isSpecial says so) and
// valid UTF-8 sequences as they are; every other byte goes through escapeByte.
template <class Special, class EscapeByte>
void EscapeInto(std::string& out, std::string_view text, Special isSpecial, EscapeByte escapeByte) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      if (const size_t n = Utf8SequenceAt(text, i)) {
        out.append(text.substr(i, n));
        i += n;
        continue;
      }
      // Only this one byte is escaped and the scan resumes at the next, so a broken sequence costs
      // no good text: E2 82 41 gives two escapes and then a plain "A".
      escapeByte(out, c);
    } else if (c < 0x20 || c == 0x7F || isSpecial(static_cast<char>(c))) {
      escapeByte(out, c);
    } else {
      out.push_back(static_cast<char>(c));
    }
    ++i;
  }
}

void AppendHex(std::string& out, unsigned char c) {
  out.push_back(kHexDigits[c >> 4]);
  out.push_back(kHexDigits[c & 0xF]);
}

// The result holds no raw line break and no bare inner quote, so a value stays on one line and
// ReadQuoted stops at the right place.
void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  EscapeInto(
      out, text, [](char c) { return c == '"' || c == '\\'; },
      [](std::string& o, unsigned char c) {
        switch (c) {
          case '"':
            o += "\\\"";
            break;
          case '\\':
            o += "\\\\";
            break;
          case '\n':
            o += "\\n";
            break;
          case '\r':
            o += "\\r";
            break;
          case '\t':
            o += "\\t";
            break;
          default:
            // Two digits are written each time, so a hex-like character that follows is not
            // absorbed: byte 01 and then "A" become \x01A and read back as those two bytes.
            o += "\\x";
            AppendHex(o, c);
        }
      });
  out.push_back('"');
}

// A backslash inside a component must not look like a separator, and "%" must not look like an
// escape: "50%[a" becomes "50%25%5Ba".
void AppendKeyPart(std::string& out, std::string_view part) {
  EscapeInto(
      out, part, [](char c) { return c == '[' || c == ']' || c == '%' || c == '\\'; },
      [](std::string& o, unsigned char c) {
        o.push_back('%');
        AppendHex(o, c);
      });
}

// Reads a quoted text starting at line[pos] == '"'; pos ends after the
// closing quote.
std::optional<std::string> ReadQuoted(std::string_view line, size_t& pos) {
  // pos moves only on success; each nullopt leaves it where it was.
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  std::string out;
  for (size_t i = pos + 1; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      pos = i + 1;
      return out;
    }
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (++i >= line.size()) return std::nullopt;
    switch (line[i]) {
      case '"':
        out.push_back('"');
        break;
      case '\\':
        out.push_back('\\');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'x': {
        // i is on the "x", so both digits at i + 1 and i + 2 must still lie inside the line.
        if (i + 2 >= line.size()) return std::nullopt;
        const int hi = HexValue(line[i + 1]);
        const int lo = HexValue(line[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        break;
      }
      default:
        // An unknown escape rejects the whole text instead of being passed through.
        return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<std::string> DecodeKeyPart(std::string_view part) {
  std::string out;
  for (size_t i = 0; i < part.size(); ++i) {
    if (part[i] != '%') {
      // The writer escapes brackets inside a component, so a raw one marks the header as bad.
      if (part[i] == '[' || part[i] == ']') return std::nullopt;
      out.push_back(part[i]);
      continue;
    }
    if (i + 2 >= part.size()) return std::nullopt;
    const int hi = HexValue(part[i + 1]);
    const int lo = HexValue(part[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

// Splits at backslashes before decoding, so a %5C stays inside its component. Empty components are
// skipped, and a lone "\" gives an empty list, which is the root; one bad component fails the
// whole header.
std::optional<std::vector<std::string>> ParseHeader(std::string_view inner) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= inner.size()) {
    const size_t end = std::min(inner.find('\\', start), inner.size());
    if (end > start) {
      std::optional<std::string> part = DecodeKeyPart(inner.substr(start, end - start));
      if (!part || part->empty()) return std::nullopt;
      parts.push_back(std::move(*part));
    }
    start = end + 1;
  }
  return parts;
}

std::string Folded(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

// The first count components, case-folded, each with its length in front so
// that no bytes inside a component can look like a separator.
std::string KeyId(const std::vector<std::string>& parts, size_t count) {
  // {"Ab", "c"} gives "2:ab1:c". With count 0 the id is empty, which is the root's id.
  std::string id;
  for (size_t i = 0; i < count; ++i) {
    id += std::to_string(parts[i].size());
    id += ':';
    id += Folded(parts[i]);
  }
  return id;
}

// Starts with the key's position, so these ids go stale as soon as keys move. "Run" in the key at
// position 3 gives "3:run".
std::string ValueId(size_t keyIndex, std::string_view name) {
  return std::to_string(keyIndex) + ':' + Folded(name);
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

// Unlike ParseHeader this decodes nothing: a "%5C" in a caller's path stays three plain
// characters.
std::vector<std::string> SplitKeyPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    // With no further backslash, end is clamped to the path's size; start then passes the size and
    // the loop ends.
    const size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The pointer leads into keys_ and is good only until keys are next added or removed.
const StoredKey* StoreDocument::Find(const std::vector<std::string>& parts) const {
  const auto it = keyIndex_.find(KeyId(parts, parts.size()));
  return it == keyIndex_.end() ? nullptr : &keys_[it->second];
}

const StoredValue* StoreDocument::FindValue(const std::vector<std::string>& parts,
                                            std::string_view name) const {
  const auto key = keyIndex_.find(KeyId(parts, parts.size()));
  if (key == keyIndex_.end()) return nullptr;
  const auto value = valueIndex_.find(ValueId(key->second, name));
  return value == valueIndex_.end() ? nullptr : &keys_[key->second].values[value->second];
}

// Walks from the root (depth 0) down to the key, adding each level that is missing. With "Foo"
// stored, asking for foo\Bar adds {"Foo", "Bar"}, so a parent has one spelling throughout.
size_t StoreDocument::FindOrAddIndex(const std::vector<std::string>& parts) {
  size_t index = 0;
  std::vector<std::string> spelled;
  for (size_t depth = 0; depth <= parts.size(); ++depth) {
    const std::string id = KeyId(parts, depth);
    const auto it = keyIndex_.find(id);
    if (it != keyIndex_.end()) {
      index = it->second;
    } else {
      // Spelled like the keys above it, which exist already.
      std::vector<std::string> newParts = spelled;
      if (depth > 0) newParts.push_back(parts[depth - 1]);
      keys_.push_back(StoredKey{std::move(newParts), {}});
      index = keys_.size() - 1;
      keyIndex_.emplace(id, index);
    }
    // Taken from the stored key and not from parts, so that the next level inherits the first
    // spelling. It is a copy, since push_back may move the keys.
    spelled = keys_[index].parts;
  }
  return index;
}

StoredKey& StoreDocument::FindOrAdd(const std::vector<std::string>& parts) {
  return keys_[FindOrAddIndex(parts)];
}

bool StoreDocument::SetValue(const std::vector<std::string>& parts, std::string_view name,
                             std::string_view data) {
  // Keys are added before the reference below is taken; adding one later could leave it dangling.
  const size_t keyIndex = FindOrAddIndex(parts);
  StoredKey& key = keys_[keyIndex];
  const std::string id = ValueId(keyIndex, name);
  if (const auto it = valueIndex_.find(id); it != valueIndex_.end()) {
    StoredValue& value = key.values[it->second];
    // The data is compared byte for byte, case included. A false here means that no key was added
    // either, so the caller can skip the write.
    if (value.data == data) return false;
    value.data = std::string(data);
    return true;
  }
  key.values.push_back(StoredValue{std::string(name), std::string(data)});
  valueIndex_.emplace(id, key.values.size() - 1);
  return true;
}

bool StoreDocument::Remove(const std::vector<std::string>& parts) {
  // Compares whole components: removing {"A"} takes A and A\B but not AB. An empty list matches
  // every key.
  const auto below = [&](const StoredKey& key) {
    return key.parts.size() >= parts.size() && SameParts(key.parts, parts, parts.size());
  };
  const size_t before = keys_.size();
  keys_.erase(std::remove_if(keys_.begin(), keys_.end(), below), keys_.end());
  if (keys_.size() == before) return false;
  // The erase moved later keys to lower positions, which both key positions and value ids depend
  // on.
  Reindex();
  return true;
}

void StoreDocument::Reindex() {
  keyIndex_.clear();
  valueIndex_.clear();
  for (size_t k = 0; k < keys_.size(); ++k) {
    keyIndex_.emplace(KeyId(keys_[k].parts, keys_[k].parts.size()), k);
    for (size_t v = 0; v < keys_[k].values.size(); ++v)
      valueIndex_.emplace(ValueId(k, keys_[k].values[v].name), v);
  }
}

// Does not fail as a whole: a bad line is skipped and the first one's number kept. A repeated
// header continues the same key, and for a repeated value name the last data wins.
ParsedStore ParseStoreText(std::string_view text) {
  ParsedStore parsed;
  std::vector<std::string> currentParts;
  bool inKey = false;
  int lineNumber = 0;
  const auto bad = [&] {
    if (parsed.firstBadLine == 0) parsed.firstBadLine = lineNumber;
  };
  size_t start = 0;
  while (start < text.size()) {
    // Lines end at LF, CR LF or a lone CR (a file saved by an editor of
    // another system); texts inside quotes never hold a raw CR or LF.
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = TrimBlanks(text.substr(start, end - start));
    // CR LF is skipped as one ending, so it counts as one line. At the end of the text substr
    // gives an empty view and start passes the size, ending the loop.
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    ++lineNumber;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      std::optional<std::vector<std::string>> parts;
      // A line of just "[" fails this test, so size() - 2 cannot wrap around.
      if (line.back() == ']') parts = ParseHeader(line.substr(1, line.size() - 2));
      if (!parts) {
        bad();
        inKey = false;  // values up to the next good header have no key
        continue;
      }
      currentParts = std::move(*parts);
      // Added at the header, so a key without values is kept too.
      parsed.document.FindOrAdd(currentParts);
      inKey = true;
      continue;
    }
    size_t pos = 0;
    std::optional<std::string> name;
    // Only a bare @ means the default value; a quoted "@" is an ordinary name.
    if (line[0] == '@') {
      name = std::string();
      pos = 1;
    } else {
      name = ReadQuoted(line, pos);
    }
    std::optional<std::string> data;
    if (name && pos < line.size() && line[pos] == '=') {
      ++pos;
      data = ReadQuoted(line, pos);
    }
    // pos must have reached the end, so text after the closing quote spoils the line, as do blanks
    // around "=".
    if (!inKey || !data || pos != line.size()) {
      bad();
      continue;
    }
    parsed.document.SetValue(currentParts, *name, *data);
  }
  return parsed;
}

std::string FormatStoreText(const StoreDocument& document, std::string_view heading) {
  std::string out;
  out += "; ";
  // Copied without escaping, so heading must be a single line to stay within the comment.
  out += heading;
  out += '\n';
  for (const StoredKey& key : document.keys()) {
    // The root is in the document as soon as any key is; without values it needs no header, since
    // parsing any other key adds it again.
    if (key.parts.empty() && key.values.empty()) continue;
    out += "\n[";
    // The root's own values go under [\], which ParseHeader reads back as no components.
    if (key.parts.empty()) out += '\\';
    for (const std::string& part : key.parts) {
      out += '\\';
      AppendKeyPart(out, part);
    }
    out += "]\n";
    for (const StoredValue& value : key.values) {
      if (value.name.empty()) {
        out += '@';
      } else {
        AppendQuoted(out, value.name);
      }
      out += '=';
      AppendQuoted(out, value.data);
      out += '\n';
    }
  }
  return out;
}

}  // namespace tandomo
