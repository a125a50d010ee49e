// tandomo-tool subs dump FILE: reads a subtitle file with the reader its
// extension selects and prints one line per cue: start, a tab, end, a tab and
// the text with each CR LF written as the two characters \n.

#include <cstdio>
#include <string>
#include <string_view>

#include "command.h"
#include "core/subtitles/subtitle_reader.h"
#include "core/subtitles/time_text.h"

namespace tandomo::tool {

namespace {

void AppendCue(std::string& out, const SubtitleCue& cue) {
  out += TimeText(cue.StartTime);
  out += '\t';
  out += TimeText(cue.EndTime);
  out += '\t';
  const std::string_view text = cue.Text;
  size_t from = 0;
  for (size_t pos; (pos = text.find("\r\n", from)) != std::string_view::npos; from = pos + 2) {
    out.append(text.substr(from, pos - from));
    out += "\\n";
  }
  out.append(text.substr(from));
  out += '\n';
}

int Dump(const std::string& path) {
  const SubtitleReader reader = ReaderForExtension(path);
  if (reader == nullptr) return Fail("not a subtitle file (.srt, .smi or .ssa): " + path);

  SubtitleTrack track;
  const SubtitleLoadResult result = reader(path, track);

  std::string out;
  constexpr size_t kChunk = 1 << 16;
  out.reserve(kChunk + 4096);
  for (const SubtitleCue& cue : track.Cues) {
    AppendCue(out, cue);
    if (out.size() >= kChunk) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (std::fflush(stdout) != 0) return Fail("cannot write the cues");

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
  if (args.size() != 2 || args[0] != "dump") {
    std::fprintf(stderr, "usage: tandomo-tool subs dump FILE\n");
    return 2;
  }
  return Dump(args[1]);
}

const bool registered = RegisterCommand("subs", "subs dump FILE", Run);

}  // namespace

}  // namespace tandomo::tool
