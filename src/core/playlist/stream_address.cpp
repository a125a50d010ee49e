/*
 * Decides whether a text is a network address by cutting off its scheme, looking it up in a fixed
 * list and checking what follows. The web test runs that whole check first and then narrows the
 * scheme to two. Nothing is opened or resolved: the answer rests on the text alone.
 */
#include "core/playlist/stream_address.h"

#include <array>
#include <cctype>

#include "core/playlist/playlist_entry.h"

namespace tandomo {

namespace {

constexpr std::array<std::string_view, 6> kSchemes = {"http",  "https", "rtsp",
                                                      "rtsps", "rtmp",  "rtmps"};

// The scheme in lower case, or "" when text does not start with one and "://".
std::string SchemeOf(std::string_view text) {
  const size_t end = text.find("://");
  // The longest listed scheme has five letters, so a "://" far into a path is refused before any
  // copying.
  if (end == std::string_view::npos || end == 0 || end > 8) return {};
  std::string scheme;
  for (char c : text.substr(0, end)) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return scheme;
}

}  // namespace

bool IsStreamAddress(std::string_view text) {
  const std::string scheme = SchemeOf(text);
  if (scheme.empty()) return false;
  bool known = false;
  for (std::string_view s : kSchemes) known = known || s == scheme;
  if (!known) return false;
  const std::string_view rest = text.substr(scheme.size() + 3);
  // The host part: at least one character before any path.
  if (rest.empty() || rest.front() == '/') return false;
  // Bytes from 0x80 up pass, so UTF-8 text is accepted.
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool IsWebAddress(std::string_view text) {
  if (!IsStreamAddress(text)) return false;
  const std::string scheme = SchemeOf(text);
  return scheme == "http" || scheme == "https";
}

std::string AddressDisplayName(std::string_view address) {
  return CutToField(address, PlaylistEntry::kMaxDisplayName);
}

}  // namespace tandomo
