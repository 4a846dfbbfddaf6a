// Reads the configuration file line by line: only a regular file, opened
// without waiting on what it is (one file per system behind this header),
// and says how far it got.
#ifndef AMBERSHORE_CONFIG_LINE_READER_H_
#define AMBERSHORE_CONFIG_LINE_READER_H_

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/text_utils.h"

// How far a reader got through its file: the whole of it, or not, and why.
struct ReadStatus {
  // kNotRegular: a FIFO, a device or a folder, which is never read.
  enum Outcome { kWhole, kCannotOpen, kReadError, kNotRegular };
  Outcome outcome = kWhole;
  int error = 0;  // errno of the failure
};

// "PATH: cannot open: REASON", "PATH: read error: REASON" or "PATH: not a
// regular file" (no line end), or the empty text for kWhole.
std::string describeReadStatus(const char* path, const ReadStatus& status);

// Closes a file that is only read, so that closing it can lose nothing.
struct InputFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using InputFile = std::unique_ptr<std::FILE, InputFileCloser>;

// Gives the regular file at |path|, opened for reading in binary mode, or
// null with |status| saying why: kCannotOpen with the error number, or
// kNotRegular. The open never waits, whatever the file is.
std::FILE* openRegularFile(const char* path, ReadStatus* status);

// A line holds at most 255 characters, as a line buffer of 256 bytes with
// its NUL would.
constexpr std::size_t kLineBufferSize = 256;
constexpr std::size_t kMaxLineLength = kLineBufferSize - 1;

constexpr std::size_t kDefaultReadBlockSize = 64 * 1024;

// One line as the reader hands it on, borrowed from the reader's block
// until the next readLine.
struct Line {
  // The line's text up to its first NUL, at most 255 characters; a NUL
  // stands at |text.end|.
  TextRange text;
  // The line was longer than 255 characters, and its rest was skipped.
  bool cut;
};

// Splits a file into lines:
// - a line ends at LF; a CR directly before that LF belongs to the line
//   break, a CR anywhere else is an ordinary character;
// - a line longer than 255 characters gives its first 255, and the rest of
//   it, up to and including its LF, is skipped;
// - after a final LF, and for an empty file, one empty line follows; a file
//   that ends without LF ends with its last line;
// - a file that cannot be opened gives no line, and a read error ends the
//   file after the bytes read before it; status() tells either apart from
//   an end.
// Every other byte, NUL included, is kept as it was read; a line's text
// ends at its first NUL.
class LineReader {
 public:
  // A null or empty |path| opens nothing, and neither does a path to
  // anything but a regular file (status kNotRegular). |blockSize| below 1
  // is taken as 1.
  explicit LineReader(const char* path,
                      std::size_t blockSize = kDefaultReadBlockSize);
  // Reads |file|, which it owns from then on; null stands for a file that
  // could not be opened, errno telling why.
  LineReader(std::FILE* file, std::size_t blockSize);

  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Gives the next line in |line|; false, with |line| left alone, when the
  // file has no more.
  bool readLine(Line* line);

  // Whether the file was opened, and read to its end without an error.
  const ReadStatus& status() const { return status_; }

 private:
  // Sets the reader up for the file it was given, or for |opened|, the
  // reason why there is none.
  void start(const ReadStatus& opened);

  // Moves the bytes not yet handed on to the front of the block and reads
  // up to a block more behind them; false when nothing more came.
  bool refill();

  // The offset of the first NUL read at or after |from|, or end_.
  std::size_t nulFrom(std::size_t from) const;

  InputFile file_;
  std::size_t blockSize_;
  // A block read, behind the start of a line that the block before it cut
  // (at most 256 bytes, since a longer one is cut), and a byte for the NUL
  // after the last line.
  std::unique_ptr<char[]> block_;
  std::size_t position_ = 0;  // the first byte not handed on
  std::size_t end_ = 0;       // behind the last byte read
  std::size_t nul_ = 0;       // the first NUL at or after position_, or end_
  bool drained_ = false;      // a short read: nothing more to fetch
  bool skipping_ = false;     // in the rest of a line that was cut
  bool finished_ = false;
  ReadStatus status_;
};

// Inline, since the readers ask it for every line.
inline bool LineReader::readLine(Line* line) {
  // The line's bytes from position_ on, up to its LF or the end of the
  // file, or as far as they are kept of a line that is cut.
  std::size_t rawLength;
  const char* lineFeed;
  for (;;) {
    if (finished_) return false;
    const char* start = block_.get() + position_;
    const std::size_t available = end_ - position_;
    lineFeed = static_cast<const char*>(std::memchr(start, '\n', available));
    if (lineFeed != nullptr) {
      rawLength = static_cast<std::size_t>(lineFeed - start);
      if (!skipping_) break;
      // The rest of a cut line, up to and including its LF, is no line.
      skipping_ = false;
      position_ += rawLength + 1;
    } else if (skipping_) {
      position_ = end_;
      finished_ = !refill();
    } else if (drained_) {
      // The file ends here, and so does its last line.
      rawLength = available;
      finished_ = true;
      break;
    } else if (available > kLineBufferSize) {
      // No LF in the first 257 bytes: the line is cut whatever follows, and
      // its rest, which may go on for blocks, is skipped on the next call.
      rawLength = kLineBufferSize;
      skipping_ = true;
      break;
    } else {
      // The line goes on in the next block. A file that ended exactly at
      // the last block's end ends with the bytes left here.
      refill();
    }
  }
  char* start = block_.get() + position_;
  std::size_t length = rawLength;
  if (lineFeed != nullptr && length > 0 && start[length - 1] == '\r') --length;
  line->cut = length > kMaxLineLength;
  if (line->cut) length = kMaxLineLength;
  if (nul_ < position_) nul_ = nulFrom(position_);
  // The first NUL of the block ends the text of the line that holds it.
  std::size_t textLength = length;
  if (nul_ < position_ + length) textLength = nul_ - position_;
  // The byte after the text is part of the line break, of the skipped rest
  // of a cut line, or the one behind the block.
  start[textLength] = '\0';
  line->text = {start, start + textLength};
  position_ += rawLength + (lineFeed != nullptr ? 1 : 0);
  return true;
}

#endif  // AMBERSHORE_CONFIG_LINE_READER_H_
