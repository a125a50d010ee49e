/*
 * Reads and writes the settings as plain text in which a value is known only by its line number.
 * ReadConfigLines loads enough of the file and SplitConfigLines cuts it into lines.
 * ApplyConfigLines then fetches them by number through ConfigLines and stores them in Settings.
 * FormatConfigText writes the lines in the same order, so the two functions must change together.
 */
#include "core/settings/config_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/settings/integer_text.h"

namespace tandomo {

namespace {

// A line longer than this is cut; the settings never hold texts that long.
constexpr size_t kMaxLineBytes = 1 << 20;

// target is written only after the parse succeeded, so a bad line leaves the old value.
Status ReadInt(const std::string& line, int32_t& target) {
  Result<int32_t> value = ParseIntegerValue(line);
  if (!value) return value.status();
  target = *value;
  return Status::Ok();
}

// Exactly "1" is true; "true" or "1 " with a trailing space is false.
bool Flag(const std::string& line) { return line == "1"; }

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// Each break character becomes one space, so "A\r\nB" turns into A and B with two spaces between.
std::string WithoutLineBreaks(std::string text) {
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

// line must hold no line break, or every value after it would move to a higher line number.
void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

void AddInt(std::string& out, int32_t value) { AddLine(out, std::to_string(value)); }
void AddFlag(std::string& out, bool value) { AddLine(out, value ? "1" : "0"); }

}  // namespace

// "\r\n", a lone "\r" and a lone "\n" each end a line, so "a\r\n\r\nb" gives "a", "" and "b". A
// line end at the very end of text adds no empty line.
std::vector<std::string> SplitConfigLines(std::string_view text, size_t maxLines) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size() && lines.size() < maxLines) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, std::min(end - start, kMaxLineBytes)));
    // Continues from the real end of the line, so the part cut off a long line is dropped and does
    // not become the next line.
    start = end;
    if (start < text.size()) {
      const bool crlf = text[start] == '\r' && start + 1 < text.size() && text[start + 1] == '\n';
      start += crlf ? 2 : 1;
    }
  }
  return lines;
}

Result<std::vector<std::string>> ReadConfigLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return Error{ErrorCode::CannotOpen, "Cannot open file " + path + ": " + std::strerror(errno)};
  // Reads only as much as the 28 lines need, so that a huge file costs little.
  std::string text;
  std::vector<std::string> lines;
  char buffer[64 * 1024];
  // Counts break bytes, not line ends, so a "\r\n" split between two chunks needs no special care.
  size_t lineBreaks = 0;
  // Each line end is one or two bytes: past 2 * 28 of them, 28 lines are complete.
  while (in && lineBreaks <= 2 * kConfigLineCount &&
         text.size() < (kConfigLineCount + 1) * kMaxLineBytes) {
    in.read(buffer, sizeof buffer);
    // The last read usually comes up short and sets the fail state, but gcount still tells how
    // many bytes arrived.
    const std::string_view chunk(buffer, static_cast<size_t>(in.gcount()));
    for (const char c : chunk)
      if (c == '\n' || c == '\r') ++lineBreaks;
    text.append(chunk);
  }
  // Reaching the end of the file also ends the loop; only bad() marks a real read error.
  if (in.bad()) return Error{ErrorCode::Io, "Cannot read file " + path};
  return SplitConfigLines(text, kConfigLineCount);
}

// Numbers start at 1. A number outside the lines gives empty_, so a short file never causes an
// access past the end.
const std::string& ConfigLines::Line(int number) const {
  if (number < 1 || static_cast<size_t>(number) > lines_.size()) return empty_;
  return lines_[static_cast<size_t>(number - 1)];
}

// Stops at the first line that does not parse; the settings stored from earlier lines stay
// changed.
Status ApplyConfigLines(const ConfigLines& lines, Settings& s, PendingMainSize& pending) {
  int32_t value = 0;
  if (Status st = ReadInt(lines.Line(1), value); !st) return st;
  s.MainClientWidth = value;
  pending.Width = value;
  if (Status st = ReadInt(lines.Line(2), value); !st) return st;
  s.MainClientHeight = value;
  pending.Height = value;
  s.KeepSize = Flag(lines.Line(3));
  if (!s.KeepSize) pending.Width.reset();

  int32_t* const subtitleInts[] = {
      &s.SubtitleFontColor, &s.SubtitleGlowColor, &s.SubtitleShadowColor, &s.SubtitleShadowX,
      &s.SubtitleShadowY,   &s.LanguageIndex,     &s.SkipSeconds,         &s.Volume,
      &s.SubtitleGlowX,     &s.SubtitleGlowY};
  int number = 4;
  for (int32_t* target : subtitleInts)
    if (Status st = ReadInt(lines.Line(number++), *target); !st) return st;
  s.SubtitleBold = Flag(lines.Line(14));
  s.SubtitleItalic = Flag(lines.Line(15));
  s.StickPlaylist = Flag(lines.Line(16));
  if (Status st = ReadInt(lines.Line(17), s.PlaylistWidth); !st) return st;
  if (Status st = ReadInt(lines.Line(18), s.PlaylistFontColor); !st) return st;
  s.PlaylistFontName = lines.Line(19);
  if (Status st = ReadInt(lines.Line(20), s.PlaylistFontSize); !st) return st;
  s.PlaylistFontBold = Flag(lines.Line(21));
  s.PlaylistFontItalic = Flag(lines.Line(22));
  s.PlaylistFontUnderline = Flag(lines.Line(23));
  s.PlaylistFontStrikeOut = Flag(lines.Line(24));
  return Status::Ok();
}

// Writes 28 lines. A value added or moved in the middle shifts the number of every line after it,
// which ApplyConfigLines would then read into the wrong settings.
std::string FormatConfigText(const Settings& s) {
  std::string out;
  AddInt(out, s.MainClientWidth);
  AddInt(out, s.MainClientHeight);
  AddFlag(out, s.KeepSize);
  AddInt(out, s.SubtitleFontColor);
  AddInt(out, s.SubtitleGlowColor);
  AddInt(out, s.SubtitleShadowColor);
  AddInt(out, s.SubtitleShadowX);
  AddInt(out, s.SubtitleShadowY);
  AddInt(out, s.LanguageIndex);
  AddInt(out, s.SkipSeconds);
  AddInt(out, s.Volume);
  AddInt(out, s.SubtitleGlowX);
  AddInt(out, s.SubtitleGlowY);
  AddFlag(out, s.SubtitleBold);
  AddFlag(out, s.SubtitleItalic);
  AddFlag(out, s.StickPlaylist);
  AddInt(out, s.PlaylistWidth);
  AddInt(out, s.PlaylistFontColor);
  AddLine(out, WithoutLineBreaks(s.PlaylistFontName));
  AddInt(out, s.PlaylistFontSize);
  AddFlag(out, s.PlaylistFontBold);
  AddFlag(out, s.PlaylistFontItalic);
  AddFlag(out, s.PlaylistFontUnderline);
  AddFlag(out, s.PlaylistFontStrikeOut);
  // Spaces in place of the breaks would make the path name another file, so such a path is written
  // as an empty line; the names above and below are only text. Either way the line count holds.
  AddLine(out, HasLineBreak(s.LastFile) ? std::string() : s.LastFile);
  AddInt(out, s.LastPosition);
  AddLine(out, WithoutLineBreaks(s.LastDisplayName));
  AddInt(out, s.CurrentIndex);
  return out;
}

}  // namespace tandomo
