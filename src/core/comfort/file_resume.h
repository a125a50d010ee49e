#pragma once
// Each file resumes where it was left: the position of a file let go is
// kept in the file memory, and a file opened again gets it as its pending
// start position (applied by the resume tick like any other), unless the
// opener set one of its own (the last-file commands, screenshot mode, the
// continue-on-start step). Off, nothing is kept and nothing resumed. An
// address resumes like a file when it has a length; a live stream never.

#include <functional>
#include <string>

#include "core/playback/file_memory.h"
#include "core/playback/media_engine.h"

namespace tandomo {

class FileResume {
 public:
  FileResume(FileMemory& memory, std::function<bool()> enabled)
      : memory_(memory), enabled_(std::move(enabled)) {}

  // The file is let go at position of duration.
  Status Leaving(const std::string& path, EngineTime position, EngineTime duration);
  // The pending start position (position-bar units) for a file that just
  // started, given the one its opener set (-1 none).
  int StartPosition(const std::string& path, int pendingStartPosition) const;

 private:
  bool Enabled() const { return enabled_ && enabled_(); }
  FileMemory& memory_;
  std::function<bool()> enabled_;
};

}  // namespace tandomo
