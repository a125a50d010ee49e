// XSPF: XML with a <playlist> of <trackList>/<track> elements, each naming
// its file in <location> (a URI: "file:///...", a relative reference, or an
// address) and its title in <title>. Only what the player needs is read:
// the elements' text, with CDATA sections, the five named entities and
// numeric character references undone.

#include <string>

#include "core/playlist/playlist_format.h"
#include "core/playlist/stream_address.h"

namespace tandomo {

namespace {

// Appends code as one to four UTF-8 bytes. Zero, surrogates and values above 0x10FFFF append
// nothing, so a numeric reference to one of them vanishes from the text.
void AppendUtf8(std::string& out, unsigned long code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // Example: 0x20AC gives E2 (top 4 bits), 82 (middle 6) and AC (low 6).
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The text content of an element: entities undone, CDATA kept as it is,
// nested tags dropped, spaces around trimmed.
std::string ElementText(std::string_view raw) {
  std::string out;
  for (size_t i = 0; i < raw.size();) {
    // CDATA is tested before the plain "<" case, which would otherwise drop it as a tag. An
    // unclosed section runs to the end of raw.
    if (raw.substr(i, 9) == "<![CDATA[") {
      const size_t end = raw.find("]]>", i + 9);
      const size_t stop = end == std::string_view::npos ? raw.size() : end;
      out.append(raw.substr(i + 9, stop - i - 9));
      i = end == std::string_view::npos ? raw.size() : end + 3;
    } else if (raw[i] == '<') {
      const size_t end = raw.find('>', i);
      i = end == std::string_view::npos ? raw.size() : end + 1;
    } else if (raw[i] == '&') {
      // Without a ";" the name stays empty, matches no entity and ends in the last branch, so semi
      // is a real position wherever it is used to move on.
      const size_t semi = raw.find(';', i);
      const std::string_view name =
          semi == std::string_view::npos ? std::string_view() : raw.substr(i + 1, semi - i - 1);
      if (name == "amp")
        out += '&';
      else if (name == "lt")
        out += '<';
      else if (name == "gt")
        out += '>';
      else if (name == "quot")
        out += '"';
      else if (name == "apos")
        out += '\'';
      else if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        unsigned long code = 0;
        // At least one digit is needed, and at most 9 characters with the "#": 99999999 or
        // 0xFFFFFFF at the largest, which fits a 32-bit unsigned long. Longer names may wrap code,
        // but it is then not used.
        bool good = name.size() > (hex ? 2u : 1u) && name.size() < 10;
        for (char c : name.substr(hex ? 2 : 1)) {
          const int digit = (c >= '0' && c <= '9')          ? c - '0'
                            : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                            : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                            : -1;
          if (digit < 0)
            good = false;
          else
            code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        // A malformed number is dropped whole, up to and including its ";".
        if (good) AppendUtf8(out, code);
      } else {
        // An unknown name keeps its "&" and moves on by one byte, so the text after it is still
        // read normally: "a & b;" comes out unchanged.
        out += '&';
        i += 1;
        continue;
      }
      i = semi + 1;
    } else {
      out += raw[i++];
    }
  }
  // Trimming comes last, so blanks at the edges go even when they came from CDATA or a reference
  // such as "&#32;".
  const size_t first = out.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = out.find_last_not_of(" \t\r\n");
  return out.substr(first, last - first + 1);
}

// The position after the start tag <name ...> found at or after from, with
// *end set to the start of its end tag; npos when there is none. A tag whose
// name only begins with name ("<trackList>" for "track") does not count.
size_t FindElement(std::string_view xml, std::string_view name, size_t from, size_t limit,
                   size_t* end) {
  // Searches for the bare prefix and then looks at the character behind it. Only the start of the
  // tag has to lie before limit; its closing ">" and the end tag may lie beyond, so callers check
  // or clamp the positions. *end is not written when nothing is found.
  const std::string open = "<" + std::string(name);
  for (size_t at = xml.find(open, from); at != std::string_view::npos && at < limit;
       at = xml.find(open, at + 1)) {
    const size_t after = at + open.size();
    if (after >= xml.size()) return std::string_view::npos;
    const char next = xml[after];
    if (next != '>' && next != ' ' && next != '\t' && next != '\r' && next != '\n' && next != '/')
      continue;
    const size_t close = xml.find('>', after);
    if (close == std::string_view::npos) return std::string_view::npos;
    // An empty element returns the same position as start and end, so its text is empty and a
    // search can go on from there.
    if (xml[close - 1] == '/') {  // <name/>: empty
      *end = close + 1;
      return close + 1;
    }
    // The name is matched without ">", which lets "</track >" count. With no end tag the element
    // runs to the end of xml.
    const size_t endTag = xml.find("</" + std::string(name), close + 1);
    *end = endTag == std::string_view::npos ? xml.size() : endTag;
    return close + 1;
  }
  return std::string_view::npos;
}

std::string ChildText(std::string_view xml, std::string_view name, size_t from, size_t limit) {
  size_t end = 0;
  const size_t start = FindElement(xml, name, from, limit, &end);
  // A start tag can begin before limit and close after it; without this test the length below
  // would wrap around to a huge value.
  if (start == std::string_view::npos || start > limit) return {};
  return ElementText(xml.substr(start, std::min(end, limit) - start));
}

// Replaces the markup characters one at a time, so the "&" of a replacement is not escaped again:
// "a&lt;" becomes "a&amp;lt;", which ElementText turns back into "a&lt;".
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

class Xspf : public PlaylistFormat {
 public:
  std::string_view Extension() const override { return ".xspf"; }

  bool HasMagic(std::string_view head) const override {
    // Both marks must lie within the first 1024 bytes; the namespace tells this format from other
    // XML that has a <playlist> element.
    const std::string_view start = head.substr(0, 1024);
    return start.find("<playlist") != std::string_view::npos &&
           start.find("xspf.org/ns/0") != std::string_view::npos;
  }

  Result<std::vector<ListedItem>> Load(std::string_view xml) const override {
    size_t listEnd = 0;
    // list is the position behind the start tag and listEnd that of the end tag; together they
    // bound the track search. An empty list is valid and gives no items.
    const size_t list = FindElement(xml, "trackList", 0, xml.size(), &listEnd);
    if (list == std::string_view::npos)
      return Error{ErrorCode::Format, "no <trackList> in the XSPF playlist"};
    std::vector<ListedItem> items;
    size_t trackEnd = 0;
    // Each search starts at the end of the previous track. trackEnd is passed by value as the
    // starting point, so the call can overwrite it through the pointer.
    for (size_t track = FindElement(xml, "track", list, listEnd, &trackEnd);
         track != std::string_view::npos && track <= listEnd;
         track = FindElement(xml, "track", trackEnd, listEnd, &trackEnd)) {
      ListedItem item;
      // ElementText has undone the XML entities by now, so percent escapes are handled second.
      // Save works the other way round: it builds the URI first and escapes it for XML after.
      std::string location = ChildText(xml, "location", track, trackEnd);
      // A track without a location names nothing to play and is left out, title and all.
      if (location.empty()) continue;
      // A URI reference: escapes are undone for a path, kept for an address.
      item.Location = IsStreamAddress(location) || location.rfind("file:", 0) == 0
                          ? std::move(location)
                          : PercentDecoded(location);
      item.Title = ChildText(xml, "title", track, trackEnd);
      items.push_back(std::move(item));
    }
    return items;
  }

  std::string Save(const std::vector<PlaylistEntry>& entries) const override {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n  <trackList>\n";
    for (const PlaylistEntry& entry : entries) {
      // An address is written as it stands, which matches Load keeping its escapes; other paths
      // become file URIs.
      const std::string location =
          IsStreamAddress(entry.FilePath) ? entry.FilePath : FileUri(entry.FilePath);
      out += "    <track><location>" + Escaped(location) + "</location><title>" +
             Escaped(entry.DisplayName) + "</title></track>\n";
    }
    out += "  </trackList>\n</playlist>\n";
    return out;
  }
};

}  // namespace

const PlaylistFormat& XspfFormat() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const Xspf form;
  return form;
}

}  // namespace tandomo
