#pragma once
// Tmp.cnf: 28 lines in a fixed order, each ended by CR LF (see settings.h for
// the fields). Integers are signed decimal, flags "1" or "0", texts as bytes.
//
// Reading applies the lines one after the other. A line that should hold an
// integer and does not stops reading there ("'<line>' is not a valid integer
// value"); the values applied before it stay. A missing line reads as "" (so
// a short file stops at its first missing integer line).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/settings/settings.h"

namespace tandomo {

// The lines of a settings text, at most maxLines. A line ends at CR LF, LF or
// a lone CR; the end of the text ends the last line.
std::vector<std::string> SplitConfigLines(std::string_view text, size_t maxLines);

// The first kConfigLineCount lines of the file. CannotOpen when it exists but
// cannot be read.
Result<std::vector<std::string>> ReadConfigLines(const std::string& path);

// Line number (1-based) of the file, "" past its end.
class ConfigLines {
 public:
  explicit ConfigLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  const std::string& Line(int number) const;

 private:
  std::vector<std::string> lines_;
  std::string empty_;
};

// The main window size as read from lines 1 and 2, before line 3 decides
// whether it is used.
struct PendingMainSize {
  std::optional<int32_t> Width;
  std::optional<int32_t> Height;
};

// Applies lines 1 to 24 to settings, in order. Lines 1 and 2 also become the
// pending size; line 3 other than "1" clears the pending width. Flags: "1" on,
// anything else off.
Status ApplyConfigLines(const ConfigLines& lines, Settings& settings, PendingMainSize& pending);

// The 28 lines of settings, CR LF after each. A line break inside a text
// would shift every line after it, so such a text is written differently:
// LastFile becomes "" (no resume point rather than a wrong one), and the break
// bytes of the display name and the font name become blanks.
std::string FormatConfigText(const Settings& settings);

}  // namespace tandomo
