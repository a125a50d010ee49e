#pragma once
// Text edits shared by the SAMI and SSA cleaners. Searches compare ASCII
// letters without regard to case; bytes above 127 (code page 1251 letters)
// match only themselves. Each edit gives the same result as repeating
// "find the first match from the start of the text and change it" until no
// match is left, in one pass over the text.

#include <string>
#include <string_view>

namespace tandomo {

// True when `pattern` (lower-case) stands in `text` at `pos`.
bool MatchesAtNoCase(std::string_view text, size_t pos, std::string_view pattern);

// Position of the first occurrence of `pattern` (lower-case), or npos.
size_t FindNoCase(std::string_view text, std::string_view pattern);
size_t FindNoCaseFrom(std::string_view text, std::string_view pattern, size_t from);

// Replaces every occurrence of `pattern` (lower-case) by `replacement`, which
// must not help to form a new occurrence (true of CR LF and '"').
std::string ReplaceAllNoCase(std::string_view text, std::string_view pattern,
                             std::string_view replacement);

// Repeatedly deletes the first `unit` (lower-case) of the first two `unit`s
// in a row, which leaves one `unit` of every run; `unit` must be such that two
// of them overlap nowhere but end to end (true of "<br>").
std::string CollapseRunsNoCase(std::string_view text, std::string_view unit);

// Deletes `pattern` (lower-case, with no prefix that is also its suffix, such
// as "&nbsp;") until none is left, including occurrences that deleting others
// brings together ("&nb&nbsp;sp;" loses both).
std::string DeleteAllNoCase(std::string_view text, std::string_view pattern);

// While the text holds `open` with `close` somewhere after it, deletes the
// characters from the first `open` through the first `close` after it. An
// unmatched `open` or `close` stays.
std::string RemoveBlocks(std::string_view text, char open, char close);

// Removes all characters with a code of 32 or less from both ends.
std::string_view TrimControls(std::string_view text);

}  // namespace tandomo
