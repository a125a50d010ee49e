#pragma once
// Reads a subtitle file as text, line by line, the way all three readers
// expect:
// - a line ends at LF; its text stops at its first CR or LF, so CR LF and LF
//   endings both work;
// - a Ctrl+Z character (code 26) counts as the end of the file;
// - a UTF-8 byte-order mark at the start of the file is skipped (the readers
//   compare the first line's bytes, which the mark would spoil);
// - a UTF-16 or UTF-32 file (see wide_text.h) is read as its UTF-8; a code
//   unit that is not text of its form reads as U+FFFD;
// - reading at the end of the file yields empty lines.
// The file is opened read-only and closed when the reader goes away, so every
// way out of a reading function closes it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/result.h"
#include "core/subtitles/subtitle_cue.h"
#include "core/subtitles/wide_text.h"

namespace tandomo {

class SubtitleLineReader {
 public:
  static constexpr size_t kDefaultBufferSize = 1 << 20;

  // Fails with CannotOpen ("Cannot open file <path>") when the file cannot be
  // opened or is not a regular file (a folder, a pipe, a device).
  static Result<SubtitleLineReader> Open(const std::string& path,
                                         size_t bufferSize = kDefaultBufferSize);

  SubtitleLineReader(SubtitleLineReader&& other) noexcept;
  SubtitleLineReader& operator=(SubtitleLineReader&&) = delete;
  SubtitleLineReader(const SubtitleLineReader&) = delete;
  SubtitleLineReader& operator=(const SubtitleLineReader&) = delete;
  ~SubtitleLineReader();

  // True when no byte is left before the end of the file (or a Ctrl+Z).
  bool AtEnd();

  // The next line's text; valid until the next call.
  std::string_view ReadLine();

  // Ok, or the read error that ended the file early (an error counts as the
  // end of the file for AtEnd and ReadLine).
  const Status& status() const { return status_; }

  // The form of a wide file (None for any other), and whether some of its
  // code units were not text of that form.
  WideForm wideForm() const { return wideForm_; }
  bool damagedWideText() const { return wide_ && wide_->damaged(); }

 private:
  SubtitleLineReader(int fd, std::string path, size_t bufferSize, WideDetection wide);
  // Moves the unread bytes to the front and reads more behind them; false
  // when nothing more can be read.
  bool Fill();
  // Reads file bytes into the buffer until it is full or the file ends.
  void ReadPlain();
  // Reads a piece of a wide file and appends its UTF-8 to the buffer.
  void ReadWide();
  void AppendWide(std::string_view raw, bool last);
  void Finish(Error error);
  // The line's text, `length` bytes from its start; the next line starts at
  // `next`.
  std::string_view Take(size_t length, size_t next);

  int fd_ = -1;
  std::string path_;
  std::vector<char> buffer_;
  size_t begin_ = 0;        // first unread byte
  size_t end_ = 0;          // one past the last byte read
  bool finished_ = false;   // end of file, Ctrl+Z or a read error reached
  bool started_ = false;    // the first bytes have been read (byte-order mark checked)
  WideDetection detected_;  // told from the file's first bytes at the open
  WideForm wideForm_ = WideForm::None;
  std::unique_ptr<WideToUtf8> wide_;  // set for a UTF-16 or UTF-32 file
  Status status_;
};

// Opens `path` for a reader that fills `track` anew, and empties the track
// (also when the open fails). The old cues go only once the reader's buffer is
// in place: the memory they free is then at hand for the new cues, where
// freeing it first would have it merged back into the heap to make the buffer.
Result<SubtitleLineReader> OpenForTrack(const std::string& path, SubtitleTrack& track);

}  // namespace tandomo
