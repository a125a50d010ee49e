// tandomo-tool subs dump [--shown] FILE: reads a subtitle file with the reader
// its extension selects and prints one line per cue: start, a tab, end, a tab
// and the text with each CR LF written as the two characters \n. The text is
// the cue's bytes as the file holds them, or with --shown as the player shows
// them: in UTF-8, decoded from the encoding decided for the file (the first
// line then names it on standard error).

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "command.h"
#include "core/common/text_encoding.h"
#include "core/subtitles/subtitle_encoding.h"
#include "core/subtitles/subtitle_line_reader.h"
#include "core/subtitles/subtitle_reader.h"
#include "core/subtitles/time_text.h"
#include "platform/charset/uchardet_guesser.h"

namespace tandomo::tool {

namespace {

void AppendCue(std::string& out, const SubtitleCue& cue, std::optional<TextEncoding> shownAs) {
  out += TimeText(cue.StartTime);
  out += '\t';
  out += TimeText(cue.EndTime);
  out += '\t';
  const std::string decoded = shownAs ? DecodeText(cue.Text, *shownAs) : std::string();
  const std::string_view text = shownAs ? std::string_view(decoded) : std::string_view(cue.Text);
  size_t from = 0;
  for (size_t pos; (pos = text.find("\r\n", from)) != std::string_view::npos; from = pos + 2) {
    out.append(text.substr(from, pos - from));
    out += "\\n";
  }
  out.append(text.substr(from));
  out += '\n';
}

int Dump(const std::string& path, bool shown) {
  const SubtitleReader reader = ReaderForExtension(path);
  if (reader == nullptr) return Fail("not a subtitle file (.srt, .smi or .ssa): " + path);

  SubtitleTrack track;
  const SubtitleLoadResult result = reader(path, track);
  std::optional<TextEncoding> shownAs;
  if (shown) {
    shownAs = DecideSubtitleEncoding(track, GuessCharset);
    std::fprintf(stderr, "encoding: %s\n", EncodingName(*shownAs));
  }

  std::string out;
  constexpr size_t kChunk = 1 << 16;
  out.reserve(kChunk + 4096);
  for (const SubtitleCue& cue : track.Cues) {
    AppendCue(out, cue, shownAs);
    if (out.size() >= kChunk) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (std::fflush(stdout) != 0) return Fail("cannot write the cues");

  if (shown && result.kind != SubtitleLoadResult::Kind::Raised) {
    // The player shows the code units of a damaged UTF-16 or UTF-32 file
    // that are not text as U+FFFD; here such a file is an error.
    if (auto lines = SubtitleLineReader::Open(path); lines.ok()) {
      while (!lines->AtEnd()) lines->ReadLine();
      if (lines->damagedWideText()) {
        return Fail(path + " is not valid " + WideFormName(lines->wideForm()) + " text");
      }
    }
  }
  switch (result.kind) {
    case SubtitleLoadResult::Kind::Completed:
      return 0;
    case SubtitleLoadResult::Kind::Reported:
      return Fail(result.silent ? "the read stopped at an event that does not convert"
                                : result.message);
    case SubtitleLoadResult::Kind::Raised:
      return Fail(result.message);
  }
  return 1;
}

int Run(const Args& args) {
  const bool shown = args.size() == 3 && args[1] == "--shown";
  if (args.empty() || args[0] != "dump" || (args.size() != 2 && !shown)) {
    std::fprintf(stderr, "usage: tandomo-tool subs dump [--shown] FILE\n");
    return 2;
  }
  return Dump(args.back(), shown);
}

const bool registered = RegisterCommand("subs", "subs dump [--shown] FILE", Run);

}  // namespace

}  // namespace tandomo::tool
