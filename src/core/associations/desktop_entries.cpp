/*
 * Builds the text of desktop entries and edits mimeapps.list in memory. Parse cuts the text into
 * lines and tags each with its section and key; ValueIn, SetIn and RemoveIn find lines by those
 * tags, and the methods for defaults and added associations are thin layers over these three. Text
 * joins the lines again, so a line no edit replaced comes out with its own spacing.
 */
#include "core/associations/desktop_entries.h"

#include <algorithm>

#include "core/text/ui_text_catalogue.h"

namespace tandomo {

namespace {

constexpr std::string_view kDefaultSection = "Default Applications";

// Counting '\r' as blank lets lines with Windows line ends parse like others. The result is a view
// into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::vector<std::string> DefaultMimeTypes(const AssociationBoxes& boxes) {
  std::vector<std::string> types;
  if (boxes.AviFile) types.emplace_back("video/x-msvideo");
  if (boxes.MpegFile) types.emplace_back("video/mpeg");
  if (boxes.MovFile) types.emplace_back("video/quicktime");
  if (boxes.RmFile) types.emplace_back("application/vnd.rn-realmedia");
  if (boxes.M4uPlaylists) types.emplace_back("video/vnd.mpegurl");
  return types;
}

std::string QuoteExecArgument(std::string_view argument) {
  // A plain path stands as it is (some desktop tools take the first word of
  // Exec literally, quotes included, to check that the program exists).
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  // An empty argument goes on to the quoted form, as it would otherwise vanish from the command
  // line. A per cent sign alone needs no quotes but is still doubled: /opt/50%/x becomes
  // /opt/50%%/x.
  if (!argument.empty() && argument.find_first_of(kReserved) == std::string_view::npos) {
    std::string plain;
    for (const char c : argument) plain += c == '%' ? std::string("%%") : std::string(1, c);
    return plain;
  }
  // Inside the quotes " ` $ \ are escaped with a backslash; the desktop file
  // reader then turns every \\ of the value into \, so backslashes double
  // again. A literal % is %%.
  std::string quoted = "\"";
  for (const char c : argument) {
    switch (c) {
      case '"':
      case '`':
      case '$':
        // Writes two backslashes before the character: the reader of the value makes them one, and
        // that one escapes the character inside the quotes.
        quoted += "\\\\";
        quoted += c;
        break;
      case '\\':
        // Writes four backslashes for one: reading the value leaves two, and undoing the quotes
        // leaves one.
        quoted += "\\\\\\\\";
        break;
      case '%':
        quoted += "%%";
        break;
      case '\n':
        // A real line break would end the Exec line, so it is written as backslash and n.
        quoted += "\\n";
        break;
      default:
        quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

bool IsOwnEntry(std::string_view text) {
  // The mark must be a whole line with a line break on both sides, which is how EntryHead writes
  // it; the same words inside a longer line do not count.
  return text.find(std::string("\n") + std::string(kOwnEntryMark) + "\n") != std::string_view::npos;
}

namespace {

// Ends with a line break after the mark, so a caller can append further keys to the same group, as
// BuildDesktopEntry does with MimeType. The name and comment go in unescaped and must hold no line
// break.
std::string EntryHead(const std::string& name, const std::string& comment,
                      const std::string& exePath) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         name +
         "\n"
         "GenericName=Video Player\n"
         "Comment=" +
         comment +
         "\n"
         "Icon=tandomo\n"
         "Exec=" +
         QuoteExecArgument(exePath) +
         " %F\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "Categories=AudioVideo;Video;Player;\n" +
         std::string(kOwnEntryMark) + "\n";
}

}  // namespace

std::optional<std::string> BuildDesktopEntry(const std::string& exePath,
                                             const AssociationBoxes& boxes) {
  const std::vector<std::string> types = DefaultMimeTypes(boxes);
  if (types.empty()) return std::nullopt;
  std::string text = EntryHead("Tandomo", "Play video files and playlists", exePath) + "MimeType=";
  for (const std::string& type : types) text += type + ";";
  text += "\n";
  return text;
}

std::string BuildFolderEntry(const std::string& exePath) {
  return EntryHead("Play Directory in Tandomo", "Play the videos of a folder", exePath);
}

Result<MimeAppsList> MimeAppsList::Parse(std::string_view text) {
  MimeAppsList list;
  std::string section;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Without a further line break substr takes the rest of the text. A final line break yields no
    // extra empty line, and Text ends each line with one, so a file that lacked the last one gains
    // it.
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    Line line{std::string(raw), section, {}};
    const std::string_view body = Trim(raw);
    if (body.empty() || body.front() == '#') {
      // kept as it is
    } else if (body.front() == '[' && body.back() == ']') {
      section = std::string(body.substr(1, body.size() - 2));
      line.section = section;
    } else if (const size_t equals = body.find('=');
               equals != std::string_view::npos && equals > 0 && !section.empty()) {
      // The key is trimmed for lookups only: "video/mpeg = a.desktop" is found under "video/mpeg"
      // while its text keeps the blanks.
      line.key = std::string(Trim(body.substr(0, equals)));
    } else {
      // The first such line ends the parse and no partial list is returned. A line that begins
      // with "=" lands here too.
      return Error{ErrorCode::Format,
                   FillText(Texts().Text(Msg::MsgLineNotUnderstood), {std::to_string(number)})};
    }
    list.lines_.push_back(std::move(line));
  }
  return list;
}

std::optional<std::string> MimeAppsList::ValueIn(std::string_view section,
                                                 std::string_view key) const {
  // The first of several equal keys counts, as the desktop's own lookup does.
  for (const Line& line : lines_) {
    if (line.section == section && line.key == key) {
      // Relies on each line with a non-empty key holding an "=": Parse sets a key only where it
      // found one, and SetIn writes one itself.
      const size_t equals = line.text.find('=');
      return std::string(Trim(std::string_view(line.text).substr(equals + 1)));
    }
  }
  return std::nullopt;
}

void MimeAppsList::SetIn(std::string_view section, std::string_view key, std::string_view value) {
  const std::string text = std::string(key) + "=" + std::string(value);
  // Replaces the first match, the one ValueIn reads; later duplicates stay as they are.
  for (Line& line : lines_) {
    if (line.section == section && line.key == key) {
      line.text = text;
      return;
    }
  }
  // After the last line of the section, or a new section at the end.
  size_t insertAt = lines_.size();
  bool found = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].section != section) continue;
    found = true;
    // Blank lines at the end of a section are passed over, so the new line joins the entries and
    // the gap before the next header stays. With a header at 0, an entry at 1 and a blank at 2,
    // insertAt is 2. A header carries its own section name, so a section without entries works
    // too.
    if (!Trim(lines_[i].text).empty()) insertAt = i + 1;
  }
  if (!found) {
    // Sets the new section off with a blank line, unless the list is empty or already ends in one.
    if (!lines_.empty() && !Trim(lines_.back().text).empty())
      lines_.push_back({"", lines_.back().section, {}});
    lines_.push_back({"[" + std::string(section) + "]", std::string(section), {}});
    insertAt = lines_.size();
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt),
                {text, std::string(section), std::string(key)});
}

void MimeAppsList::RemoveIn(std::string_view section, std::string_view key) {
  // Removes duplicates as well; otherwise the next one would become the value ValueIn finds.
  std::erase_if(lines_,
                [&](const Line& line) { return line.section == section && line.key == key; });
}

std::optional<std::string> MimeAppsList::DefaultFor(std::string_view mimeType) const {
  return ValueIn(kDefaultSection, mimeType);
}

void MimeAppsList::SetDefault(std::string_view mimeType, std::string_view value) {
  SetIn(kDefaultSection, mimeType, value);
}

void MimeAppsList::RemoveDefault(std::string_view mimeType) { RemoveIn(kDefaultSection, mimeType); }

namespace {

constexpr std::string_view kAddedSection = "Added Associations";

// Empty parts are dropped, so "a.desktop;;b.desktop;" gives two ids and the closing semicolon adds
// none.
std::vector<std::string> Ids(std::string_view value) {
  std::vector<std::string> ids;
  while (!value.empty()) {
    const size_t end = value.find(';');
    const std::string_view id = Trim(value.substr(0, end));
    if (!id.empty()) ids.emplace_back(id);
    value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
  }
  return ids;
}

}  // namespace

bool MimeAppsList::HasAdded(std::string_view mimeType, std::string_view id) const {
  const std::optional<std::string> value = ValueIn(kAddedSection, mimeType);
  if (!value) return false;
  const std::vector<std::string> ids = Ids(*value);
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void MimeAppsList::AddAssociation(std::string_view mimeType, std::string_view id) {
  if (HasAdded(mimeType, id)) return;
  std::string value = ValueIn(kAddedSection, mimeType).value_or("");
  // A value without its closing semicolon would otherwise run together with the new id.
  if (!value.empty() && value.back() != ';') value += ';';
  SetIn(kAddedSection, mimeType, value + std::string(id) + ";");
}

void MimeAppsList::RemoveAssociation(std::string_view mimeType, std::string_view id) {
  if (!HasAdded(mimeType, id)) return;
  std::string value;
  // HasAdded has just found id, so the value exists and can be dereferenced. The list is rebuilt
  // without any mention of id, each remaining one ending in a semicolon: "a.desktop; b.desktop"
  // without a.desktop becomes "b.desktop;".
  for (const std::string& other : Ids(*ValueIn(kAddedSection, mimeType)))
    if (other != id) value += other + ";";
  if (value.empty())
    RemoveIn(kAddedSection, mimeType);
  else
    SetIn(kAddedSection, mimeType, value);
}

std::string MimeAppsList::Text() const {
  std::string text;
  for (const Line& line : lines_) text += line.text + "\n";
  return text;
}

bool NamesFirst(std::string_view value, std::string_view id) {
  const size_t end = value.find(';');
  // Compares the whole first id, not a prefix; a value without a semicolon is taken as one id.
  return Trim(value.substr(0, end)) == id;
}

}  // namespace tandomo
