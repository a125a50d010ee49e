/*
 * Recognises foreign playlist files and converts the locations they hold. Finding the form walks
 * one fixed table, first by the file's opening bytes and then by its name. On reading,
 * ResolveLocation joins a relative path to the list's folder and leaves an address alone; on
 * writing, LineSafeLocation and OneLine keep a path or title on one line. PercentDecoded undoes
 * the escapes FileUri makes, byte for byte.
 */
#include "core/playlist/playlist_format.h"
#include "core/playlist/stream_address.h"

#include <array>
#include <cctype>

namespace tandomo {

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  const std::string_view end = text.substr(text.size() - tail.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    // Only text is lowered, so tail must be given in lower case. The cast keeps bytes above 127
    // from reaching tolower as negative values.
    if (std::tolower(static_cast<unsigned char>(end[i])) != tail[i]) return false;
  }
  return true;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Magic tests in this order: an XSPF file is XML, a PLS file starts with its
// section; "#EXTM3U" is what both M3U forms start with.
std::array<const PlaylistFormat*, 4> ForeignForms() {
  return {&XspfFormat(), &PlsFormat(), &M3u8Format(), &M3uFormat()};
}

}  // namespace

bool IsForeignPlaylistName(std::string_view path) {
  for (const PlaylistFormat* form : ForeignForms()) {
    if (EndsWithIgnoringCase(path, form->Extension())) return true;
  }
  return false;
}

bool IsPlaylistFileName(std::string_view path) {
  return path.find(".m4u") != std::string_view::npos || IsForeignPlaylistName(path);
}

const PlaylistFormat* ForeignFormatOf(std::string_view path, std::string_view head) {
  // The forms are all tried by content before one is tried by name; a single loop would let an
  // earlier form's name win over a later form's first bytes.
  for (const PlaylistFormat* form : ForeignForms()) {
    if (form->HasMagic(head)) return form;
  }
  for (const PlaylistFormat* form : ForeignForms()) {
    if (EndsWithIgnoringCase(path, form->Extension())) return form;
  }
  return nullptr;
}

std::string FileUri(std::string_view path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '/' ||
        c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

std::string LineSafeLocation(std::string_view location) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const bool fits = location.find_first_of("\r\n") == std::string_view::npos &&
                    (location.empty() || (!blank(location.front()) && !blank(location.back())));
  if (fits || IsStreamAddress(location)) return std::string(location);
  return FileUri(location);
}

std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // "%41" gives 4 * 16 + 1 = 65, the letter A. A "%" with fewer than two characters after it is
    // copied as it is.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string ResolveLocation(std::string_view folder, std::string_view location) {
  if (IsStreamAddress(location)) return std::string(location);
  std::string path;
  if (location.size() >= 7 && EndsWithIgnoringCase(location.substr(0, 7), "file://")) {
    std::string_view rest = location.substr(7);
    // "file://host/path": the host part is dropped ("localhost" or empty).
    if (!rest.empty() && rest.front() != '/') {
      const size_t slash = rest.find('/');
      rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    path = PercentDecoded(rest);
  } else {
    path = std::string(location);
  }
  if (path.empty() || path.front() == '/') return path;
  // A list written on another system names its folders with backslashes.
  if (path.find('/') == std::string::npos && path.find('\\') != std::string::npos &&
      !(path.size() >= 2 && path[1] == ':')) {
    // "Rock\a.mp3" in "/music/" becomes "/music/Rock/a.mp3". A path that already has a "/" or has
    // ":" as its second character keeps its backslashes.
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
  }
  std::string base(folder);
  // A list named without a folder leaves the path relative to the working directory, as its own
  // name was.
  if (base.empty()) return path;
  if (base.back() != '/') base += '/';
  return base + path;
}

}  // namespace tandomo
